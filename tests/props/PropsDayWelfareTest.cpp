/*
 * Drives the daily sign-in page, its coin shop and its game list through a fake loader and a
 * simulated clock. Binding menu 9 sends three loads (coins with the stages, shop gifts, games); a
 * test either sets their replies beforehand or leaves them pending and answers them by hand. Taps
 * then go to the real buttons, and the results are read from labels, frames, the loader's
 * requests, the message overlay and the events the page raises for its screen. Requests add up
 * over the cases of a test, so most checks compare with a count taken just before the tap. The
 * overlay is watched anew before the step whose messages matter.
 */
#include "props/gifts/PropsDayWelfare.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHProgressView.h"
#include "props/gifts/VZDayChildBtn.h"
#include "props/gifts/VZDayWelfareCell.h"
#include "props/gifts/VZJHExchangeGiftView.h"
#include "props/gifts/VZJHShopGiftCoinCell.h"
#include "props/gifts/VZPorDayWelfareCell.h"
#include "props/gifts/VZVoucherRecommendCell.h"
#include "props/screens/PropsDailyGiftBadge.h"
#include "props/screens/PropsDaySwitch.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageLoad.h"
#include "props/screens/PropsScreenContainer.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZJHPropsButton.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

// One call of the page's event block. The datum is empty both for an empty string and for a
// payload that is not a std::string, see makePage().
struct Event {
    long code;
    std::string datum;
};

// How a request the player's tap sent ends, when it does not succeed.
enum class End { TimedOut, Unreadable, Refused, RefusedShownByClient };

// Answers the oldest pending request as end says.
void answer(net::FakeLoader& loader, End end) {
    switch (end) {
        case End::TimedOut: loader.timeOut(); break;
        // An answer does arrive here, but its HTML body cannot be read as JSON. The tests expect
        // the general server error for it, not the timeout text.
        case End::Unreadable: {
            net::Response page;
            page.status = 502;
            page.body = "<html>Bad Gateway</html>";
            loader.respond(page);
            break;
        }
        case End::Refused: loader.respondJson({{"code", 500}, {"msg", "今日已领取"}}); break;
        // Same text as Refused but code 400, for which the client itself shows the message. A page
        // that showed it as well would leave two messages where the tests expect one.
        case End::RefusedShownByClient: loader.respondJson({{"code", 400}, {"msg", "今日已领取"}}); break;
    }
}

base::Value ok(const base::Value& data, const std::string& msg = "ok") {
    return {{"code", 200}, {"msg", msg}, {"data", data}};
}

// One stage per status, in order, so the length of the vector sets how many stages the reply
// holds. Ids and titles count from 1: the stage at index 0 is "第1天". In the tests status 1 can be
// claimed, 2 is done and 0 is not open yet.
base::Value stages(const std::vector<int>& statuses) {
    base::Value gift = base::Value::array();
    for (size_t i = 0; i < statuses.size(); ++i) {
        gift.push_back({{"gift_id", std::to_string(i + 1)}, {"gift_status", statuses[i]},
                        {"gift_title", "第" + std::to_string(i + 1) + "天"}, {"gift_desc", "签到可得平台币"}});
    }
    return gift;
}

// The exchanged argument is a zero-based row, and the default -1 matches no row. Ids and prices
// count from 1: row 1 has id "2" and costs 500 * 2 = 1000 coins, which the pop-up's title and the
// sent good_id are checked against. Every gift holds three items.
base::Value shopGifts(int count, int exchanged = -1) {
    base::Value gifts = base::Value::array();
    for (int i = 0; i < count; ++i) {
        gifts.push_back({{"id", std::to_string(i + 1)}, {"status", i == exchanged ? 1 : 0},
                         {"title", "礼包" + std::to_string(i + 1)}, {"coins", std::to_string(500 * (i + 1))},
                         {"items", base::Value::array({{{"name", "元宝"}, {"amount", 10}, {"icon", ""}, {"desc", "货币"}},
                                                       {{"name", "金币"}, {"amount", 20}, {"icon", ""}, {"desc", "货币"}},
                                                       {{"name", "宝石"}, {"amount", 1}, {"icon", ""}, {"desc", "道具"}}})}});
    }
    return gifts;
}

// The first two rows differ on purpose: row 0 has a gif icon followed by a query, and row 1 has no
// download address. Ids start at 3001.
base::Value games(int count) {
    base::Value list = base::Value::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"id", std::to_string(3001 + i)}, {"game_name", "游戏" + std::to_string(i)},
                        {"game_bigico", i == 0 ? "/static/a.gif?x=1" : "/static/b.png"},
                        {"game_introduction", "平台推荐"}, {"ios_down_url", i == 1 ? "" : "https://apps.test/x"}});
    }
    return list;
}

// Holds the replies, the landscape page and the recorded events that the tests share. The events
// vector is a member because the page's block writes to it through this; tests that count events
// clear it after the first bind.
class PropsDayWelfareTest : public testsupport::PropsWidgetTest {
protected:
    // The map key and the model's own menu_id are both "9" here. The test of a model without an id
    // builds its own map.
    static PropsPageCell::MenuModels menu9() {
        return {{"9", std::make_shared<VZJHPropsModel>(VZJHPropsModel::fromJson(
                          {{"menu_id", "9"}, {"rule_1", "每日签到领取平台币"}, {"rule_2", "平台币可在商城兑换道具"}}))}};
    }
    // Sets the replies for requests sent from now on; those already pending stay pending. The
    // three load paths are written into more last, so an entry of the caller's for one of them is
    // replaced. The games path contains the role's platform id and therefore has to be built from
    // the same role the page is given.
    void answerAll(const base::Value& coins, const base::Value& gifts = shopGifts(3), const base::Value& list = games(3),
                   std::map<std::string, base::Value> more = {}) {
        more["/shop/coins"] = ok(coins);
        more["/shop/gift"] = ok(gifts);
        more["/plat/" + role().platform_id.value_or("") + "/1001"] = ok(list);
        answerPaths(std::move(more));
    }
    // Puts an unbound page on the window, so no load is sent yet. Tests that need the loads to
    // wait or fail start from here and bind by themselves.
    std::shared_ptr<VZDayWelfareCell> makePage() {
        auto page = std::make_shared<VZDayWelfareCell>();
        page->setFrame({0, 0, ui::DesignScale::L(545), ui::DesignScale::L(367)});
        page->setUserInfo(role());
        window_->addSubview(page);
        page->setEventHandlerBlock([this](long code, const std::any& datum) {
            // The pointer form of any_cast gives null for another payload type instead of
            // throwing, so an event without text is still recorded.
            const auto* text = std::any_cast<std::string>(&datum);
            events.push_back({code, text ? *text : ""});
        });
        return page;
    }
    // The replies must be set before this call: the bind sends the loads and the drain takes in
    // whatever is answered.
    std::shared_ptr<VZDayWelfareCell> boundPage() {
        auto page = makePage();
        page->binDataWithEvent("9", menu9(), 0);
        drain();
        return page;
    }
    // The layout comes first so that the table has its rows in place when asked for one. The
    // result is null when the row has no cell or a cell of another type.
    static std::shared_ptr<VZJHShopGiftCoinCell> rowAt(PropsDayWelfare& welfare, long row) {
        welfare.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<VZJHShopGiftCoinCell>(welfare.tableView()->cellForRowAtIndexPath({0, row}));
    }
    // Takes the last pop-up found, or null when none is on the window. Tests that run several
    // cases dismiss what is left over, so that the next case finds its own.
    std::shared_ptr<VZJHExchangeGiftView> exchangePopUp() {
        auto shown = onWindow<VZJHExchangeGiftView>();
        return shown.empty() ? nullptr : shown.back();
    }

