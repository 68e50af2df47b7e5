/*
 * Exercises the privilege page, which serves menus 3, 4 and 5, by binding menu models to it and
 * reading its labels, buttons, grid and reported events. tier() and models() build the JSON,
 * makePage() puts a page on the window, and binDataWithEvent() with a menu id, the models and a
 * sub index picks the tier shown. Claims and the daily gift go through the fake loader and take
 * effect after drain(). Countdowns live in the shared VZJHCountdown, move with advance() and go on
 * when another tier is bound.
 */
#include "props/privilege/VZJHPrivilegeCell.h"

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Plist.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/DesignScale.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHProgressView.h"
#include "props/core/VZTotalChargeModel.h"
#include "props/core/VZJHCountdown.h"
#include "props/privilege/PropsPrivilegeCountdowns.h"
#include "props/privilege/PropsPrivilegeGrid.h"
#include "props/privilege/VZPrivilegeChildCell.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZCommonGiftView.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

// One call of the page's event handler. The type inside datum depends on the event: text for the
// reload after a claim, a JSON object for the reload after a countdown, a map of rows for a
// purchase. A test has to cast to exactly that type.
struct Event {
    long code;
    std::any datum;
};

class VZJHPrivilegeCellTest : public testsupport::PropsWidgetTest {
protected:
    // A tier: id, title, flags, seconds until it opens, prizes.
    static base::Value tier(const std::string& id, int64_t open, int64_t get, int64_t buy, int64_t refresh = 0,
                            int prizes = 3) {
        base::Value items = base::Value::array();
        for (int i = 0; i < prizes; ++i) {
            items.push_back({{"name", "元宝"}, {"amount", 10 + i}, {"icon", "/static/props/1.png"}, {"desc", "货币"}});
        }
        // The price is the id followed by 00, so tier 31 costs 3100 and tier 42 costs 4200, the
        // figures that the header and purchase tests expect.
        return {{"id", id},          {"title", "档" + id}, {"total_money", id + "00"}, {"is_open", open},
                {"is_get", get},     {"is_buy", buy},      {"refresh_time", refresh},  {"items", items}};
    }
    // Wraps the tiers in a menu reply, parses it and files the model under its menu id, where the
    // page looks it up. No tiers give a menu with an empty list, which the page treats as ended.
    static PropsPageCell::MenuModels models(const std::string& menuId, std::vector<base::Value> tiers,
                                            int64_t dayGiftGet = 0) {
        base::Value list = base::Value::array();
        for (auto& t : tiers) list.push_back(std::move(t));
        base::Value data = {{"menu_id", menuId},
                            {"title", "特权" + menuId},
                            {"rule_1", "顶部提示"},
                            {"rule_2", "规则"},
                            {"day_gift_get", dayGiftGet},
                            {"menu_info", {{"total_money", "648"}, {"list", list}}}};
        return {{menuId, std::make_shared<VZJHPropsModel>(VZJHPropsModel::fromJson(data))}};
    }

    std::shared_ptr<VZJHPrivilegeCell> makePage() {
        auto page = std::make_shared<VZJHPrivilegeCell>();
        page->setFrame({0, 0, 545, 367});
        window_->addSubview(page);
        VZJSuperRoleModel who = role();
        page->setUserInfo(who);
        // All the pages of a test report into the same vector, so tests clear it before counting
        // the events of the next case.
        page->setEventHandlerBlock([this](long code, const std::any& datum) { events.push_back({code, datum}); });
        return page;
    }
    // Replaces the settings file, so it has to be called before the bind whose recharge button is
    // checked.
    void openRecharge(const char* value) {
        writeBundleFile("VZJHPLIST.plist", base::Plist::writeXml({{"game_id", "1001"}, {"openRecharge", value}}));
    }
    // A key is made of the menu id, a dash, the tier's title and the tier's id: 4-档4141 stands for
    // menu 4, title 档41 and id 41.
    static bool running(const std::string& key) {
        return VZJHCountdown::shareInstance().timerDictionary().count(key) != 0;
    }
    // A button without an attributed title gives an empty text, so a comparison fails instead of
    // reading a value that is not there.
    static std::string title(const ui::Button& button) {
        const auto text = button.attributedTitle(ui::kControlStateNormal);
        return text ? text->string() : "";
    }

    std::vector<Event> events;
};

