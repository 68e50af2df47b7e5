/*
 * Opens the gift and discount screens at a given row and tier, in portrait and in landscape, and
 * checks which page comes up and what a buy on it hands over as an order. Each test opens a
 * screen, drains so that pending work is done, reads the page out of the pane's table, acts on it,
 * drains again and closes the screen. The helpers hide that the two orientations build different
 * cell classes, so one test body serves both.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Json.h"
#include "platform/base/Plist.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/privilege/PropsLargeBillList.h"
#include "props/privilege/PropsLargeBillRow.h"
#include "props/privilege/VZJHLargeBillCell.h"
#include "props/privilege/VZJHPorLargeBillCell.h"
#include "props/privilege/VZJHPrivilegeCell.h"
#include "props/privilege/VZPorPrivilegeCell.h"
#include "props/privilege/VZPorPrivilegeRightCell.h"
#include "props/screens/VZPorPrivilegeRightVc.h"
#include "tests/props/support/PropsScreenTest.h"
#include "tests/support/UiTest.h"

namespace {

// The privilege and large-bill pages in the gift and discount screens with the
// devserver's sample data, painted in both orientations, and their buys taken to
// the order road.
class PropsPrivilegePagesGuiTest : public testsupport::PropsScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PropsScreenTest::SetUp();
        // These steps come after the base set-up and before any screen is opened, so the page is
        // built in the orientation under test. The value "1" for openRecharge lets the recharge
        // button show on VIP tiers.
        copyPropsImages();
        writeBundleFile("VZJHPLIST.plist", base::Plist::writeXml({{"game_id", "1001"}, {"openRecharge", "1"}}));
        if (!landscape()) turnToPortrait();
    }
    static bool landscape() { return GetParam(); }
    static std::string name(const std::string& stem) { return stem + (landscape() ? "_landscape" : "_portrait"); }
    std::shared_ptr<ui::TableViewCell> pageOf(PropsMenuScreen& screen) {
        return screen.pane().tableView()->cellForRowAtIndexPath({0, 0});
    }
    // The buy button of the privilege page shown (the tier cell's in portrait).
    std::shared_ptr<ui::Button> privilegeBuyButton(PropsMenuScreen& screen) {
        auto page = pageOf(screen);
        // In landscape the page cell owns the button. In portrait it lies deeper: the page holds a
        // right-hand pane, and the first cell of that pane's table has the button. Call this with
        // a privilege page shown, since the page cast is used directly.
        if (landscape()) return std::dynamic_pointer_cast<VZJHPrivilegeCell>(page)->buyBtn();
        auto pane = std::dynamic_pointer_cast<VZPorPrivilegeCell>(page)->rightDataVC();
        auto cell = std::dynamic_pointer_cast<VZPorPrivilegeRightCell>(pane->tableView()->cellForRowAtIndexPath({0, 0}));
        // Null when the first row is not a tier cell, so a caller asserts the result before
        // tapping it.
        return cell ? cell->buyBtn() : nullptr;
    }
    // Needs a large-bill page on the screen. Both page classes hand out the same list type, so
    // callers need not know the orientation.
    std::shared_ptr<PropsLargeBillList> largeBillList(PropsMenuScreen& screen) {
        auto page = pageOf(screen);
        return landscape() ? std::dynamic_pointer_cast<VZJHLargeBillCell>(page)->list()
                           : std::dynamic_pointer_cast<VZJHPorLargeBillCell>(page)->list();
    }
};

TEST_P(PropsPrivilegePagesGuiTest, ThePrivilegePagesByMenuAndTier) {
    struct Case {
        const char* type;
        size_t index;
        size_t sub;
        const char* menu;
        const char* shot;
    };
    // The index is a row of the menu, not a menu id: row 2 is menu 3 on the type "1" screen but
    // menu 5 on type "3". The sub value picks the tier, and with it the state named in the
    // screenshot.
    const Case cases[] = {
        {"1", 2, 1, "3", "props_page_privilege_vip_open"},
        {"1", 2, 3, "3", "props_page_privilege_vip_closed"},
        {"3", 2, 0, "5", "props_page_privilege_vip_claimed"},
        {"1", 3, 1, "4", "props_page_privilege_sponsor_free"},
        {"1", 3, 2, "4", "props_page_privilege_sponsor_bought"},
        {"1", 3, 3, "4", "props_page_privilege_sponsor_buy"},
    };
    for (const Case& c : cases) {
        auto screen = open(c.type, landscape(), c.index, c.sub);
        drain();
        // The slash is compared along with the id, so a longer id with the same start does not
        // pass: for menu "3" the first two characters must be "3/", while a menu 31 would give
        // "31".
        ASSERT_EQ(shownMenu(*screen).substr(0, std::string(c.menu).size() + 1), std::string(c.menu) + "/")
            << shownMenu(*screen);
        auto page = pageOf(*screen);
        ASSERT_TRUE(landscape() ? !!std::dynamic_pointer_cast<VZJHPrivilegeCell>(page)
                                : !!std::dynamic_pointer_cast<VZPorPrivilegeCell>(page))
            << c.shot;
        advance(1);
        testsupport::screenshot(name(c.shot));
        // Each case closes its screen before the next one opens its own.
        testsupport::tap(screen->closeBtn());
        drain();
    }
}

TEST_P(PropsPrivilegePagesGuiTest, ASponsorBuyReachesTheOrderRoadOnce) {
    auto screen = open("1", landscape(), 3, 3);  // menu 4, a closed tier not bought
    drain();
    auto buy = privilegeBuyButton(*screen);
    ASSERT_TRUE(buy);
    // No drain stands between the two taps, so the second arrives while the first order is still
    // unanswered and must not ask for another.
    testsupport::tap(buy);
    testsupport::tap(buy);
    drain();
    ASSERT_EQ(orderIndices().size(), 1u) << "one order at a time";
    answerOrder(orderIndices().back(), {{"code", 200}, {"msg", "ok"}, {"data", {{"order_id", "P9"}, {"remark", "44"}}}});
    drain();
    ASSERT_EQ(propsEntry().orders.size(), 1u);
    // An order that does not parse becomes a default value, which leaves the comparisons below to
    // fail.
    const base::Value order = base::Json::parse(propsEntry().orders[0]).value_or(base::Value());
    // The good id agrees with the remark in the answer and game_order_sn with its order_id. Name
    // and money are not in the answer, so they have to come from the tier that was tapped.
    EXPECT_EQ(order["good_id"], "44");
    EXPECT_EQ(order["good_name"], "赞助特权4");
    EXPECT_EQ(order["money"], "400");
    EXPECT_EQ(order["game_order_sn"], "P9");
    testsupport::tap(screen->closeBtn());
    drain();
}

TEST_P(PropsPrivilegePagesGuiTest, TheLargeBillPageAndItsBuy) {
    auto screen = open("3", landscape(), 3);
    drain();
    ASSERT_EQ(shownMenu(*screen).substr(0, 3), "18/");
    auto list = largeBillList(*screen);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->listArray().size(), 3u);
    testsupport::screenshot(name("props_page_large_bill"));
    // Laid out first, so that the first row has a cell to hand back.
    list->tableView()->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<PropsLargeBillRow>(list->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    testsupport::tap(row->getBtn());
    drain();
    ASSERT_EQ(orderIndices().size(), 1u);
    answerOrder(orderIndices().back(), {{"code", 200}, {"msg", "ok"}, {"data", {{"order_id", "P10"}, {"remark", "1801"}}}});
    drain();
    ASSERT_EQ(propsEntry().orders.size(), 1u);
    const base::Value order = base::Json::parse(propsEntry().orders[0]).value_or(base::Value());
    EXPECT_EQ(order["good_id"], "1801");
    EXPECT_EQ(order["money"], "648");
    EXPECT_EQ(order["good_name"], "大额礼包1");
    testsupport::tap(screen->closeBtn());
    drain();
}

// Bool() runs every test with false and with true, and the generator turns these into readable
// suffixes.
INSTANTIATE_TEST_SUITE_P(Orientations, PropsPrivilegePagesGuiTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
