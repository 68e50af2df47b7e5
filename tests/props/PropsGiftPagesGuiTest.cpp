/*
 * Runs each test twice, once per orientation, from a bool parameter that SetUp applies before any
 * view is built. The page tests open the discount screen at a menu, drain the pending work, reach
 * the gift list through the page class of that orientation, and check it before taking a
 * screenshot. The pop-up test builds its views directly. Screenshot names carry the orientation,
 * so the two runs of a test don't share a file name.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "props/gifts/PropsLimitBuyList.h"
#include "props/gifts/PropsTimeLimitList.h"
#include "props/gifts/VZJHLimitBuyCell.h"
#include "props/gifts/VZJHLimitBuyPopView.h"
#include "props/gifts/VZJHLimitTimePopView.h"
#include "props/gifts/VZJHOptionalGiftView.h"
#include "props/gifts/VZLimiltTimeGiftCell.h"
#include "props/gifts/VZPorJHLimitBuyCell.h"
#include "props/gifts/VZPorLimiltTimeGiftCell.h"
#include "props/gifts/VZTimeLimitChildCell.h"
#include "props/screens/VZJHFixButton.h"
#include "props/screens/VZJHPropsButton.h"
#include "tests/props/support/PropsScreenTest.h"
#include "tests/support/UiTest.h"

namespace {

// The gift pages in the discount screen with the devserver's sample data, and the
// two scheduled pop-ups, painted in both orientations.
class PropsGiftPagesGuiTest : public testsupport::PropsScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PropsScreenTest::SetUp();
        copyPropsImages();
        // The phone is turned after the base set-up and before a test builds a view, because views
        // take their geometry from the orientation they are built in.
        if (!landscape()) turnToPortrait();
    }
    static bool landscape() { return GetParam(); }
    static std::string name(const std::string& stem) { return stem + (landscape() ? "_landscape" : "_portrait"); }
    std::shared_ptr<ui::TableViewCell> pageOf(PropsMenuScreen& screen) {
        return screen.pane().tableView()->cellForRowAtIndexPath({0, 0});
    }
};

TEST_P(PropsGiftPagesGuiTest, TheLimitBuyPageShowsItsPacks) {
    auto screen = open("3", landscape(), 1);
    drain();
    // The last argument of open picks the page: 1 leads to menu 7 here, 0 to menu 2 in the next
    // test. A wrong menu stops the test before the page is cast.
    ASSERT_EQ(shownMenu(*screen).substr(0, 1), "7");
    auto page = pageOf(*screen);
    // Both page classes hand out the same list type, so the checks that follow need no
    // orientation.
    auto list = landscape() ? std::dynamic_pointer_cast<VZJHLimitBuyCell>(page)->list()
                            : std::dynamic_pointer_cast<VZPorJHLimitBuyCell>(page)->list();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->listArray().size(), 4u);
    EXPECT_TRUE(list->nolistLabel()->isHidden());
    advance(1);
    testsupport::screenshot(name("props_page_limit_buy"));
    testsupport::tap(screen->closeBtn());
    drain();
}

TEST_P(PropsGiftPagesGuiTest, TheTimeLimitedPageShowsItsPacksAndTheChooser) {
    auto screen = open("3", landscape(), 0);
    drain();
    ASSERT_EQ(shownMenu(*screen).substr(0, 1), "2");
    auto page = pageOf(*screen);
    auto list = landscape() ? std::dynamic_pointer_cast<VZLimiltTimeGiftCell>(page)->list()
                            : std::dynamic_pointer_cast<VZPorLimiltTimeGiftCell>(page)->list();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->countLabel()->text(), "倒计时：1天");
    testsupport::screenshot(name("props_page_time_limited"));
    list->tableView()->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<VZTimeLimitChildCell>(list->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(row);
    auto slots = row->fixView()->subviewsOfType<VZJHFixButton>();
    ASSERT_EQ(slots.size(), 4u);
    // Slots count from 0, so this taps the third of four, which must bring up exactly one chooser.
    testsupport::tap(slots[2]);
    ASSERT_EQ(onWindow<VZJHOptionalGiftView>().size(), 1u);
    testsupport::screenshot(name("props_page_optional_gifts"));
    onWindow<VZJHOptionalGiftView>()[0]->dissmiss();
    testsupport::tap(screen->closeBtn());
    drain();
}

TEST_P(PropsGiftPagesGuiTest, TheScheduledPopUps) {
    std::vector<VZJHTLFitems> items(3);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].name = i == 0 ? "神兵碎片" : i == 1 ? "元宝" : "强化石";
        // The amounts come out as 1, 11 and 21.
        items[i].amount = static_cast<int64_t>(i * 10 + 1);
    }
    auto limitBuy = std::make_shared<VZJHLimitBuyPopView>();
    limitBuy->binData(items);
    limitBuy->show();
    testsupport::screenshot(name("props_popup_limit_buy"));
    limitBuy->dissmiss();
    // A dismissed pop-up leaves its parent only after the current event, so without this drain it
    // could still stand in the next screenshot.
    drain();
    auto limitTime = std::make_shared<VZJHLimitTimePopView>();
    limitTime->show();
    drain();
    testsupport::screenshot(name("props_popup_time_limited"));
    limitTime->dissmiss();
    drain();
    EXPECT_FALSE(limitTime->superview());
}

INSTANTIATE_TEST_SUITE_P(Orientations, PropsGiftPagesGuiTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