TEST_F(VZJHPrivilegeCellTest, TheHeaderByMenu) {
    struct Case {
        const char* menu;
        const char* title;
        const char* money;
        bool moneyShown;
        bool subtitleShown;
    };
    // Menus 3 and 5 take the title from the tier and show the amount charged, each with its own
    // wording. Menu 4 takes the title from the model and hides both the amount and the subtitle.
    const Case cases[] = {
        {"3", "档31", "已经充值：648元", true, true},
        {"5", "档31", "累计充值：648元", true, true},
        {"4", "特权4", "", false, false},
    };
    auto page = makePage();
    for (const Case& c : cases) {
        page->binDataWithEvent(c.menu, models(c.menu, {tier("31", 1, 0, 0), tier("32", 0, 0, 0)}), 0);
        drain();
        EXPECT_EQ(page->titleLabel()->text(), c.title) << c.menu;
        EXPECT_EQ(page->topTipLabel()->text(), "顶部提示") << c.menu;
        EXPECT_EQ(page->ruleLabel()->text(), "规则") << c.menu;
        EXPECT_TRUE(page->nosetLabel()->isHidden()) << c.menu;
        EXPECT_FALSE(page->contentBg()->isHidden()) << c.menu;
        EXPECT_EQ(page->moneyBg()->isHidden(), !c.moneyShown) << c.menu;
        EXPECT_EQ(page->subtitleLabel()->isHidden(), !c.subtitleShown) << c.menu;
        if (c.moneyShown) {
            EXPECT_EQ(page->moneyLabel()->attributedText()->string(), c.money) << c.menu;
            // 3100 is the price of the bound tier, while the 648 in the line before belongs to the
            // menu as a whole.
            EXPECT_EQ(page->subtitleLabel()->attributedText()->string(), "(累计充值3100元领取)") << c.menu;
            // The subtitle's position follows the width of the title, so it has to be worked out
            // again whenever the title changes.
            EXPECT_NEAR(page->subtitleLabel()->frame().x(), page->titleLabel()->frame().width() + 35 * ui::DesignScale::landscapeScale(), 1e-6);
        }
        page->grid()->collectionView()->layoutIfNeeded();
        EXPECT_EQ(page->grid()->collectionView()->numberOfItemsInSection(0), 3) << c.menu;

        // An empty list: the model's title, the ended notice and nothing of the tier.
        page->binDataWithEvent(c.menu, models(c.menu, {}), 0);
        EXPECT_EQ(page->titleLabel()->text(), std::string("特权") + c.menu);
        EXPECT_FALSE(page->nosetLabel()->isHidden());
        // The page is the one that showed a full tier just before, so the bind has to hide these
        // views actively; their initial state would prove nothing.
        for (const auto& view : std::vector<std::shared_ptr<ui::View>>{
                 page->contentBg(), page->subtitleLabel(), page->moneyBg(), page->getBtn(), page->chargeBtn(),
                 page->buyBtn(), page->countLabel()}) {
            EXPECT_TRUE(view->isHidden()) << c.menu;
        }
    }
}

TEST_F(VZJHPrivilegeCellTest, ItActsOnlyForItsMenusAndAModelOfAnotherKindCountsAsMissing) {
    auto page = makePage();
    page->binDataWithEvent("3", models("3", {tier("31", 1, 0, 0)}), 0);
    // Menus 18 and 7 are not served by this page, so binding them must leave the tier of menu 3 on
    // screen instead of showing the ended notice.
    page->binDataWithEvent("18", models("18", {}), 0);
    page->binDataWithEvent("7", models("7", {}), 0);
    EXPECT_EQ(page->titleLabel()->text(), "档31");
    EXPECT_TRUE(page->nosetLabel()->isHidden());

    // The key is right but the model has another class. The page must end up without a model and
    // look as it does for an empty list, not keep the one from menu 3.
    PropsPageCell::MenuModels other = {{"5", std::make_shared<VZTotalChargeModel>()}};
    page->binDataWithEvent("5", other, 0);
    EXPECT_FALSE(page->propsmodel());
    EXPECT_FALSE(page->nosetLabel()->isHidden());
    EXPECT_TRUE(page->getBtn()->isHidden());
}

TEST_F(VZJHPrivilegeCellTest, ASubIndexBeyondTheListShowsTheFirstTier) {
    auto page = makePage();
    // With two tiers the valid indexes are 0 and 1, so these cover the first one past the end, one
    // far beyond it and a negative one.
    for (long index : {2L, 7L, -1L}) {
        page->binDataWithEvent("5", models("5", {tier("51", 1, 0, 0), tier("52", 0, 0, 0)}), index);
        EXPECT_EQ(page->titleLabel()->text(), "档51") << index;
        // The title alone does not prove the fallback. The claim has to send the id of the first
        // tier too, or the player would claim something other than what is shown.
        answerPaths({{"/getprop/privilege5", {{"code", 200}, {"msg", "ok"}}}});
        testsupport::tap(page->getBtn());
        drain();
        const auto claims = requestsTo("/getprop/privilege5");
        ASSERT_FALSE(claims.empty());
        EXPECT_NE(claims.back().body.find("good_id=51"), std::string::npos) << index;
    }
}

