#include <gtest/gtest.h>

#include <functional>

#include "core/ZOVCoreEntity.h"
#include "tests/core/support/CoreEntityTest.h"

class CoreStoreOpenersTest : public testsupport::CoreEntityTest {};

// The store openers are still stand-ins: no props screen opens.
TEST_F(CoreStoreOpenersTest, AreStillStandIns) {
    const std::function<void()> openers[] = {
        [] { core().vzjh_openGmShop(); },
        [] { core().vzjh_openResourceStore(); },
        [] { core().vzjh_openSuperDiscount(); },
    };
    for (const auto& open : openers) open();
    drain();
    EXPECT_TRUE(props_->calls.empty());
    EXPECT_TRUE(listener_->callbacks.empty());
    EXPECT_FALSE(core().guards().isOpenGiftProps);
    EXPECT_FALSE(core().guards().isOpenHallProps);
    EXPECT_FALSE(core().guards().isOpenDiscountProps);
}
