#include "props/core/PropsEntry.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/props/support/FakePropsEntry.h"
#include "tests/support/PlatformTest.h"

namespace {

class PropsEntryTest : public testsupport::PlatformTest {};

// What the client and the screens meet before the entry's set-up, and again once
// the installed entry is taken away: no texts, and the calls change nothing.
TEST_F(PropsEntryTest, WithoutAnInstalledEntryThereAreNoTexts) {
    EXPECT_FALSE(PropsEntry::current().devicesInfo());
    EXPECT_FALSE(PropsEntry::current().platformId());
    PropsEntry::current().props_order("{}");
    PropsEntry::current().popLogic();

    auto installed = std::make_shared<testsupport::FakePropsEntry>("device-1", "256");
    PropsEntry::install(installed);
    EXPECT_EQ(PropsEntry::current().platformId(), "256");
    PropsEntry::current().props_order("{}");
    EXPECT_EQ(installed->orders.size(), 1u);

    PropsEntry::install(nullptr);
    EXPECT_FALSE(PropsEntry::current().platformId());
}

}  // namespace