TEST_F(VZJHPrivilegeCellTest, TheRechargeButtonOnMenuThreeOnly) {
    struct Case {
        const char* menu;
        const char* config;
        int64_t get;
        bool shown;
    };
    // The button needs three things at once: menu 3, the setting at 1 and a tier not yet claimed.
    // The first row meets them all, and each later row breaks one.
    const Case cases[] = {{"3", "1", 0, true}, {"3", "0", 0, false}, {"5", "1", 0, false}, {"3", "1", 1, false}};
    auto page = makePage();
    for (const Case& c : cases) {
        openRecharge(c.config);
        page->binDataWithEvent(c.menu, models(c.menu, {tier("31", 1, c.get, 0)}), 0);
        EXPECT_EQ(page->chargeBtn()->isHidden(), !c.shown) << c.menu << c.config << c.get;
        EXPECT_EQ(title(*page->getBtn()), c.get ? "已领取" : "一键领取");
    }
    events.clear();
    // The last case left the setting at 1, so binding an unclaimed tier brings the button back for
    // the tap.
    page->binDataWithEvent("3", models("3", {tier("31", 1, 0, 0)}), 0);
    testsupport::tap(page->chargeBtn());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventRecharge);
    EXPECT_EQ(std::any_cast<std::string>(events[0].datum), "charge");
}

// Every end of a claim has the screen reload the menu: a success, and a failure
// too, after which the server may have granted the tier all the same. One tap sends
// one request, also when another request's end has taken the loading cover away.
TEST_F(VZJHPrivilegeCellTest, AClaimPostsTheMenusPathSaysHowItEndedAndReloads) {
    struct Case {
        const char* menu;
        const char* path;
        base::Value reply;  // null: no answer comes
        const char* message;
    };
    // After one success for each menu come a refusal with code 400, a reply with another code
    // whose msg is shown as well, and a request that is never answered, whose text comes from the
    // timeout.
    const Case cases[] = {
        {"3", "/getprop/privilege", {{"code", 200}, {"msg", "ok"}}, "领取成功"},
        {"4", "/getprop/privilege4", {{"code", 200}, {"msg", "ok"}}, "领取成功"},
        {"5", "/getprop/privilege5", {{"code", 200}, {"msg", "ok"}}, "领取成功"},
        {"5", "/getprop/privilege5", {{"code", 400}, {"msg", "已领取过"}}, "已领取过"},  // shown by the client
        {"3", "/getprop/privilege", {{"code", 500}, {"msg", "忙"}}, "忙"},
        {"4", "/getprop/privilege4", base::Value(), "网络请求超时，请稍后重试！"},
    };
    auto page = makePage();
    for (const Case& c : cases) {
        events.clear();
        page->binDataWithEvent(c.menu, models(c.menu, {tier("77", 1, 0, 0)}), 0);
        drain();
        // An empty map leaves the claim without a prepared answer, so it stays pending until
        // timeOut() ends it below.
        answerPaths(c.reply.is_null() ? std::map<std::string, base::Value>{}
                                      : std::map<std::string, base::Value>{{c.path, c.reply}});
        watch(propsMessageOverlay());
        const size_t before = requestsTo(c.path).size();
        testsupport::tap(page->getBtn());
        VZJHProgressView::dissmiss();  // as the end of any other request does
        // With the loading cover gone, nothing but the page itself can hold back this second tap
        // while the first claim is still open.
        testsupport::tap(page->getBtn());
        EXPECT_EQ(requestsTo(c.path).size(), before + 1) << c.path << " one request per tap";
        if (c.reply.is_null()) loader().timeOut();
        drain();
        const auto sent = requestsTo(c.path);
        ASSERT_FALSE(sent.empty()) << c.path;
        EXPECT_NE(sent.back().body.find("good_id=77"), std::string::npos) << c.path;
        EXPECT_NE(sent.back().body.find("remarks=77"), std::string::npos) << c.path;
        EXPECT_NE(sent.back().body.find(std::string("menu_id=") + c.menu), std::string::npos) << c.path;
        // Exactly one message is expected. The client already shows the text of a 400, so a page
        // that showed it too would tell the player twice.
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{c.message}) << c.path;
        ASSERT_EQ(events.size(), 1u) << c.path;
        EXPECT_EQ(events[0].code, PropsEventReload);
        // After a claim the reload carries the menu id as plain text, unlike the reload after a
        // countdown.
        EXPECT_EQ(std::any_cast<std::string>(events[0].datum), c.menu);
        EXPECT_TRUE(page->getBtn()->isEnabled()) << c.path << " the button takes taps again";
    }
}

