#include "props/core/PropsLogin.h"

#include <gtest/gtest.h>

#include <memory>

#include "props/core/PropsEntry.h"
#include "tests/props/support/FakePropsEntry.h"
#include "tests/support/PlatformTest.h"

namespace {

class PropsLoginTest : public testsupport::PlatformTest {};

// A mark ends with the next logout and stays ended; one made after it has not ended.
// Before the entry's set-up there are no logouts, and nothing ends.
TEST_F(PropsLoginTest, AMarkEndsWithTheNextLogout) {
    const PropsLogin beforeSetUp;
    auto entry = std::make_shared<testsupport::FakePropsEntry>("device-1", "256");
    PropsEntry::install(entry);
    EXPECT_FALSE(beforeSetUp.ended());

    const PropsLogin first;
    EXPECT_FALSE(first.ended());
    entry->logout();
    const PropsLogin second;
    EXPECT_TRUE(first.ended());
    EXPECT_FALSE(second.ended());
    entry->logout();
    EXPECT_TRUE(first.ended());
    EXPECT_TRUE(second.ended());
}

}  // namespace