    std::vector<Event> events;
};

TEST_F(PropsDayWelfareTest, TheCoinsReplyBindsTheStagesAndTheBar) {
    // The bar is measured in thirds because three steps join the four stages.
    const double third = VZDayChildBtn::kBarWidth / 3;
    struct Case {
        std::vector<int> statuses;
        std::vector<const char*> texts;
        double bar;  // design points
    };
    // The bar does not simply grow with the signed stages: one status 2 gives a third and two give
    // two thirds, but three give 0, and four zeros give the full width. A status the page does not
    // know, such as 7, leaves its label empty. The last stage has its own words and changes them
    // only at status 2, while the first three read the same for 0 and 1.
    const Case cases[] = {
        {{2, 2, 1, 0}, {"已签到", "已签到", "签到", "豪华礼包"}, 2 * third},
        {{2, 2, 2, 1}, {"已签到", "已签到", "已签到", "豪华礼包"}, 0},
        {{2, 2, 2, 2}, {"已签到", "已签到", "已签到", "已领取"}, 0},
        {{1, 0, 0, 0}, {"签到", "签到", "签到", "豪华礼包"}, 0},
        {{0, 0, 0, 0}, {"签到", "签到", "签到", "豪华礼包"}, VZDayChildBtn::kBarWidth},
        {{2, 7, 0, 0}, {"已签到", "", "签到", "豪华礼包"}, third},
    };
    for (const Case& c : cases) {
        answerAll({{"coins", 120}, {"gift", stages(c.statuses)}});
        auto page = boundPage();
        PropsDayWelfare& welfare = *page->welfare();
        EXPECT_EQ(welfare.coinLabel()->text(), "Vozu币:120");
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(welfare.numsArray()[i]->statusLabel()->text(), c.texts[i]) << i;
        EXPECT_NEAR(welfare.progressImg()->frame().width(), ui::DesignScale::L(c.bar), 1e-9) << c.statuses[0];
        // Only the first case has status 1 at the third stage, so it alone checks the active
        // colour; the others check the plain one.
        const bool active = c.statuses[2] == 1;
        EXPECT_EQ(welfare.numsArray()[2]->statusLabel()->textColor(),
                  active ? ui::Color::rgb(191, 94, 29) : ui::Color::rgb(95, 47, 14));
        page->removeFromSuperview();
    }
}

TEST_F(PropsDayWelfareTest, OnlyExactlyFourStagesAreBound) {
    struct Case {
        base::Value data;
        const char* coins;
    };
    // The coins and the stages are judged apart. Three or five stages are dropped while their
    // coins still show, and a reply without coins still binds its four stages. Missing, null and
    // absent data all leave nothing after the colon.
    const Case cases[] = {
        {{{"coins", "80"}, {"gift", stages({1, 1, 1})}}, "Vozu币:80"},
        {{{"coins", "80"}, {"gift", stages({1, 1, 1, 1, 1})}}, "Vozu币:80"},
        {{{"gift", stages({1, 1, 1, 1})}}, "Vozu币:"},
        {{{"coins", nullptr}, {"gift", stages({1, 1, 1})}}, "Vozu币:"},
        {base::Value(), "Vozu币:"},
    };
    for (const Case& c : cases) {
        answerAll(c.data);
        auto page = boundPage();
        PropsDayWelfare& welfare = *page->welfare();
        EXPECT_EQ(welfare.coinLabel()->text(), c.coins);
        // Worked out from the reply instead of listed in the table. The object test comes first
        // because the last case has null data. Only the reply without coins holds four stages.
        const bool bound = c.data.is_object() && base::Json::array(c.data, "gift").size() == 4;
        EXPECT_EQ(welfare.numsArray()[0]->coinModel().has_value(), bound);
        if (!bound) {
            // With no stages bound the bar stands at 265 design points, whatever the reply held.
            EXPECT_NEAR(welfare.progressImg()->frame().width(), ui::DesignScale::L(265), 1e-9);
        }
        page->removeFromSuperview();
    }
}

TEST_F(PropsDayWelfareTest, ATapOnAStageSignsInClaimsOrShowsItsTip) {
    struct Case {
        std::vector<int> statuses;
        size_t stage;
        const char* path;     // nullptr: no request
        const char* message;  // after the reply
    };
    // Status 1 decides between request and tip: stage 1 signs in and stage 3 claims the big gift,
    // each through its own path. A finished stage (index 0, status 2) and one not yet open (index
    // 2, status 0) show their tip instead.
    const Case cases[] = {
        {{2, 1, 0, 0}, 1, "/shop/signin", PropsDayWelfare::kSignedIn},
        {{2, 2, 2, 1}, 3, "/shop/loopgift", PropsDayWelfare::kClaimed},
        {{2, 1, 0, 0}, 0, nullptr, nullptr},
        {{2, 1, 0, 0}, 2, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        answerAll({{"coins", "1"}, {"gift", stages(c.statuses)}}, shopGifts(1), games(1),
                  {{"/shop/signin", ok(base::Value::object())}, {"/shop/loopgift", ok(base::Value::object())}});
        auto page = boundPage();
        events.clear();
        watch(propsMessageOverlay());
        // Taken after the page's loads, so the difference is the tap's own request.
        const size_t before = loader().requests().size();
        testsupport::tap(page->welfare()->numsArray()[c.stage]);
        drain();
        if (c.path) {
            // Exactly one more request in all: after the claim the page sends no loads itself but
            // raises the reload event, which this fixture only records.
            ASSERT_EQ(loader().requests().size(), before + 1) << c.stage;
            EXPECT_EQ(requestsTo(c.path).size(), 1u) << c.stage;
            EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{c.message});
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].code, PropsEventReload);
            EXPECT_EQ(events[0].datum, "9");
        } else {
            EXPECT_EQ(loader().requests().size(), before) << c.stage;
            auto tips = page->subviewsOfType<VZFloatTipView>();
            ASSERT_EQ(tips.size(), 1u) << c.stage;
            EXPECT_EQ(tips[0]->coinmodel()->gift_title, "第" + std::to_string(c.stage + 1) + "天");
            // The tip must end within the page's height; the tiny allowance absorbs floating-point
            // rounding from the scaling.
            EXPECT_LE(tips[0]->frame().maxY(), ui::DesignScale::L(367) + 1e-9);
            advance(3);
            EXPECT_TRUE(page->subviewsOfType<VZFloatTipView>().empty()) << "gone 3 s later";
        }
        page->removeFromSuperview();
    }
}

