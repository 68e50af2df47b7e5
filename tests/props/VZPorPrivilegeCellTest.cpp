/*
 * Drives the portrait privilege page as a whole: header, tier list, tier cell and the events that
 * leave it. Models are built from JSON by the fixture's helpers and bound with a menu id and a
 * tier index; the tests then drain and read the labels and buttons. Taps and row switches come
 * back through two blocks that fill the event and selection records. Many expected texts follow
 * from the tier ids, since a tier's price is its id with a zero appended. Claim requests are
 * answered by replies queued before the tap.
 */
#include "props/privilege/VZPorPrivilegeCell.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Plist.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/core/VZJHCountdown.h"
#include "props/privilege/PropsPrivilegeGrid.h"
#include "props/privilege/PropsPrivilegePages.h"
#include "props/privilege/VZPorPrivilegeRightCell.h"
#include "props/privilege/VZPrivilegeChildCell.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageRegistry.h"
#include "props/screens/PropsTierCells.h"
#include "props/screens/VZPorPrivilegeMenuController.h"
#include "props/screens/VZPorPrivilegeRightVc.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

// One call of the page's event block. The datum's type depends on the code: a string for recharge
// and reload, a map from menu id to tier for a purchase.
struct Event {
    long code;
    std::any datum;
};

class VZPorPrivilegeCellTest : public testsupport::PropsWidgetTest {
protected:
    void SetUp() override {
        PropsWidgetTest::SetUp();
        turnToPortrait();
        // Registers the pages with the shared standard registries before a page is built; the last
        // test reads the same registries back.
        PropsPrivilegePages::registerPages(PropsPageRegistry::standard(), PropsTierCells::standard());
    }

    // Derives title and price from the id, so a text on screen tells which tier it came from: id
    // "32" gives title "档32" and total_money "320". The four items carry amounts 5 to 8, and their
    // number is what the grid check counts. A refresh of 0 means the tier has no countdown to
    // show.
    static base::Value tier(const std::string& id, int64_t open, int64_t get, int64_t buy, int64_t refresh = 0) {
        base::Value items = base::Value::array();
        for (int i = 0; i < 4; ++i) items.push_back({{"name", "金币"}, {"amount", 5 + i}, {"desc", "货币"}});
        return {{"id", id},      {"title", "档" + id}, {"total_money", id + "0"}, {"is_open", open},
                {"is_get", get}, {"is_buy", buy},      {"refresh_time", refresh}, {"items", items}};
    }
    // Passes the data through the real JSON parser rather than filling the struct, and keys the
    // result by the same menu id the page is bound with. An empty tier list still yields a model,
    // with an empty list inside, which the header test uses for its "nothing set" state.
    static PropsPageCell::MenuModels models(const std::string& menuId, std::vector<base::Value> tiers) {
        base::Value list = base::Value::array();
        for (auto& t : tiers) list.push_back(std::move(t));
        base::Value data = {{"menu_id", menuId},  {"title", "特权" + menuId}, {"rule_1", "底部提示"},
                            {"rule_2", "规则"},   {"day_gift_get", 1},
                            {"menu_info", {{"total_money", "648"}, {"list", list}}}};
        return {{menuId, std::make_shared<VZJHPropsModel>(VZJHPropsModel::fromJson(data))}};
    }

    // Sets the role and both blocks before the caller binds, so a report raised during the bind
    // would be recorded too. The blocks write into the fixture's vectors, which a test compares or
    // clears between steps.
    std::shared_ptr<VZPorPrivilegeCell> makePage() {
        auto page = std::make_shared<VZPorPrivilegeCell>();
        page->setFrame({0, 0, 375, 525});
        window_->addSubview(page);
        page->setUserInfo(role());
        page->setEventHandlerBlock([this](long code, const std::any& datum) { events.push_back({code, datum}); });
        page->setSelectBlock([this](long row) { selected.push_back(row); });
        return page;
    }
    // Lays the table out first so that its single row has a cell to return. The result is null
    // when the row is absent or holds another kind of cell, hence the assertions at the call
    // sites. It is looked up again after each bind or switch instead of being kept.
    static std::shared_ptr<VZPorPrivilegeRightCell> tierCell(VZPorPrivilegeCell& page) {
        auto table = page.rightDataVC()->tableView();
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<VZPorPrivilegeRightCell>(table->cellForRowAtIndexPath({0, 0}));
    }
    static std::string title(const ui::Button& button) {
        const auto text = button.attributedTitle(ui::kControlStateNormal);
        return text ? text->string() : "";
    }
    // Converts a scaled frame back to design units, so expected positions such as 95 or 140 can be
    // written unscaled.
    static double x(const ui::Button& button) { return button.frame().x() / ui::DesignScale::portraitScale(); }

