/*
 * Drives three store openers of the core and checks that each reaches its own props screen once,
 * while a guard flag turns away repeats for two seconds. One table runs the same steps per opener,
 * advancing the test clock instead of waiting; a second test calls the three back to back to show
 * that one guard does not block another.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/ZOVCoreEntity.h"
#include "tests/core/support/CoreEntityTest.h"

class CoreStoreOpenersTest : public testsupport::CoreEntityTest {};

TEST_F(CoreStoreOpenersTest, EachOpensItsScreenOnceWithinTwoSeconds) {
    struct Case {
        std::function<void()> open;
        const char* screen;
        std::function<bool()> guard;
    };
    const Case cases[] = {
        {[] { core().vzjh_openGmShop(); }, "props_openPropsShop", [] { return core().guards().isOpenGiftProps; }},
        {[] { core().vzjh_openResourceStore(); }, "props_openResourceStore",
         [] { return core().guards().isOpenHallProps; }},
        {[] { core().vzjh_openSuperDiscount(); }, "props_openSuperDiscount",
         [] { return core().guards().isOpenDiscountProps; }},
    };
    for (const Case& c : cases) {
        props_->calls.clear();
        c.open();
        advance(1.9);
        c.open();
        EXPECT_TRUE(c.guard()) << c.screen;
        ASSERT_EQ(props_->calls.size(), 1u) << c.screen;
        EXPECT_EQ(props_->calls[0].name, c.screen);
        // 1.9 + 0.1 makes 2.0 seconds from the first call, so the call turned away in between must
        // not have restarted the wait.
        advance(0.1);
        EXPECT_FALSE(c.guard()) << c.screen;
        c.open();
        EXPECT_EQ(props_->calls.size(), 2u) << c.screen;
        advance(2);
    }
    EXPECT_TRUE(listener_->callbacks.empty()) << "the page gets no answer";
}

TEST_F(CoreStoreOpenersTest, TheGuardsAreTheirOwn) {
    core().vzjh_openGmShop();
    core().vzjh_openResourceStore();
    core().vzjh_openSuperDiscount();
    EXPECT_EQ(props_->calls.size(), 3u);
}