// A stage's claim that fails says so and has the screen reload the menu (the server
// may have signed in already); one tap sends one request, also when another
// request's end has taken the loading cover away meanwhile.
TEST_F(PropsDayWelfareTest, AStageClaimThatFailsSaysSoAndReloadsOncePerTap) {
    struct Case {
        size_t stage;
        const char* path;
        End end;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {1, "/shop/signin", End::TimedOut, {"网络请求超时，请稍后重试！"}},
        {3, "/shop/loopgift", End::TimedOut, {"网络请求超时，请稍后重试！"}},
        {1, "/shop/signin", End::Unreadable, {"服务器错误"}},
        {3, "/shop/loopgift", End::Refused, {"今日已领取"}},
        {1, "/shop/signin", End::RefusedShownByClient, {"今日已领取"}},
    };
    for (const Case& c : cases) {
        // Stages 1 and 3 both have status 1, so one reply serves the sign-in cases and the gift
        // cases. The claim paths get no reply here, which keeps the claim pending until answer()
        // ends it.
        answerAll({{"coins", "1"}, {"gift", stages({2, 1, 0, 1})}});
        auto page = boundPage();
        events.clear();
        watch(propsMessageOverlay());
        auto stage = page->welfare()->numsArray()[c.stage];
        const size_t before = requestsTo(c.path).size();
        testsupport::tap(stage);
        VZJHProgressView::dissmiss();  // as the end of any other request does
        drain();
        // With the cover gone this tap reaches the stage, so the page itself has to hold back a
        // second request while the first is out.
        testsupport::tap(stage);
        drain();
        EXPECT_EQ(requestsTo(c.path).size(), before + 1) << c.path << " one request per tap";
        answer(loader(), c.end);
        drain();
        // Compared as a whole list, so a message shown twice fails as surely as a missing one.
        EXPECT_EQ(messagesOf(propsMessageOverlay()), c.messages) << c.path;
        ASSERT_EQ(events.size(), 1u) << c.path << " the screen reloads what it shows";
        EXPECT_EQ(events[0].code, PropsEventReload);
        EXPECT_EQ(events[0].datum, "9");
        testsupport::tap(stage);
        EXPECT_EQ(requestsTo(c.path).size(), before + 2) << c.path << " the stage takes taps again";
        // Ends the third tap's request. answer() takes the oldest pending request, so one left
        // over would be answered in the next case instead of that case's own.
        loader().timeOut();
        drain();
        page->removeFromSuperview();
    }
}

// The reload after a stage's claim names the page's own menu, also when the menu's
// model came without its id.
TEST_F(PropsDayWelfareTest, AStageClaimReloadsThePagesOwnMenuWhenTheModelNamesNone) {
    answerAll({{"coins", "1"}, {"gift", stages({2, 1, 0, 1})}});
    auto page = makePage();
    // The model has no menu_id, so the "9" expected in the event can come only from the bind's
    // first argument.
    page->binDataWithEvent(
        "9", {{"9", std::make_shared<VZJHPropsModel>(VZJHPropsModel::fromJson({{"rule_1", "每日签到领取平台币"}}))}},
        0);
    drain();
    events.clear();
    testsupport::tap(page->welfare()->numsArray()[1]);
    drain();
    answer(loader(), End::TimedOut);
    drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventReload);
    EXPECT_EQ(events[0].datum, "9");
}

// An exchange without a readable answer may have been made: the pop-up closes, so
// that a second confirm cannot exchange again, the player is told and the page
// reloads. A refusal keeps the pop-up for another try.
TEST_F(PropsDayWelfareTest, AnExchangeThatFailsSaysSoAndClosesThePopUpWhenTheServerMayHaveActed) {
    struct Case {
        End end;
        std::vector<std::string> messages;
        bool closes;
    };
    const Case cases[] = {
        {End::TimedOut, {"网络请求超时，请稍后重试！"}, true},
        {End::Unreadable, {"服务器错误"}, true},
        {End::Refused, {"今日已领取"}, false},
        {End::RefusedShownByClient, {"今日已领取"}, false},
    };
    for (const Case& c : cases) {
        answerAll({{"coins", "1"}, {"gift", stages({1, 1, 1, 1})}});
        auto page = boundPage();
        // The gifts can be tapped only on the shop tab, so it is chosen before a row is asked for.
        testsupport::tap(page->welfare()->shopBtn());
        testsupport::tap(rowAt(*page->welfare(), 1)->getBtn());
        auto popUp = exchangePopUp();
        ASSERT_TRUE(popUp);
        events.clear();
        watch(propsMessageOverlay());
        const size_t before = requestsTo("/shop/exchange").size();
        testsupport::tap(popUp->sureBtn());
        // A confirm is not sent at once but waits for a moment, so the clock must move before the
        // request exists.
        advance(1);
        VZJHProgressView::dissmiss();  // as the end of any other request does
        drain();
        // Neither the cover nor a closed pop-up stops this confirm; the exchange still under way
        // has to.
        testsupport::tap(popUp->sureBtn());
        advance(1);
        EXPECT_EQ(requestsTo("/shop/exchange").size(), before + 1) << "one request per confirm";
        answer(loader(), c.end);
        drain();
        EXPECT_EQ(messagesOf(propsMessageOverlay()), c.messages);
        EXPECT_EQ(!popUp->superview(), c.closes);
        // The reload goes together with the closing: one event when the server may have acted,
        // none after a refusal, since nothing changed there.
        ASSERT_EQ(events.size(), c.closes ? 1u : 0u);
        if (c.closes) {
            EXPECT_EQ(events[0].datum, "9");
        } else {
            // After a refusal the same pop-up must send again, which shows that the guard against
            // double requests was released by the answer.
            testsupport::tap(popUp->sureBtn());
            advance(1);
            EXPECT_EQ(requestsTo("/shop/exchange").size(), before + 2) << "a refused exchange can be confirmed again";
            loader().timeOut();
            drain();
        }
        // A refused case may still have its pop-up on the window; it is taken away before the next
        // case looks for one.
        if (popUp->superview()) popUp->dissmiss();
        drain();
        page->removeFromSuperview();
    }
}