TEST_F(VZJHPrivilegeCellTest, ABuyHandsTheShownTierUnderTheMenuId) {
    auto page = makePage();
    // Index 1 shows tier 42, which is closed and has 100 seconds to go, so it can be bought now or
    // claimed free of charge once it opens.
    page->binDataWithEvent("4", models("4", {tier("41", 1, 0, 0), tier("42", 0, 0, 0, 100)}), 1);
    drain();
    EXPECT_EQ(title(*page->buyBtn()), "¥4200购买");
    EXPECT_EQ(title(*page->getBtn()), "免费领取");
    // The claim button is visible but takes no taps while the tier is closed.
    EXPECT_FALSE(page->getBtn()->isUserInteractionEnabled());
    testsupport::tap(page->buyBtn());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventPrivilegeBuy);
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so the
    // assertion can report it before rows is used.
    const auto* rows = std::any_cast<std::map<std::string, List>>(&events[0].datum);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->at("4").ID, "42");
    EXPECT_EQ(rows->at("4").total_money, "4200");
}

TEST_F(VZJHPrivilegeCellTest, ASponsorCountdownShowsAHundredYearsAtMost) {
    auto page = makePage();
    page->binDataWithEvent("4", models("4", {tier("41", 0, 0, 0, std::numeric_limits<int64_t>::max())}), 0);
    drain();
    // The cap is 100 times 365 days, which is 36500, even for the largest 64-bit number of
    // seconds.
    EXPECT_EQ(page->countLabel()->text(), "倒计时：36500天");
}

TEST_F(VZJHPrivilegeCellTest, SponsorCountdownsBelongToTheirTiers) {
    auto page = makePage();
    // A closed tier counting down, a bought one counting down, an open one, a closed
    // one without time left.
    const auto data = models("4", {tier("41", 0, 0, 0, 3725), tier("42", 0, 0, 1, 61), tier("43", 1, 0, 0, 500),
                                   tier("44", 0, 0, 0, 0)});
    page->binDataWithEvent("4", data, 0);
    drain();
    // Binding starts the countdowns of the closed tiers with time left, not just that of the tier
    // shown: 42 runs while 41 is on screen. Being open, 43 gets none in spite of its 500 seconds.
    EXPECT_TRUE(running("4-档4141"));
    EXPECT_TRUE(running("4-档4242"));
    EXPECT_FALSE(running("4-档4343"));
    EXPECT_FALSE(running("4-档4444"));
    EXPECT_FALSE(page->countLabel()->isHidden());
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the seconds are left out while there are
    // hours to show.
    EXPECT_EQ(page->countLabel()->text(), "倒计时：1时2分");

    advance(10);
    // The bought tier shows its own countdown and stops nobody's.
    page->binDataWithEvent("4", data, 1);
    drain();
    EXPECT_TRUE(running("4-档4141"));
    // A tier that is bought but still closed gets its own button text and can no longer be bought.
    EXPECT_EQ(title(*page->getBtn()), "立即领取");
    EXPECT_TRUE(page->buyBtn()->isHidden());
    // Of its 61 seconds, 10 have passed.
    EXPECT_EQ(page->countLabel()->text(), "倒计时：51秒");
    // An open tier and a tier without time left show no countdown.
    for (long index : {2L, 3L}) {
        page->binDataWithEvent("4", data, index);
        drain();
        EXPECT_TRUE(page->countLabel()->isHidden()) << index;
        // The countdowns of 41 and 42 tick on in the background. Their ticks must not bring the
        // label back while a tier without a countdown is shown.
        advance(1);
        EXPECT_TRUE(page->countLabel()->isHidden()) << index;
    }
    // Back to the first tier: the time really left, not the time loaded.
    page->binDataWithEvent("4", data, 0);
    drain();
    // Twelve seconds have passed, 10 at first and 1 for each turn of the loop, which leaves 3713:
    // 1 hour, 1 minute and 53 seconds.
    EXPECT_EQ(page->countLabel()->text(), "倒计时：1时1分");
    EXPECT_TRUE(events.empty());

    // The bought tier, not shown, ends: one reload for the menu.
    advance(49);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventReload);
    EXPECT_EQ(std::any_cast<base::Value>(events[0].datum), (base::Value{{"menu_id", "4"}}));
    // The tier on screen still has 3664 seconds, so the end of another tier's countdown must not
    // hide its label.
    EXPECT_FALSE(page->countLabel()->isHidden());
}

