/*
 * Opens the gift screen at one reward menu, compares a few shown values with the sample data and
 * takes a screenshot, once in landscape and once in portrait. The bool parameter picks the
 * orientation, and with it the page class the first table cell is cast to and the suffix of the
 * screenshot's name. A test runs through openMenu, pageOf, its checks, the screenshot and a tap on
 * the close button, with drain() after opening and after closing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/rewards/HolidayWelfareBoard.h"
#include "props/rewards/OnlineWelfareGrid.h"
#include "props/rewards/TotalChargeLines.h"
#include "props/rewards/TotalChargeTiers.h"
#include "props/rewards/VZHolidayWelfareCell.h"
#include "props/rewards/VZOnlineWelfareCell.h"
#include "props/rewards/VZPorHolidayWelfareCell.h"
#include "props/rewards/VZPorOnlineWelfareCell.h"
#include "props/rewards/VZPorTotalChargeCell.h"
#include "props/rewards/VZTotalChargeCell.h"
#include "tests/props/support/PropsScreenTest.h"
#include "tests/support/UiTest.h"

namespace {

// The reward pages in the gift screen with the devserver's sample data, painted in
// both orientations.
class RewardPagesGuiTest : public testsupport::PropsScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PropsScreenTest::SetUp();
        copyPropsImages();
        if (!landscape()) turnToPortrait();
    }
    static bool landscape() { return GetParam(); }
    static std::string name(const std::string& stem) { return stem + (landscape() ? "_landscape" : "_portrait"); }
    // The gift screen at the menu's place among the catalogue's gift menus.
    std::shared_ptr<PropsMenuScreen> openMenu(const std::string& menuId) {
        const auto menus = menusOf("1");
        // With no match index ends at menus.size(), one past the last menu, so each test first
        // asserts shownMenu before it looks at a page.
        size_t index = 0;
        while (index < menus.size() && menus[index].menu_id != menuId) ++index;
        auto screen = open("1", landscape(), index);
        drain();
        return screen;
    }
    template <typename Page>
    std::shared_ptr<Page> pageOf(PropsMenuScreen& screen) {
        // The page is the cell at section 0, row 0. The cast gives null when that cell is of
        // another class, such as the other orientation's.
        return std::dynamic_pointer_cast<Page>(screen.pane().tableView()->cellForRowAtIndexPath({0, 0}));
    }
};

TEST_P(RewardPagesGuiTest, TheTotalChargePageShowsItsActivitiesAndTiers) {
    auto screen = openMenu("6");
    // Only the leading characters are compared, as many as the menu id has: one here, two for
    // "10".
    ASSERT_EQ(shownMenu(*screen).substr(0, 1), "6");
    std::shared_ptr<TotalChargeLines> lines;
    size_t tiers = 0;
    if (landscape()) {
        auto page = pageOf<VZTotalChargeCell>(*screen);
        ASSERT_TRUE(page);
        lines = page->lines();
        tiers = page->tiers()->listArray().size();
    } else {
        auto page = pageOf<VZPorTotalChargeCell>(*screen);
        ASSERT_TRUE(page);
        lines = page->lines();
        tiers = page->listModel()->list->size();
    }
    EXPECT_EQ(tiers, 6u);
    // The text names whole days alone, so the time left must not have dropped below 86400 seconds
    // when this is read.
    EXPECT_EQ(lines->countLabel()->attributedText()->string(), "活动结束：1天");
    testsupport::screenshot(name("props_page_total_charge"));
    testsupport::tap(screen->closeBtn());
    drain();
}

TEST_P(RewardPagesGuiTest, TheOnlineWelfarePageShowsItsGrid) {
    auto screen = openMenu("8");
    ASSERT_EQ(shownMenu(*screen).substr(0, 1), "8");
    auto grid = landscape() ? pageOf<VZOnlineWelfareCell>(*screen)->grid() : pageOf<VZPorOnlineWelfareCell>(*screen)->grid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->listArray().size(), 8u);
    EXPECT_EQ(grid->countLabel()->attributedText()->string(), "累计在线：90分钟");
    testsupport::screenshot(name("props_page_online_welfare"));
    testsupport::tap(screen->closeBtn());
    drain();
}

TEST_P(RewardPagesGuiTest, TheHolidayWelfarePageShowsItsCards) {
    auto screen = openMenu("10");
    ASSERT_EQ(shownMenu(*screen).substr(0, 2), "10");
    auto board =
        landscape() ? pageOf<VZHolidayWelfareCell>(*screen)->board() : pageOf<VZPorHolidayWelfareCell>(*screen)->board();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->dataArrM().size(), 4u);
    EXPECT_EQ(board->timeLabel()->text(), "活动时间 2026-12-30-2027-01-03");
    testsupport::screenshot(name("props_page_holiday_welfare"));
    testsupport::tap(screen->closeBtn());
    drain();
}

// Bool() yields false and then true, so each test runs in portrait first and then in landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, RewardPagesGuiTest, ::testing::Bool());

}  // namespace