// The screen binds the page again after a claim; an answer to an earlier bind that
// comes later would show what the server held before.
TEST_F(PropsDayWelfareTest, RepliesToAnEarlierBindChangeNothing) {
    // With no replies set, the loads of both binds stay pending and can be answered in any order.
    answerPaths({});
    auto page = makePage();
    page->binDataWithEvent("9", menu9(), 0);
    page->binDataWithEvent("9", menu9(), 0);
    drain();
    std::vector<size_t> coins, gifts;
    // Collects positions in the loader's list, because the replies below are given by position.
    // Requests are listed in the order they were sent, so index 0 of each vector belongs to the
    // first bind and index 1 to the second. The games loads are left alone.
    for (size_t i = 0; i < loader().requests().size(); ++i) {
        const std::string& url = loader().requests()[i].url;
        if (url.find("/shop/coins") != std::string::npos) coins.push_back(i);
        if (url.find("/shop/gift") != std::string::npos) gifts.push_back(i);
    }
    ASSERT_EQ(coins.size(), 2u);
    ASSERT_EQ(gifts.size(), 2u);
    // Answering by position takes a whole response, so the JSON is wrapped in one with status 200.
    const auto json = [](const base::Value& value) {
        net::Response response;
        response.status = 200;
        response.body = base::Json::writeCompact(value);
        return response;
    };
    // The newer bind is answered first and the older one after it. Each late reply differs in a
    // visible way: 120 coins against 130, status 0 against 1 at the third stage, and three gifts
    // against two. Whatever slipped through would change one of the values read below.
    loader().respond(coins[1], json(ok({{"coins", "130"}, {"gift", stages({2, 2, 1, 0})}})));
    loader().respond(gifts[1], json(ok(shopGifts(2))));
    drain();
    loader().respond(coins[0], json(ok({{"coins", "120"}, {"gift", stages({2, 1, 0, 0})}})));
    loader().respond(gifts[0], json(ok(shopGifts(3))));
    drain();
    PropsDayWelfare& welfare = *page->welfare();
    EXPECT_EQ(welfare.coinLabel()->text(), "Vozu币:130");
    EXPECT_EQ(welfare.numsArray()[2]->coinModel()->gift_status, 1);
    EXPECT_EQ(welfare.shopListArray().size(), 2u);
}

// The coin shop's item tip goes where the orientation at the tap puts it: beside the
// item on the page in landscape, over the portrait gift screen in portrait.
TEST_F(PropsDayWelfareTest, AShopItemTipFollowsTheOrientationAtTheTap) {
    answerAll({{"coins", "1"}, {"gift", stages({1, 1, 1, 1})}});
    auto page = boundPage();
    testsupport::tap(page->welfare()->shopBtn());
    auto row = rowAt(*page->welfare(), 0);
    ASSERT_TRUE(row);
    // The same item is tapped in both halves of the test, so only the orientation set before the
    // tap can explain where the tip lands.
    auto prize = row->scrollView()->subviewsOfType<VZJHPropsButton>().at(0);
    auto giftScreen = PropsScreenContainer::make("1", false);
    // Both possible hosts are on the window at once, so each tap can be checked for the host that
    // gets the tip and the one that does not.
    window_->addSubview(giftScreen);

    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
    testsupport::tap(prize);
    EXPECT_EQ(giftScreen->subviewsOfType<VZFloatTipView>().size(), 1u) << "portrait: over the gift screen";
    EXPECT_TRUE(page->subviewsOfType<VZFloatTipView>().empty());
    // Lets the first tip run out, or it would still be counted on the gift screen after the second
    // tap.
    advance(3);

    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeRight);
    testsupport::tap(prize);
    EXPECT_EQ(page->subviewsOfType<VZFloatTipView>().size(), 1u) << "landscape: beside the item on the page";
    EXPECT_TRUE(giftScreen->subviewsOfType<VZFloatTipView>().empty());
    advance(3);
}

TEST_F(PropsDayWelfareTest, AMenuOtherThanNineOnlyShowsTheClaimedBadge) {
    answerAll({{"coins", "1"}, {"gift", stages({1, 1, 1, 1})}});
    auto page = makePage();
    // The models hold only menu 9, so nothing is found for "18", and no load may be sent.
    page->binDataWithEvent("18", menu9(), 0);
    drain();
    EXPECT_TRUE(loader().requests().empty());
    EXPECT_FALSE(page->dayGiftImage()->isUserInteractionEnabled());
    EXPECT_EQ(page->dayGiftImage()->backgroundImage(ui::kControlStateNormal)->name(), PropsDailyGiftBadge::kClaimedImage);
    // The arguments are claimed and landscape, in that order.
    EXPECT_EQ(page->dayGiftImage()->frame(), PropsDailyGiftBadge::frameOf(true, true));
}