    std::vector<Event> events;
    std::vector<long> selected;
};

TEST_F(VZPorPrivilegeCellTest, TheHeaderAlwaysShowsThePageTitle) {
    struct Case {
        const char* menu;
        bool money;
        double bottomTipY;
    };
    // Menus 3 and 5 show the money block and the subtitle; menu 4 shows neither and has its bottom
    // tip 2 design units higher. One page is rebound through the three, so the state left by one
    // menu must not leak into the next.
    const Case cases[] = {{"3", true, 484}, {"5", true, 484}, {"4", false, 482}};
    auto page = makePage();
    for (const Case& c : cases) {
        page->binDataWithEvent(c.menu, models(c.menu, {tier("31", 1, 0, 0), tier("32", 0, 0, 0)}), 1);
        drain();
        EXPECT_EQ(page->titleLabel()->text(), std::string("特权") + c.menu);
        EXPECT_EQ(page->bottomTipLabel()->attributedText()->string(), "底部提示");
        EXPECT_NEAR(page->bottomTipLabel()->frame().y(), ui::DesignScale::P(c.bottomTipY), 1e-6) << c.menu;
        EXPECT_EQ(page->moneyBg()->isHidden(), !c.money) << c.menu;
        EXPECT_EQ(page->subtitleLabel()->isHidden(), !c.money) << c.menu;
        if (c.money) {
            // Index 1 picks the tier with id "32", whose price is "320".
            EXPECT_EQ(page->subtitleLabel()->attributedText()->string(), "(累计充值320元领取)");
            // The subtitle and the money background must end at the same right edge.
            EXPECT_NEAR(page->subtitleLabel()->frame().maxX(), page->moneyBg()->frame().maxX(), 1e-6);
        }
        EXPECT_EQ(page->propsMenuVC()->type(), std::stol(c.menu));
        EXPECT_EQ(page->rightDataVC()->currentindex(), 1);
        ASSERT_TRUE(tierCell(*page)) << c.menu;
        EXPECT_EQ(tierCell(*page)->currentindex(), 1);
    }
    // With no tiers the "nothing set" label replaces the content, and the money block goes too
    // although menu 3 normally shows it.
    page->binDataWithEvent("3", models("3", {}), 0);
    EXPECT_FALSE(page->nosetLabel()->isHidden());
    EXPECT_TRUE(page->contentBg()->isHidden());
    EXPECT_TRUE(page->moneyBg()->isHidden());
    EXPECT_TRUE(page->countLabel()->isHidden());
}

TEST_F(VZPorPrivilegeCellTest, TheTierCellsButtons) {
    struct Case {
        const char* menu;
        const char* config;
        int64_t open, get, buy;
        const char* getTitle;  // "" for hidden
        double getX;
        bool charge;
        bool buyShown;
        bool badge;  // the header's grey free claim
    };
    // The recharge button needs menu 3, the config switch at "1" and an unclaimed tier; it then
    // takes x 45 and pushes the claim button from 95 to 140. On menu 4 an open tier is claimed
    // free, a bought one at once, and a tier neither open, claimed nor bought swaps the claim
    // button for the purchase button and lights the header badge.
    const Case cases[] = {
        {"3", "1", 1, 0, 0, "一键领取", 140, true, false, false},
        {"3", "1", 1, 1, 0, "已领取", 95, false, false, false},
        {"3", "0", 1, 0, 0, "一键领取", 95, false, false, false},
        {"5", "1", 0, 0, 0, "一键领取", 95, false, false, false},
        {"4", "1", 1, 0, 0, "免费领取", 95, false, false, false},
        {"4", "1", 0, 0, 1, "立即领取", 95, false, false, false},
        {"4", "1", 0, 1, 1, "已领取", 95, false, false, false},
        {"4", "1", 0, 0, 0, "", 0, false, true, true},
    };
    auto page = makePage();
    for (const Case& c : cases) {
        // Rewrites the config before each bind, so the buttons are laid out under the row's own
        // recharge switch.
        writeBundleFile("VZJHPLIST.plist", base::Plist::writeXml({{"game_id", "1001"}, {"openRecharge", c.config}}));
        page->binDataWithEvent(c.menu, models(c.menu, {tier("41", c.open, c.get, c.buy)}), 0);
        drain();
        auto cell = tierCell(*page);
        ASSERT_TRUE(cell);
        // Names the failing row by menu and flags: "4 011" is menu 4, not open, claimed and
        // bought.
        const std::string label = std::string(c.menu) + " " + std::to_string(c.open) + std::to_string(c.get) +
                                  std::to_string(c.buy);
        EXPECT_EQ(cell->getBtn()->isHidden(), std::string(c.getTitle).empty()) << label;
        if (!cell->getBtn()->isHidden()) {
            EXPECT_EQ(title(*cell->getBtn()), c.getTitle) << label;
            EXPECT_NEAR(x(*cell->getBtn()), c.getX, 1e-6) << label;
        }
        EXPECT_EQ(cell->chargeBtn()->isHidden(), !c.charge) << label;
        if (c.charge) {
            EXPECT_NEAR(x(*cell->chargeBtn()), 45, 1e-6);
        }
        EXPECT_EQ(cell->buyBtn()->isHidden(), !c.buyShown) << label;
        if (c.buyShown) {
            // The price is the tier's total_money: id "41" gives 410.
            EXPECT_EQ(title(*cell->buyBtn()), "¥410购买");
            EXPECT_NEAR(x(*cell->buyBtn()), 95, 1e-6);
        }
        EXPECT_EQ(page->getBtn()->isHidden(), !c.badge) << label;
        if (c.badge) {
            EXPECT_EQ(title(*page->getBtn()), "免费领取");
            // The badge looks like a claim button but takes no touches; buying goes through the
            // tier cell.
            EXPECT_FALSE(page->getBtn()->isUserInteractionEnabled());
        }
        cell->grid()->collectionView()->layoutIfNeeded();
        EXPECT_EQ(cell->grid()->collectionView()->numberOfItemsInSection(0), 4);
    }
}