TEST_F(VZJHPrivilegeCellTest, TheLastMinuteCountsSecondsThenTheLabelGoes) {
    auto page = makePage();
    page->binDataWithEvent("4", models("4", {tier("41", 0, 0, 0, 61)}), 0);
    drain();
    // Both 61 and 60 seconds read as one minute. Seconds appear from 59 downwards, and at zero the
    // label is hidden and one reload goes out.
    EXPECT_EQ(page->countLabel()->text(), "倒计时：1分");
    advance(1);
    EXPECT_EQ(page->countLabel()->text(), "倒计时：1分") << "60 s left";
    advance(1);
    EXPECT_EQ(page->countLabel()->text(), "倒计时：59秒");
    advance(58);
    EXPECT_EQ(page->countLabel()->text(), "倒计时：1秒");
    EXPECT_TRUE(events.empty());
    advance(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventReload);
    EXPECT_TRUE(page->countLabel()->isHidden());
    // Once the page is gone, a countdown ends without an event.
    events.clear();
    page->binDataWithEvent("4", models("4", {tier("41", 0, 0, 0, 5)}), 0);
    drain();
    // The window and the test each hold the page, so both have to let go before it is destroyed.
    // The countdown of 5 seconds then runs out within the 6 that follow, with no page left to
    // report it.
    page->removeFromSuperview();
    page.reset();
    advance(6);
    EXPECT_TRUE(events.empty());
}

TEST_F(VZJHPrivilegeCellTest, TheDailyGiftBadge) {
    struct Case {
        const char* name;
        base::Value reply;
        bool granted;
    };
    // Code 200 is not enough for a grant: with an empty list no gift view opens, no event is sent
    // and the badge can be tapped again.
    const Case cases[] = {
        {"granted", {{"code", 200}, {"data", {{"list", base::Value::array({{{"name", "元宝"}, {"amount", 1}}})}}}}, true},
        {"empty list", {{"code", 200}, {"data", {{"list", base::Value::array()}}}}, false},
    };
    for (const Case& c : cases) {
        events.clear();
        auto page = makePage();
        page->binDataWithEvent("5", models("5", {tier("51", 1, 0, 0)}, 0), 0);
        drain();
        EXPECT_TRUE(near(page->dayGiftImage()->frame(), PropsDailyGiftBadge::frameOf(false, true))) << c.name;
        answerPaths({{"/getprop/daymenu", c.reply}});
        testsupport::tap(page->dayGiftImage());
        drain();
        EXPECT_EQ(onWindow<VZCommonGiftView>().size(), c.granted ? 1u : 0u) << c.name;
        // After a grant the badge takes no more taps, so the same page cannot ask for the gift a
        // second time.
        EXPECT_EQ(page->dayGiftImage()->isUserInteractionEnabled(), !c.granted) << c.name;
        EXPECT_EQ(events.size(), c.granted ? 1u : 0u) << c.name;
        if (c.granted) {
            EXPECT_EQ(std::any_cast<std::string>(events[0].datum), "5");
            // The gift view sits on the window, not on the page, so it has to be dismissed here or
            // the next case would count it.
            onWindow<VZCommonGiftView>()[0]->dissmiss();
            drain();
        }
        page->removeFromSuperview();
    }
}

TEST_F(VZJHPrivilegeCellTest, TheGridShowsTheTiersItems) {
    auto page = makePage();
    page->binDataWithEvent("3", models("3", {tier("31", 1, 0, 0, 0, 5)}), 0);
    auto grid = page->grid()->collectionView();
    // The layout is forced so that the cell asked for below exists.
    grid->layoutIfNeeded();
    ASSERT_EQ(grid->numberOfItemsInSection(0), 5);
    auto cell = std::dynamic_pointer_cast<VZPrivilegeChildCell>(grid->cellForItemAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->name()->text(), "元宝");
    // Amounts start at 10 and rise by one per item, so the item at index 1 shows 11.
    EXPECT_EQ(cell->num()->text(), "11");
    EXPECT_TRUE(near(cell->backImg()->frame(), ui::DesignScale::L(ui::Rect{0, 0, 112, 140})));
    // The type can change on an existing cell, and the background must take its new size at once,
    // without another layout pass.
    cell->binType(1);
    EXPECT_TRUE(near(cell->backImg()->frame(), ui::DesignScale::P(ui::Rect{0, 0, 130, 154})));
}

}  // namespace