// The two tabs swap places and pictures: the tab of the list shown stands larger on
// the selected picture (in landscape both tabs take the shop tab's pictures, the
// title pictures telling them apart).
TEST_F(PropsDayWelfareTest, TheTabsTakeTheFramesAndPicturesOfTheListShown) {
    // What the page must look like with one of the two lists shown. Rectangles are in design
    // points and are scaled when compared; picture names lack the bundle prefix, which the check
    // adds.
    struct Look {
        bool games;
        ui::Rect record;
        const char* recordImage;
        ui::Rect shop;
        const char* shopImage;
        // Left empty in the portrait rows, where the check skips them.
        ui::Rect recoTitle, shopTitle;  // landscape only
    };
    const Look landscape[] = {
        {true, {130, 180, 130, 30}, "gifts/btn_shop_select", {260, 182, 105, 25}, "gifts/btn_shop_normal",
         {30, 2, 72, 18}, {25, 2, 55, 15}},
        {false, {130, 182, 105, 25}, "gifts/btn_shop_normal", {235, 180, 130, 30}, "gifts/btn_shop_select",
         {25, 2, 55, 15}, {30, 2, 72, 18}},
    };
    const Look portrait[] = {
        {true, {30, 100, 100, 58}, "portrait/btn_reco_select", {118, 100, 100, 58}, "portrait/btn_shop_normal", {}, {}},
        {false, {18, 100, 100, 58}, "portrait/btn_reco_normal", {104, 100, 100, 58}, "portrait/btn_shop_select", {}, {}},
    };
    // A button without a picture gives an empty name, so it fails the comparison instead of being
    // dereferenced.
    const auto picture = [](const ui::Button& button) {
        const auto image = button.backgroundImage(ui::kControlStateNormal);
        return image ? image->name() : "";
    };
    // Taps the tab the look belongs to and then compares both tabs, since choosing one also moves
    // and redraws the other. The scale has to match the orientation: the same design rectangle
    // gives different frames under L and P.
    const auto check = [&](PropsDayWelfare& welfare, const Look& look, bool isLandscape) {
        const auto s = [isLandscape](ui::Rect r) {
            return isLandscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r);
        };
        testsupport::tap(look.games ? welfare.recordBtn() : welfare.shopBtn());
        const std::string label = std::string(isLandscape ? "landscape " : "portrait ") + (look.games ? "games" : "shop");
        EXPECT_EQ(welfare.collectionView()->isHidden(), !look.games) << label;
        EXPECT_TRUE(near(welfare.recordBtn()->frame(), s(look.record))) << label;
        EXPECT_EQ(picture(*welfare.recordBtn()), std::string("VADUVIVO.bundle/") + look.recordImage) << label;
        EXPECT_TRUE(near(welfare.shopBtn()->frame(), s(look.shop))) << label;
        EXPECT_EQ(picture(*welfare.shopBtn()), std::string("VADUVIVO.bundle/") + look.shopImage) << label;
        if (isLandscape) {
            EXPECT_TRUE(near(welfare.recoTitleBg()->frame(), s(look.recoTitle))) << label;
            EXPECT_TRUE(near(welfare.shopTitleBg()->frame(), s(look.shopTitle))) << label;
        }
    };
    answerAll({{"coins", "1"}, {"gift", stages({1, 1, 1, 1})}});
    auto page = boundPage();
    // Both looks run on one page, one after the other, so the second also checks that the first is
    // undone.
    for (const Look& look : landscape) check(*page->welfare(), look, true);
    page->removeFromSuperview();

    // Portrait has its own page class, so the landscape page is removed first and this one is
    // built by hand with its own size and scale.
    turnToPortrait();
    auto portraitPage = std::make_shared<VZPorDayWelfareCell>();
    portraitPage->setFrame(ui::DesignScale::P(ui::Rect{0, 0, 375, 525}));
    portraitPage->setUserInfo(role());
    window_->addSubview(portraitPage);
    portraitPage->binDataWithEvent("9", menu9(), 0);
    drain();
    for (const Look& look : portrait) check(*portraitPage->welfare(), look, false);
}