TEST_F(VZPorPrivilegeCellTest, ARowSwitchRebindsWithoutARequestAndTellsTheScreen) {
    auto page = makePage();
    page->binDataWithEvent("3", models("3", {tier("31", 1, 0, 0), tier("32", 0, 0, 0), tier("33", 0, 0, 0)}), 0);
    drain();
    // Counted after the bind has drained, so requests belonging to the bind itself are not blamed
    // on the switch.
    const size_t requests = loader().requests().size();
    const std::string money = page->moneyLabel()->attributedText()->string();
    testsupport::selectRow(*page->propsMenuVC()->tableView(), {0, 2});
    drain();
    EXPECT_EQ(selected, std::vector<long>{2});
    EXPECT_EQ(page->currentindex(), 2);
    // Row 2 holds id "33", so the subtitle moves on to 330 while the money label keeps the text it
    // had after the bind.
    EXPECT_EQ(page->subtitleLabel()->attributedText()->string(), "(累计充值330元领取)");
    EXPECT_EQ(page->moneyLabel()->attributedText()->string(), money);
    EXPECT_EQ(tierCell(*page)->currentindex(), 2);
    EXPECT_EQ(loader().requests().size(), requests);
    // The bind's own selection tells nobody.
    page->binDataWithEvent("3", models("3", {tier("31", 1, 0, 0), tier("32", 0, 0, 0)}), 1);
    drain();
    EXPECT_EQ(selected, std::vector<long>{2});
}

TEST_F(VZPorPrivilegeCellTest, ASubIndexBeyondTheListIsTheFirstTierEverywhere) {
    auto page = makePage();
    // Index 4 lies outside the two tiers, so the header, the list selection, the tier pane and the
    // claim request must agree on tier 0. If one of them kept the raw index, the page could show
    // one tier and claim another.
    page->binDataWithEvent("5", models("5", {tier("51", 1, 0, 0), tier("52", 0, 0, 0)}), 4);
    drain();
    EXPECT_EQ(page->subtitleLabel()->attributedText()->string(), "(累计充值510元领取)");
    ASSERT_TRUE(page->propsMenuVC()->selectedIndexPath());
    EXPECT_EQ(page->propsMenuVC()->selectedIndexPath()->row, 0);
    EXPECT_EQ(page->rightDataVC()->currentindex(), 0);
    answerPaths({{"/getprop/privilege5", {{"code", 200}, {"msg", "ok"}}}});
    testsupport::tap(tierCell(*page)->getBtn());
    drain();
    ASSERT_EQ(requestsTo("/getprop/privilege5").size(), 1u);
    // The request body carries the id of the tier that was shown, "51", and not a row number.
    EXPECT_NE(requestsTo("/getprop/privilege5")[0].body.find("good_id=51"), std::string::npos);
}