TEST_F(PropsDayWelfareTest, ABindKeepsTheOldRowsUntilTheirRepliesReplaceThem) {
    answerAll({{"coins", "1"}, {"gift", stages({1, 1, 1, 1})}}, shopGifts(3), games(3));
    auto page = boundPage();
    PropsDayWelfare& welfare = *page->welfare();
    testsupport::tap(welfare.shopBtn());
    EXPECT_FALSE(welfare.tableView()->isHidden());
    ASSERT_EQ(welfare.tableView()->numberOfRowsInSection(0), 3);
    ASSERT_EQ(welfare.collectionView()->numberOfItemsInSection(0), 3);
    // Replaces the reply table with an empty one, so the following bind's loads stay pending and
    // the page can be looked at between the bind and its replies.
    answerPaths({});  // the next replies wait
    page->binDataWithEvent("9", menu9(), 0);
    drain();
    EXPECT_EQ(welfare.tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(welfare.collectionView()->numberOfItemsInSection(0), 3);
    ASSERT_TRUE(rowAt(welfare, 1));
    EXPECT_EQ(rowAt(welfare, 1)->titleLabel()->text(), "礼包2");
    EXPECT_FALSE(welfare.tableView()->isHidden()) << "a bind keeps the tab";
    // Replies with fewer gifts and no games replace both lists.
    answerAll({{"coins", "1"}, {"gift", stages({1, 1, 1, 1})}}, shopGifts(2), games(0));
    // The replies set just above serve this bind's loads only; those of the bind before it are
    // still unanswered.
    page->binDataWithEvent("9", menu9(), 0);
    drain();
    // An empty games reply counts as an answer and clears its list, unlike a reply that has not
    // come.
    EXPECT_EQ(welfare.tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(welfare.collectionView()->numberOfItemsInSection(0), 0);
}

TEST_F(PropsDayWelfareTest, TheExchangeIsSentOnceForTheLastConfirmAndNeverAfterAClose) {
    // Half moves the clock by 0.5 s and Wait by 1 s, so a case reads as a timeline.
    enum Act { Confirm, Half, Close, Wait };
    struct Case {
        const char* name;
        std::vector<Act> acts;
        size_t requests;
    };
    // A confirm is sent only after more than 0.5 s and within 1 s. In the first case the taps fall
    // at 0, 0.5 and 1.0 s; each starts the wait anew, and one request leaves during the final
    // second. In the second case the close comes 0.5 s after the confirm, while it is still
    // waiting, so nothing is sent.
    const Case cases[] = {
        {"three taps 0.5 s apart", {Confirm, Half, Confirm, Half, Confirm, Wait}, 1},
        {"a close drops the waiting confirm", {Confirm, Half, Close, Wait}, 0},
        {"a close without confirm", {Close, Wait}, 0},
        // The loading overlay covers the pop-up while the first exchange runs.
        {"a confirm while the first exchange runs", {Confirm, Wait, Confirm, Wait}, 1},
    };
    for (const Case& c : cases) {
        answerAll({{"coins", "1"}, {"gift", stages({1, 1, 1, 1})}});
        auto page = boundPage();
        testsupport::tap(page->welfare()->shopBtn());
        auto row = rowAt(*page->welfare(), 1);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->getBtn()->attributedTitle(ui::kControlStateNormal)->string(), VZJHShopGiftCoinCell::kExchangeTitle);
        const size_t before = requestsTo("/shop/exchange").size();
        testsupport::tap(row->getBtn());
        auto popUp = exchangePopUp();
        ASSERT_TRUE(popUp) << c.name;
        // Row 1 costs 500 * 2 = 1000 coins.
        EXPECT_EQ(popUp->sureBtn()->attributedTitle(ui::kControlStateNormal)->string(), "1000Vozu币兑换");
        EXPECT_EQ(popUp->dataArrM().size(), 3u);
        for (Act act : c.acts) {
            switch (act) {
                case Confirm: testsupport::tap(popUp->sureBtn()); break;
                case Half: advance(0.5); break;
                case Close: testsupport::tap(popUp->closeBtn()); break;
                case Wait: advance(1); break;
            }
        }
        const auto sent = requestsTo("/shop/exchange");
        ASSERT_EQ(sent.size() - before, c.requests) << c.name;
        if (c.requests > 0) {
            // Row 1 carries the id "2", so the request must name the gift of the tapped row and
            // not its position.
            EXPECT_EQ(formOf(sent.back())["good_id"], "2");
        }
        // An exchange still out ends now, and with it the loading overlay it holds.
        while (loader().timeOut()) {
        }
        drain();
        // A pop-up that survived its case would be found by the next one, so it is dismissed here.
        if (auto left = exchangePopUp()) {
            left->dissmiss();
            drain();
        }
        page->removeFromSuperview();
    }
}

TEST_F(PropsDayWelfareTest, AnExchangeRepliedClosesThePopUpOrKeepsIt) {
    struct Case {
        base::Value reply;
        bool closes;
        std::vector<std::string> messages;
    };
    // A success closes the pop-up and shows the page's own text; a refusal shows the server's text
    // and leaves the pop-up open.
    const Case cases[] = {
        {ok(base::Value::object(), "兑换成功"), true, {PropsDayWelfare::kExchanged}},
        {{{"code", 500}, {"msg", "平台币不足"}}, false, {"平台币不足"}},
    };
    for (const Case& c : cases) {
        // Marks row 0 as already exchanged, so one page shows both states: row 0 takes no taps and
        // has the exchanged title, while row 1 can still be exchanged.
        answerAll({{"coins", "1"}, {"gift", stages({1, 1, 1, 1})}}, shopGifts(2, 0), games(1),
                  {{"/shop/exchange", c.reply}});
        auto page = boundPage();
        testsupport::tap(page->welfare()->shopBtn());
        auto exchanged = rowAt(*page->welfare(), 0);
        EXPECT_FALSE(exchanged->getBtn()->isUserInteractionEnabled());
        EXPECT_EQ(exchanged->getBtn()->attributedTitle(ui::kControlStateNormal)->string(),
                  VZJHShopGiftCoinCell::kExchangedTitle);
        testsupport::tap(rowAt(*page->welfare(), 1)->getBtn());
        auto popUp = exchangePopUp();
        ASSERT_TRUE(popUp);
        events.clear();
        watch(propsMessageOverlay());
        testsupport::tap(popUp->sureBtn());
        advance(1);
        drain();
        EXPECT_EQ(!popUp->superview(), c.closes);
        EXPECT_EQ(messagesOf(propsMessageOverlay()), c.messages);
        ASSERT_EQ(events.size(), c.closes ? 1u : 0u);
        if (c.closes) {
            EXPECT_EQ(events[0].datum, "9");
        }
        if (popUp->superview()) popUp->dissmiss();
        drain();
        page->removeFromSuperview();
    }
}

// An exchange answered after a logout, exchanged, refused or lost, tells the player
// nothing and reloads nothing: the role that asked has gone.
TEST_F(PropsDayWelfareTest, AnExchangeAnsweredAfterALogoutShowsNothing) {
    struct Case {
        const char* what;
        base::Value reply;  // null: lost in transport
    };
    const Case cases[] = {{"exchanged", ok(base::Value::object(), "兑换成功")},
                          {"refused", {{"code", 500}, {"msg", "平台币不足"}}},
                          {"lost", nullptr}};
    for (const Case& c : cases) {
        answerAll({{"coins", "1"}, {"gift", stages({1, 1, 1, 1})}}, shopGifts(2));
        auto page = boundPage();
        testsupport::tap(page->welfare()->shopBtn());
        testsupport::tap(rowAt(*page->welfare(), 1)->getBtn());
        auto popUp = exchangePopUp();
        ASSERT_TRUE(popUp) << c.what;
        // The page's loads are done by now. Emptying the reply table leaves the exchange pending,
        // so that the logout can come before its answer.
        answerPaths({});
        testsupport::tap(popUp->sureBtn());
        advance(1);
        // Only the exchange may be pending; otherwise the reply below would go to some other
        // request and the test would prove nothing.
        ASSERT_EQ(loader().pendingCount(), 1u) << c.what;
        page->removeFromSuperview();
        propsEntry().logout();
        // Events are cleared and the overlay watched only after the logout, so what is counted
        // comes from the late answer alone.
        events.clear();
        watch(propsMessageOverlay());
        if (c.reply.is_null()) {
            loader().timeOut();
        } else {
            loader().respondJson(c.reply);
        }
        advance(1);
        drain();
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{}) << c.what;
        EXPECT_TRUE(events.empty()) << c.what;
        if (popUp->superview()) popUp->dissmiss();
        drain();
    }
}

// A download log answered after a logout opens no link and says nothing.
TEST_F(PropsDayWelfareTest, ADownloadAnsweredAfterALogoutOpensNothing) {
    struct Case {
        const char* what;
        base::Value reply;  // null: lost in transport
    };
    const Case cases[] = {{"a link", {{"code", 200}, {"msg", "https://apps.test/game/1"}}},
                          {"refused", {{"code", 500}, {"msg", "下载失败"}}},
                          {"lost", nullptr}};
    for (const Case& c : cases) {
        // The game cell stands on the window by itself here; it needs only a role and a model to
        // send its log.
        auto cell = std::make_shared<VZVoucherRecommendCell>(ui::DesignScale::L(ui::Rect{0, 0, 187.5, 120}));
        window_->addSubview(cell);
        cell->setUserInfo(role());
        cell->binModel(VZJHVoucherListModel::fromJson(games(1)[0]));
        testsupport::tap(cell->downBtn());
        ASSERT_EQ(loader().pendingCount(), 1u) << c.what;
        cell->removeFromSuperview();
        propsEntry().logout();
        watch(propsMessageOverlay());
        // The application's list of opened links grows over the cases, so the check compares with
        // its size before the answer.
        const size_t opened = ui::Application::shared().openedURLs().size();
        if (c.reply.is_null()) {
            loader().timeOut();
        } else {
            loader().respondJson(c.reply);
        }
        drain();
        EXPECT_EQ(ui::Application::shared().openedURLs().size(), opened) << c.what;
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{}) << c.what;
        // The answer reaches nothing, not even the button: the cell went with its screen.
        EXPECT_FALSE(cell->downBtn()->isEnabled()) << c.what;
    }
}

TEST_F(PropsDayWelfareTest, ADownloadTapLogsOnceAndOpensOnlyWebAndStoreLinks) {
    struct Case {
        base::Value reply;
        const char* opened;  // nullptr: nothing opened
        const char* message;
    };
    // With code 200 the msg is the link: a web or App Store address is opened, while another
    // scheme, an empty text or no msg opens nothing and shows nothing. With another code the msg
    // is the message, and the general server error stands in when there is none.
    const Case cases[] = {
        {{{"code", 200}, {"msg", "https://apps.test/game/1"}}, "https://apps.test/game/1", nullptr},
        {{{"code", 200}, {"msg", "itms-apps://itunes.apple.com/app/id1"}}, "itms-apps://itunes.apple.com/app/id1", nullptr},
        {{{"code", 200}, {"msg", "javascript:alert(1)"}}, nullptr, nullptr},
        {{{"code", 200}, {"msg", "file:///etc/passwd"}}, nullptr, nullptr},
        {{{"code", 200}, {"msg", ""}}, nullptr, nullptr},
        {{{"code", 200}}, nullptr, nullptr},
        {{{"code", 500}, {"msg", "下载失败"}}, nullptr, "下载失败"},
        {{{"code", 400}, {"msg", "下载失败"}}, nullptr, "下载失败"},  // the client's message, once
        {{{"code", 500}}, nullptr, "服务器错误"},
        {base::Value(), nullptr, "网络请求超时，请稍后重试！"},  // no answer
    };
    for (const Case& c : cases) {
        // A null reply leaves the path without an answer, so the log stays pending until it is
        // timed out below.
        answerPaths(c.reply.is_null() ? std::map<std::string, base::Value>{}
                                      : std::map<std::string, base::Value>{{VZVoucherRecommendCell::kDownloadPath, c.reply}});
        auto cell = std::make_shared<VZVoucherRecommendCell>(ui::DesignScale::L(ui::Rect{0, 0, 187.5, 120}));
        window_->addSubview(cell);
        VZJSuperRoleModel role;
        role.platform_id = "256";
        role.service_id = "s1";
        cell->setUserInfo(role);
        cell->binModel(VZJHVoucherListModel::fromJson(games(1)[0]));
        watch(propsMessageOverlay());
        const size_t opened = ui::Application::shared().openedURLs().size();
        const size_t before = requestsTo(VZVoucherRecommendCell::kDownloadPath).size();
        testsupport::tap(cell->downBtn());
        if (c.reply.is_null()) {
            VZJHProgressView::dissmiss();  // as the end of any other request does
            drain();
            // The first log is still out and its cover is gone, so the cell itself has to ignore
            // this second tap.
            testsupport::tap(cell->downBtn());
            loader().timeOut();
        }
        drain();
        const auto sent = requestsTo(VZVoucherRecommendCell::kDownloadPath);
        ASSERT_EQ(sent.size(), before + 1) << "one log per tap";
        // The body is sent encrypted, so it is decrypted before it can be parsed. A failure in
        // either step ends in an empty value, which the field checks below do not accept.
        const base::Value body =
            base::Json::parse(decryptBody(sent.back().body).value_or("")).value_or(base::Value());
        // The first row of games() has this id.
        EXPECT_EQ(body["targetGameId"], "3001");
        EXPECT_EQ(body["platformId"], "256");
        EXPECT_EQ(body["osType"], "2");
        // Only the last three digits are fixed, as in whole seconds written as milliseconds; the
        // digits before them depend on the clock.
        EXPECT_EQ(body["clickDownloadTime"].get<std::string>().substr(body["clickDownloadTime"].get<std::string>().size() - 3), "000");
        const auto& urls = ui::Application::shared().openedURLs();
        EXPECT_EQ(urls.size(), opened + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(urls.back(), c.opened);
        }
        EXPECT_EQ(messagesOf(propsMessageOverlay()),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        cell->removeFromSuperview();
    }
}

TEST_F(PropsDayWelfareTest, AGameShowsItsIconKindAndItsButtonOnlyWithADownloadAddress) {
    auto cell = std::make_shared<VZVoucherRecommendCell>(ui::DesignScale::L(ui::Rect{0, 0, 187.5, 120}));
    const base::Value list = games(2);
    cell->binModel(VZJHVoucherListModel::fromJson(list[0]));
    // Row 0's address is "/static/a.gif?x=1", which does not end in gif, so a test of the ending
    // alone would choose the wrong view.
    EXPECT_FALSE(cell->icon()->isHidden()) << "an address holding gif anywhere";
    EXPECT_TRUE(cell->iconImge()->isHidden());
    EXPECT_FALSE(cell->downBtn()->isHidden());
    // Kept before the second bind, because the same label is measured again afterwards.
    const double height = cell->contentLabel()->frame().height();
    // The same cell is bound again, as a list does when it reuses cells, so each view shown for
    // the first game must be hidden for the second and the other way round.
    cell->binModel(VZJHVoucherListModel::fromJson(list[1]));
    EXPECT_TRUE(cell->icon()->isHidden());
    EXPECT_FALSE(cell->iconImge()->isHidden());
    EXPECT_TRUE(cell->downBtn()->isHidden());
    // Without a button the introduction gets the room the button took.
    EXPECT_GT(cell->contentLabel()->frame().height(), height) << "a taller introduction";
}

// The page's own loads (the coins, the games, the shop) that do not come say why
// while the page shows, once a bind; while a part they bring shows nothing, a retry
// stands in the notice's place, which loads the three again and goes. A page that
// shows them keeps what it shows; a page off the screen says nothing.
TEST_F(PropsDayWelfareTest, LoadsThatFailSayWhyAndCanBeAskedForAgain) {
    struct Case {
        End end;
        const char* message;
    };
    const Case cases[] = {
        {End::TimedOut, "网络请求超时，请稍后重试！"}, {End::Unreadable, "服务器错误"}, {End::Refused, "今日已领取"}};
    // Relies on the three loads being the oldest pending requests, so nothing else may be left
    // unanswered before it is called.
    const auto failTheThree = [&](End end) {
        for (int i = 0; i < 3; ++i) answer(loader(), end);
        drain();
    };
    for (const Case& c : cases) {
        answerPaths({});
        auto page = makePage();
        page->binDataWithEvent("9", menu9(), 0);
        drain();
        watch(propsMessageOverlay());
        failTheThree(c.end);
        // Three loads failed but one message is expected, so the failures of a bind are told
        // together.
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{c.message});
        const auto& retry = page->welfare()->load()->retryBtn();
        EXPECT_FALSE(retry->isHidden());
        // The replies must be in place before the retry is tapped, since its loads are answered
        // from this table.
        answerAll({{"coins", "120"}, {"gift", stages({1, 0, 0, 0})}});
        testsupport::tap(retry);
        drain();
        EXPECT_TRUE(retry->isHidden());
        EXPECT_EQ(page->welfare()->coinLabel()->text(), "Vozu币:120");
        // All three parts are checked (coins, games, shop gifts), because the retry must load each
        // of them and not only the one that failed last.
        EXPECT_EQ(page->welfare()->listArray().size(), 3u);
        EXPECT_EQ(page->welfare()->shopListArray().size(), 3u);

        answerPaths({});
        page->binDataWithEvent("9", menu9(), 0);
        drain();
        watch(propsMessageOverlay());
        failTheThree(c.end);
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{c.message});
        // The failure is still told, but the retry stays hidden because every part has something
        // to show from the earlier loads.
        EXPECT_TRUE(retry->isHidden()) << "what the page shows stays";
        EXPECT_EQ(page->welfare()->coinLabel()->text(), "Vozu币:120");

        page->binDataWithEvent("9", menu9(), 0);
        drain();
        // The page leaves the window with its loads pending but stays alive through the local
        // pointer. Silence must therefore come from its being off the screen and not from its
        // having been destroyed.
        page->removeFromSuperview();
        watch(propsMessageOverlay());
        failTheThree(c.end);
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{}) << "off the screen";
    }
}