TEST_F(VZPorPrivilegeCellTest, TheTierCellsEventsReachTheScreenThroughThePage) {
    // The recharge button stays hidden unless the config allows it, so the switch is written
    // before the bind.
    writeBundleFile("VZJHPLIST.plist", base::Plist::writeXml({{"game_id", "1001"}, {"openRecharge", "1"}}));
    auto page = makePage();
    page->binDataWithEvent("3", models("3", {tier("31", 1, 0, 0)}), 0);
    drain();
    testsupport::tap(tierCell(*page)->chargeBtn());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventRecharge);
    EXPECT_EQ(std::any_cast<std::string>(events[0].datum), "charge");

    events.clear();
    // Index 1 is tier "42", neither open nor bought, which is the state that offers the purchase
    // button.
    page->binDataWithEvent("4", models("4", {tier("41", 1, 0, 0), tier("42", 0, 0, 0, 90)}), 1);
    drain();
    testsupport::tap(tierCell(*page)->buyBtn());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventPrivilegeBuy);
    // The pointer form of any_cast gives null on a type mismatch, so the assertion fails cleanly
    // where the value form would throw.
    const auto* rows = std::any_cast<std::map<std::string, List>>(&events[0].datum);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->at("4").ID, "42");

    events.clear();
    answerPaths({{"/getprop/privilege4", {{"code", 200}, {"msg", "ok"}}}});
    // Tier "41" is open, so switching to it brings back the claim button. A successful claim
    // raises a reload event with the menu id, which asks the screen to fetch the menu again.
    testsupport::selectRow(*page->propsMenuVC()->tableView(), {0, 0});
    testsupport::tap(tierCell(*page)->getBtn());
    drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventReload);
    EXPECT_EQ(std::any_cast<std::string>(events[0].datum), "4");
}

TEST_F(VZPorPrivilegeCellTest, TheSponsorHeaderCountsTheShownTierAndKeepsCountdownsOnASwitch) {
    auto page = makePage();
    // Three states side by side: "41" can be bought and has 3725 seconds left, "42" is open with
    // no countdown, and "43" is bought with 200 seconds left.
    page->binDataWithEvent("4", models("4", {tier("41", 0, 0, 0, 3725), tier("42", 1, 0, 0), tier("43", 0, 0, 1, 200)}),
                           0);
    drain();
    EXPECT_FALSE(page->countLabel()->isHidden());
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the label drops the seconds.
    EXPECT_EQ(page->countLabel()->text(), "倒计时：1时2分");
    EXPECT_FALSE(page->getBtn()->isHidden());
    advance(65);
    testsupport::selectRow(*page->propsMenuVC()->tableView(), {0, 1});
    drain();
    EXPECT_TRUE(page->countLabel()->isHidden());
    EXPECT_TRUE(page->getBtn()->isHidden());
    // The bought tier hides the badge, keeps its own countdown and stops no other.
    testsupport::selectRow(*page->propsMenuVC()->tableView(), {0, 2});
    drain();
    EXPECT_TRUE(page->getBtn()->isHidden());
    // 200 - 65 leaves 135 seconds, shown as 2 minutes. A countdown started at the switch would
    // still show 3, so it has been running since the bind.
    EXPECT_EQ(page->countLabel()->text(), "倒计时：2分");
    // The key joins the menu id, a dash, the tier title "档41" and the id "41".
    EXPECT_TRUE(VZJHCountdown::shareInstance().timerDictionary().count("4-档4141"));
    testsupport::selectRow(*page->propsMenuVC()->tableView(), {0, 0});
    drain();
    // 3725 - 65 leaves 3660 seconds, that is 1 hour and 1 minute, so the first tier's clock ran on
    // while other tiers were shown.
    EXPECT_EQ(page->countLabel()->text(), "倒计时：1时1分");
    EXPECT_EQ(selected, (std::vector<long>{1, 2, 0}));
}

TEST_F(VZPorPrivilegeCellTest, TheTierCellIsRegisteredAmongTheTierCells) {
    // The default privilege cell and the one looked up for type 4 must be the same registration.
    // The page lookups then show that menu "5" and menu "18" lead to different pages.
    EXPECT_EQ(PropsTierCells::standard().privilege().name, "VZPorPrivilegeRightCell");
    EXPECT_EQ(PropsTierCells::standard().forType(4).name, "VZPorPrivilegeRightCell");
    EXPECT_EQ(PropsPageRegistry::standard().pageFor(PropsPageRegistry::Kind::Gifts, false, "5").name,
              "VZPorPrivilegeCell");
    EXPECT_EQ(PropsPageRegistry::standard().pageFor(PropsPageRegistry::Kind::Gifts, true, "18").name,
              "VZJHLargeBillCell");
}

}  // namespace