// The menu chosen again after its loads failed loads anew: the retry goes at once
// and stays away once the new loads fill the page. Only the latest loads speak: an
// earlier bind's load that fails late says nothing over the page the later filled.
TEST_F(PropsDayWelfareTest, OnlyTheLatestLoadsOfAPageSpeak) {
    answerPaths({});
    auto page = makePage();
    page->binDataWithEvent("9", menu9(), 0);
    drain();
    for (int i = 0; i < 3; ++i) answer(loader(), End::TimedOut);
    drain();
    const auto& retry = page->welfare()->load()->retryBtn();
    // The rest of the test is about this button going away, so it has to be visible first.
    ASSERT_FALSE(retry->isHidden());

    answerAll({{"coins", "120"}, {"gift", stages({1, 0, 0, 0})}});
    page->binDataWithEvent("9", menu9(), 0);
    drain();
    EXPECT_TRUE(retry->isHidden()) << "the page shows what the new loads brought";
    EXPECT_EQ(page->welfare()->coinLabel()->text(), "Vozu币:120");

    answerPaths({});
    page->binDataWithEvent("9", menu9(), 0);
    drain();
    // These are the loads that will fail late. Setting new replies does not answer them, so the
    // next bind overtakes them.
    ASSERT_EQ(loader().pendingCount(), 3u);
    answerAll({{"coins", "80"}, {"gift", stages({1, 1, 0, 0})}});
    page->binDataWithEvent("9", menu9(), 0);
    drain();
    // Still three: the newer bind's loads were all answered, and the failures given below can only
    // reach the older ones.
    ASSERT_EQ(loader().pendingCount(), 3u) << "the earlier loads still under way";
    EXPECT_EQ(page->welfare()->coinLabel()->text(), "Vozu币:80");
    watch(propsMessageOverlay());
    for (int i = 0; i < 3; ++i) answer(loader(), End::TimedOut);
    drain();
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{}) << "a load the later one replaced";
    // A late failure must not bring the retry back either, since the page is filled by the newer
    // loads.
    EXPECT_TRUE(retry->isHidden());
    EXPECT_EQ(page->welfare()->coinLabel()->text(), "Vozu币:80");
}

TEST_F(PropsDayWelfareTest, ThePortraitPageSwitchesToTheQuestionnaire) {
    turnToPortrait();
    struct Case {
        std::vector<const char*> extra;
        bool shown;
    };
    // The switch shows when the stored list has both ids, and also when the list is empty. Either
    // id alone hides it.
    const Case cases[] = {{{"211", "21"}, true}, {{"21"}, false}, {{"211"}, false}, {{}, true}};
    answerAll({{"coins", "1"}, {"gift", stages({1, 1, 1, 1})}});
    for (const Case& c : cases) {
        base::Value extra = base::Value::array();
        for (const char* id : c.extra) extra.push_back({{"id", id}, {"title", id}});
        // Stored before the page is built and bound, and overwritten by each case, so no case sees
        // the list of the one before.
        base::UserDefaults::standard().setObject("kextraMenuArray", extra);
        auto page = std::make_shared<VZPorDayWelfareCell>();
        page->setFrame(ui::DesignScale::P(ui::Rect{0, 0, 375, 525}));
        page->setUserInfo(role());
        window_->addSubview(page);
        std::vector<long> rows;
        // The block writes into this case's own vector, so rows from an earlier page cannot mix
        // in.
        page->setDay_selectBlock([&rows](long row) { rows.push_back(row); });
        page->binDataWithEvent("9", menu9(), 0);
        drain();
        EXPECT_EQ(!page->daySwitch()->switchBg()->isHidden(), c.shown);
        EXPECT_EQ(page->titleLabel()->text(), PropsDayWelfare::kTitle);
        EXPECT_TRUE(near(page->bottomTipLabel()->frame(), ui::DesignScale::P({22, 484, 320, 22})))
            << "the base cell's place";
        testsupport::tap(page->daySwitch()->switchBtn0());
        testsupport::tap(page->daySwitch()->switchBtn1());
        if (c.shown) {
            // Both buttons were tapped, the first one before the second, yet only row 1 is
            // reported: choosing the day page that is already showing raises nothing.
            EXPECT_EQ(rows, std::vector<long>{1});
        }
        page->removeFromSuperview();
    }
}

}  // namespace
