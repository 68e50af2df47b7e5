/*
 * Binds reward pages, their rows and their cards to small hand-built replies, then checks what
 * they show, what a claim tap sends and which events come back. The builders at the top make JSON
 * in the shape of a reply, and modelsOf turns it into the models that binDataWithEvent takes.
 * makePage puts a page on the test window and routes its events into the fixture's vector, so a
 * claim can be read from both ends: the request under its path and the event after the reply.
 * answerPaths sets replies by path, while the claim test answers each request by hand through
 * loader(). Countdowns live in the shared VZJHCountdown and are looked up there by key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/net/UrlError.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/core/PropsOverlay.h"
#include "props/core/PropsPageModelTable.h"
#include "props/core/VZJHCountdown.h"
#include "props/rewards/HolidayWelfareBoard.h"
#include "props/rewards/OnlineWelfareGrid.h"
#include "props/rewards/OnlineWelfareRow.h"
#include "props/rewards/RewardLooks.h"
#include "props/rewards/TotalChargeLines.h"
#include "props/rewards/TotalChargeTiers.h"
#include "props/rewards/VZHolidayChildCell.h"
#include "props/rewards/VZHolidayWelfareCell.h"
#include "props/rewards/VZOWChildCell.h"
#include "props/rewards/VZOWMenuView.h"
#include "props/rewards/VZOnlineWelfareCell.h"
#include "props/rewards/VZPorHolidayWelfareCell.h"
#include "props/rewards/VZPorOWChildCell.h"
#include "props/rewards/VZPorOnlineWelfareCell.h"
#include "props/rewards/VZPorTotalChargeCell.h"
#include "props/rewards/VZPorTotalChargeRightCell.h"
#include "props/rewards/VZTCChildCell.h"
#include "props/rewards/VZTCMenuBtn.h"
#include "props/rewards/VZTotalChargeCell.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/VZCommonGiftView.h"
#include "props/screens/VZJHPropsButton.h"
#include "props/screens/VZPorContentGiftCell.h"
#include "props/screens/VZPorPrivilegeMenuController.h"
#include "props/screens/VZPorPrivilegeRightVc.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

using base::Value;

// One call of a page's event block. The datum is a std::any, so a test must cast it back to
// exactly std::string; a cast to another type throws.
struct Event {
    long code;
    std::any datum;
};

const Value kAccepted = {{"code", 200}, {"msg", "ok"}, {"data", Value::object()}};

// The amounts rise from 10, so the prizes of one list differ from each other: prizes(3) holds 10,
// 11 and 12. A count of 0 gives an empty array, not a missing one.
Value prizes(int count) {
    Value list = Value::array();
    for (int i = 0; i < count; ++i) list.push_back({{"name", "元宝"}, {"amount", 10 + i}, {"desc", "货币"}});
    return list;
}

// The id goes into full_id, which a claim sends back as good_id. The two flags are what the claim
// button's look and state depend on.
Value tcTier(const std::string& id, int64_t isOpen, int64_t isGet) {
    return {{"full_id", id}, {"title", "档" + id}, {"total_money", "100"}, {"is_open", isOpen}, {"is_get", isGet},
            {"items", prizes(2)}};
}

Value activity(const std::string& id, int64_t refresh, Value tiers = Value::array()) {
    // An activity given no tiers gets one claimable tier, its id being the activity's id with a 1
    // added: activity("71", 0) holds tier "711". An activity with an empty tier list therefore
    // can't be made through this builder.
    if (tiers.empty()) tiers.push_back(tcTier(id + "1", 1, 0));
    return {{"id", id}, {"title", "活动" + id}, {"content", "规则" + id}, {"total_money", "300"},
            {"refresh_time", refresh}, {"list", tiers}};
}

// The menu id serves twice, as the key of the map and as menu_id inside the data, so a page can
// look its model up by the id it is bound with. The daily gift test passes 0 for dayGiftGet, the
// others leave it at 1.
PropsPageCell::MenuModels modelsOf(const std::string& menuId, Value info, int64_t dayGiftGet = 1) {
    Value data = {{"menu_id", menuId}, {"title", "页面" + menuId}, {"rule_1", "提示"}, {"rule_2", "规则"},
                  {"day_gift_get", dayGiftGet}, {"menu_info", std::move(info)}};
    return {{menuId, PropsPageModelTable::build(menuId, data)}};
}

PropsPageCell::MenuModels activities(std::vector<Value> list) {
    Value array = Value::array();
    for (auto& a : list) array.push_back(std::move(a));
    return modelsOf("6", {{"total_money", "0"}, {"list", array}});
}

class RewardPagesTest : public testsupport::PropsWidgetTest {
protected:
    void SetUp() override {
        PropsWidgetTest::SetUp();
        watch(propsMessageOverlay());
    }

    // The default frame suits the landscape pages; tests of portrait pages pass their own of 375
    // by 525. User and event block are set before the page is returned, so a test can bind and
    // claim at once.
    template <typename Page>
    std::shared_ptr<Page> makePage(ui::Rect frame = {0, 0, 545, 367}) {
        auto page = std::make_shared<Page>();
        page->setFrame(frame);
        window_->addSubview(page);
        VZJSuperRoleModel role;
        role.role_id = "10086";
        page->setUserInfo(role);
        // The block captures the fixture, so all pages made in one test append to the same vector
        // in the order they report. A test with several pages has to clear it or count on from the
        // earlier events.
        page->setEventHandlerBlock([this](long code, const std::any& datum) { events.push_back({code, datum}); });
        return page;
    }
    // Lays the table out before asking for the cell, so that the rows of the latest bind are the
    // ones found. The result is null when there is no such cell or it is not a Row.
    template <typename Row>
    static std::shared_ptr<Row> rowOf(ui::TableView& table, long row) {
        table.layoutIfNeeded();
        return std::dynamic_pointer_cast<Row>(table.cellForRowAtIndexPath({0, row}));
    }
    // A field that is absent or not a string reads as empty, so comparing with a text also checks
    // that the form carries the value as a string.
    static std::string field(const net::Request& request, const char* name) {
        const Value form = formOf(request);
        const Value* value = base::find(form, name);
        return value && value->is_string() ? value->get<std::string>() : "";
    }
    // An attributed title takes precedence over the plain one, which lets a test compare the text
    // without knowing how a button was given it.
    static std::string textOf(const ui::Button& button) {
        const auto title = button.attributedTitle(ui::kControlStateNormal);
        return title ? title->string() : button.title(ui::kControlStateNormal);
    }
    static std::string imageOf(const ui::Button& button) {
        const auto image = button.backgroundImage(ui::kControlStateNormal);
        return image ? image->name() : "";
    }

    std::vector<Event> events;
};

// The claim button of a tier by the server's flags, on both kinds of tier.
TEST_F(RewardPagesTest, TierButtonsFollowTheServerState) {
    struct Case {
        int64_t isOpen, isGet;
        bool tappable;
        const char* title;
        const char* image;
    };
    // A tier can be tapped only when it is open and is_get is not 1. The pair 0/1 stays grey with
    // the unclaimed title, since claimed shows only on an open tier, and 1/2 is still claimable,
    // so is_get has to be compared with 1 and not just tested for being nonzero.
    const Case cases[] = {
        {1, 0, true, "领 取", PropsGiftLooks::kActiveImage},
        {1, 1, false, "已领取", PropsGiftLooks::kGreyImage},
        {0, 0, false, "领 取", PropsGiftLooks::kGreyImage},
        {0, 1, false, "领 取", PropsGiftLooks::kGreyImage},
        {1, 2, true, "领 取", PropsGiftLooks::kActiveImage},
    };
    auto row = std::make_shared<VZTCChildCell>();
    window_->addSubview(row);
    auto card = std::make_shared<VZHolidayChildCell>();
    window_->addSubview(card);
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.isOpen) + "/" + std::to_string(c.isGet);
        // The same row and card are bound again for each case, so a title, image or disabled state
        // left from the case before would show up here.
        row->binData(TCSBList::fromJson(tcTier("1", c.isOpen, c.isGet)));
        card->binData(HGProp_List::fromJson({{"id", "1"}, {"is_open", c.isOpen}, {"is_get", c.isGet}}));
        for (const ui::Button* button : {row->getBtn().get(), card->getBtn().get()}) {
            EXPECT_EQ(button->isUserInteractionEnabled(), c.tappable) << label;
            EXPECT_EQ(textOf(*button), c.title) << label;
            EXPECT_EQ(imageOf(*button), c.image) << label;
        }
    }
}

// Keeps the amounts of prizes() and changes only the names, so two lists of equal length differ in
// nothing but the name.
Value prizesNamed(int count, const std::string& name) {
    Value list = prizes(count);
    for (auto& prize : list) prize["name"] = name;
    return list;
}

// A cell that is used again must keep nothing of its earlier prizes. Each case binds a row and a
// card twice, binds a fresh pair once with the second data, and compares the strips' subview
// counts and the painted pixels.
TEST_F(RewardPagesTest, ARowBoundAgainShowsItsPrizesAsAFreshRowDoes) {
    struct Case {
        const char* name;
        int before;
        int after;
    };
    // The counts cover the ways a strip can change: the same number of buttons with new contents,
    // buttons to take away, buttons to add, and a strip that has to become empty.
    const Case cases[] = {
        {"as many prizes, other names", 3, 3},
        {"fewer prizes", 4, 2},
        {"more prizes", 2, 5},
        {"no prizes", 3, 0},
    };
    for (const Case& c : cases) {
        Value first = tcTier("1", 1, 0);
        first["items"] = prizesNamed(c.before, "元宝");
        Value second = tcTier("1", 1, 0);
        second["items"] = prizesNamed(c.after, "金币");
        const Value holidayFirst = {{"id", "1"}, {"is_open", 1}, {"is_get", 0}, {"items", first["items"]}};
        const Value holidaySecond = {{"id", "1"}, {"is_open", 1}, {"is_get", 0}, {"items", second["items"]}};

        auto row = std::make_shared<VZTCChildCell>();
        auto freshRow = std::make_shared<VZTCChildCell>();
        auto card = std::make_shared<VZHolidayChildCell>();
        auto freshCard = std::make_shared<VZHolidayChildCell>();
        for (const auto& view : std::vector<std::shared_ptr<ui::View>>{row, freshRow, card, freshCard}) {
            // All four views get the same size, because their pictures are compared pixel by
            // pixel.
            view->setFrame({0, 0, 300, 280});
            window_->addSubview(view);
        }
        row->binData(TCSBList::fromJson(first));
        card->binData(HGProp_List::fromJson(holidayFirst));
        // Taken between the two binds. The last two checks need these pictures to differ from the
        // later ones; without that, equal pictures could also mean that the prizes are not painted
        // at all.
        const auto rowBefore = testsupport::pixelsOf(*row);
        const auto cardBefore = testsupport::pixelsOf(*card);
        row->binData(TCSBList::fromJson(second));
        card->binData(HGProp_List::fromJson(holidaySecond));
        freshRow->binData(TCSBList::fromJson(second));
        freshCard->binData(HGProp_List::fromJson(holidaySecond));
        // The strips make buttons for the prizes they show, as many as fresh ones do.
        EXPECT_EQ(row->scrollView()->subviews().size(), freshRow->scrollView()->subviews().size()) << c.name;
        EXPECT_EQ(card->scrollView()->subviews().size(), freshCard->scrollView()->subviews().size()) << c.name;
        // The comparison is made inside EXPECT_TRUE, so a failure prints the case's name and not
        // two whole pictures.
        EXPECT_TRUE(testsupport::pixelsOf(*row) == testsupport::pixelsOf(*freshRow)) << c.name;
        EXPECT_TRUE(testsupport::pixelsOf(*card) == testsupport::pixelsOf(*freshCard)) << c.name;
        EXPECT_FALSE(testsupport::pixelsOf(*row) == rowBefore) << c.name;
        EXPECT_FALSE(testsupport::pixelsOf(*card) == cardBefore) << c.name;
        for (const auto& view : std::vector<std::shared_ptr<ui::View>>{row, freshRow, card, freshCard}) {
            view->removeFromSuperview();
        }
    }
}

TEST_F(RewardPagesTest, CountdownTextsShowTheLargestPartsOrTheSeconds) {
    // 90061 is 86400 + 3600 + 60 + 1, which gives one day, one hour and one minute with the odd
    // second dropped. Parts that are zero are left out, seconds appear only below a minute, and a
    // fraction is cut off, so 1.7 reads as 1. The value 1e19 is beyond a signed 64-bit integer,
    // whose largest is about 9.2e18, so it has to be capped before it can be turned into one.
    const std::pair<double, const char*> cases[] = {
        {90061, "活动结束：1天1时1分"}, {86400, "活动结束：1天"}, {3600, "活动结束：1时"},
        {61, "活动结束：1分"},          {59, "活动结束：59秒"},   {1.7, "活动结束：1秒"},
        // A reply's refresh_time can be any number: a hundred years at most.
        {1e19, "活动结束：36500天"},
    };
    for (const auto& [seconds, text] : cases) {
        const auto shown = TotalChargeLines::countdownText(seconds, 1);
        EXPECT_EQ(shown.string(), text) << seconds;
        // The caption with its colon takes indexes 0 to 4. Index 6 is thus the second character of
        // the value, which has the amount's colour, while index 0 has the caption's.
        EXPECT_EQ(shown.attributesAt(6).foregroundColor, PropsGiftLooks::moneyAmount()) << seconds;
        EXPECT_EQ(shown.attributesAt(0).foregroundColor, PropsGiftLooks::moneyText()) << seconds;
    }
}

TEST_F(RewardPagesTest, TotalChargeTabsCountDownAndEndWithAReload) {
    auto page = makePage<VZTotalChargeCell>();
    // One activity with three seconds left, one with none and one below zero. They fill tabs 0 to
    // 2, and the fourth tab has to stay hidden.
    page->binDataWithEvent("6", activities({activity("61", 3), activity("62", 0), activity("63", -5)}), 0);
    drain();
    const auto& tabs = page->menuArray();
    EXPECT_FALSE(tabs[2]->isHidden());
    EXPECT_TRUE(tabs[3]->isHidden());
    EXPECT_TRUE(tabs[0]->isSelected());
    EXPECT_EQ(page->ruleLabel()->text(), "规则61");
    EXPECT_EQ(page->lines()->moneyLabel()->attributedText()->string(), "累计充值：300元");
    EXPECT_EQ(page->lines()->countLabel()->attributedText()->string(), "活动结束：3秒");
    EXPECT_FALSE(page->lines()->countBg()->isHidden());
    // Tabs without time left hide the line, 0 and below alike.
    for (size_t tab : {1u, 2u}) {
        testsupport::tap(tabs[tab]);
        EXPECT_TRUE(page->lines()->countBg()->isHidden()) << tab;
        EXPECT_TRUE(tabs[tab]->isSelected());
        EXPECT_FALSE(tabs[0]->isSelected());
    }
    // A key is the menu id, a dash, the activity's id and its title. Only an activity with time
    // left gets a timer, so "62" has no entry.
    EXPECT_EQ(VZJHCountdown::shareInstance().timerDictionary().count("6-61活动61"), 1u);
    EXPECT_EQ(VZJHCountdown::shareInstance().timerDictionary().count("6-62活动62"), 0u);
    // A bind again with the same data keeps the countdown where it is.
    advance(1);
    // The model still says three seconds although one has passed. A countdown started afresh by
    // this bind would read 2 after the next second; one that runs on reads 1, as checked below.
    page->binDataWithEvent("6", {{"6", page->tcmodel()}}, 0);
    // The loop above tapped tab 2 last, where the line is hidden, so the counting activity is
    // chosen again before its text is read.
    testsupport::tap(tabs[0]);
    advance(1);
    EXPECT_EQ(page->lines()->countLabel()->attributedText()->string(), "活动结束：1秒");
    EXPECT_TRUE(events.empty());
    advance(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventReload);
    // The reload at the end of a countdown carries the activity's id, whereas the reload after a
    // claim carries the menu id.
    EXPECT_EQ(std::any_cast<std::string>(events[0].datum), "61");
}

// The screen ends a menu's countdowns by the menu id it loaded: a model without its
// menu_id still counts down under the page's own menu id, in both orientations, so
// that leaving the menu ends them and they ask for no reload of a menu left.
TEST_F(RewardPagesTest, TotalChargeCountdownsAreKeyedByThePagesOwnMenuId) {
    PropsPageCell::MenuModels models = activities({activity("61", 3), activity("62", 5)});
    // The map entry "6" stays, so the page still finds the model; only the id inside it is gone. A
    // key built from the model's own field would lose its "6-" prefix, and the cancelling below
    // would miss it.
    models["6"]->menu_id.reset();
    const auto keys = [] {
        std::vector<std::string> running;
        for (const auto& entry : VZJHCountdown::shareInstance().timerDictionary()) running.push_back(entry.first);
        return running;
    };
    // Cancels what starts with "6-"; rfind with position 0 matches only at the beginning of the
    // key. keys() returns a copy, so cancelling a timer doesn't disturb the loop that goes through
    // them.
    const auto leaveTheMenu = [&] {
        for (const std::string& key : keys()) {
            if (key.rfind("6-", 0) == 0) VZJHCountdown::shareInstance().cancelTimer(key);
        }
    };
    auto landscape = makePage<VZTotalChargeCell>();
    landscape->binDataWithEvent("6", models, 0);
    drain();
    EXPECT_EQ(keys(), (std::vector<std::string>{"6-61活动61", "6-62活动62"}));
    leaveTheMenu();
    auto portrait = makePage<VZPorTotalChargeCell>({0, 0, 375, 525});
    portrait->binDataWithEvent("6", models, 0);
    drain();
    // The portrait page puts the title before the id and the landscape page the id before the
    // title. Both begin with the menu id and a dash, which is all that cancelling by menu relies
    // on.
    EXPECT_EQ(keys(), (std::vector<std::string>{"6-活动6161", "6-活动6262"}));
    leaveTheMenu();
    // Ten seconds is longer than both countdowns, 3 and 5, so a timer that was not cancelled would
    // have asked for its reload by now.
    advance(10);
    EXPECT_TRUE(events.empty()) << "no reload of the menu left";
    EXPECT_TRUE(keys().empty());
}

// After a reload with fewer activities, the page, its sub-menu, its pane and the
// claims all take the first activity.
TEST_F(RewardPagesTest, ASelectionPastTheListFallsBackToTheFirstActivity) {
    // No activity has time left, so no countdown adds a reload and the events counted below come
    // from the claims alone.
    const auto four = activities({activity("61", 0), activity("62", 0), activity("63", 0), activity("64", 0)});
    const auto two = activities({activity("71", 0), activity("72", 0)});
    answerPaths({{"/getprop/cumulative", kAccepted}});

    auto landscape = makePage<VZTotalChargeCell>();
    landscape->binDataWithEvent("6", four, 0);
    testsupport::tap(landscape->menuArray()[3]);
    EXPECT_EQ(landscape->tiers()->activityId(), "64");
    // The fourth tab is still selected while the new list has only two entries, so index 3 would
    // lie past its end.
    landscape->binDataWithEvent("6", two, 0);
    drain();
    EXPECT_TRUE(landscape->menuArray()[0]->isSelected());
    EXPECT_FALSE(landscape->menuArray()[3]->isSelected());
    EXPECT_EQ(landscape->ruleLabel()->text(), "规则71");
    ASSERT_EQ(landscape->tiers()->listArray().size(), 1u);
    // The tier carries the title of its activity, so this shows that the pane's rows were replaced
    // and not only the tabs.
    EXPECT_EQ(landscape->tiers()->listArray()[0].sendertitle, "活动71");
    testsupport::tap(rowOf<VZTCChildCell>(*landscape->tiers()->tableView(), 0)->getBtn());
    drain();
    auto claims = requestsTo("/getprop/cumulative");
    ASSERT_EQ(claims.size(), 1u);
    // For a total charge claim, remarks is the activity's id and good_id the tier's. Both have to
    // come from the new list: 71 and its tier 711.
    EXPECT_EQ(field(claims[0], "remarks"), "71");
    EXPECT_EQ(field(claims[0], "good_id"), "711");
    EXPECT_EQ(field(claims[0], "menu_id"), "6");
    landscape->removeFromSuperview();

    turnToPortrait();
    auto portrait = makePage<VZPorTotalChargeCell>({0, 0, 375, 525});
    portrait->binDataWithEvent("6", four, 3);
    drain();
    EXPECT_EQ(portrait->listModel()->ID, "64");
    // Row 3 is asked for again, as a screen that remembers the last choice would do, though the
    // new list ends at row 1.
    portrait->binDataWithEvent("6", two, 3);
    drain();
    EXPECT_EQ(portrait->listModel()->ID, "71");
    EXPECT_EQ(portrait->currentindex(), 0);
    // The page, its sub-menu and its right pane each have an index of their own. All three must
    // return to 0, or the marked activity and the one being claimed from could differ.
    EXPECT_EQ(portrait->propsMenuVC()->selectedIndexPath()->row, 0);
    EXPECT_EQ(portrait->rightDataVC()->currentindex(), 0);
    auto tierCell = rowOf<VZPorTotalChargeRightCell>(*portrait->rightDataVC()->tableView(), 0);
    ASSERT_TRUE(tierCell);
    EXPECT_EQ(tierCell->listobj()->ID, "71");
    testsupport::tap(rowOf<VZTCChildCell>(*tierCell->tiers()->tableView(), 0)->getBtn());
    drain();
    claims = requestsTo("/getprop/cumulative");
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(field(claims[1], "remarks"), "71");
    // The first event is from the landscape page's claim and the second from the portrait page's;
    // both share the fixture's vector.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(events[1].datum), "6");

    // A row chosen in the sub-menu shows its activity and is reported.
    std::vector<long> chosen;
    portrait->setSelectBlock([&chosen](long row) { chosen.push_back(row); });
    portrait->selectRow(1);
    EXPECT_EQ(portrait->listModel()->ID, "72");
    EXPECT_EQ(chosen, std::vector<long>{1});
}

// One tap, one request until its reply; every reply tells the player how the claim
// ended and reloads the menu. A refusal or a lost request leaves the claim button
// usable: the next tap sends again. Every reward page claims this way.
TEST_F(RewardPagesTest, AClaimSendsOneRequestUntilItsReply) {
    // Ties a claim path to a function that builds the matching page and returns its claim button.
    // The page itself comes out through the reference, so that the test can take it off the window
    // after each run.
    struct Page {
        const char* path;
        std::function<std::shared_ptr<ui::Button>(std::shared_ptr<ui::View>& page)> open;
    };
    const Page pages[] = {
        {"/getprop/cumulative",
         [this](std::shared_ptr<ui::View>& opened) {
             auto page = makePage<VZTotalChargeCell>();
             page->binDataWithEvent("6", activities({activity("61", 0)}), 0);
             opened = page;
             return rowOf<VZTCChildCell>(*page->tiers()->tableView(), 0)->getBtn();
         }},
        {"/getprop/online",
         [this](std::shared_ptr<ui::View>& opened) {
             // In an online rule items is a single object, while the tiers of the other two pages
             // hold an array of prizes.
             const Value rule = {{"is_open", 1}, {"is_get", 0}, {"items", {{"name", "金币"}}}};
             const Value row = {{"tid", "801"}, {"online_times", "30"}, {"pay_rules", Value::array({rule})}};
             auto page = makePage<VZOnlineWelfareCell>();
             page->binDataWithEvent("8",
                                    modelsOf("8", {{"horizontal_title", Value::array({{{"id", "c"}, {"title", "档"}}})},
                                                   {"list", Value::array({row})}}),
                                    0);
             opened = page;
             return rowOf<OnlineWelfareRow>(*page->grid()->tableView(), 0)->getBtn();
         }},
        {"/getprop/holiday",
         [this](std::shared_ptr<ui::View>& opened) {
             const Value tier = {{"id", "1001"}, {"title", "冬至礼包"}, {"total_money", "688"},
                                 {"is_open", 1},   {"is_get", 0},         {"items", prizes(1)}};
             auto page = makePage<VZHolidayWelfareCell>();
             page->binDataWithEvent(
                 "10", modelsOf("10", {{"list", {{"id", "100"}, {"title", "元旦"}, {"prop_list", Value::array({tier})}}}}),
                 0);
             opened = page;
             // The collection view is laid out before its first card is asked for. If there is no
             // card, the null returned stops the test at the assertion on the button.
             page->board()->collectionView()->layoutIfNeeded();
             auto card = std::dynamic_pointer_cast<VZHolidayChildCell>(
                 page->board()->collectionView()->cellForItemAtIndexPath({0, 0}));
             return card ? card->getBtn() : nullptr;
         }},
    };
    enum class Reply { Accepted, Refused, Lost };
    for (const Page& p : pages) {
        // Each page goes through all three outcomes, nine runs in total, each with a new page and
        // button.
        for (const Reply reply : {Reply::Accepted, Reply::Refused, Reply::Lost}) {
            const std::string label = std::string(p.path) + " " + std::to_string(static_cast<int>(reply));
            events.clear();
            // The overlay is shared by all runs and watched again for each, so the check below can
            // expect exactly one message.
            watch(propsMessageOverlay());
            std::shared_ptr<ui::View> page;
            const auto button = p.open(page);
            ASSERT_TRUE(button) << label;
            // The fixture keeps the requests of earlier runs, so the checks count from here and
            // not from zero.
            const size_t before = requestsTo(p.path).size();
            testsupport::tap(button);
            // The second tap comes while the first claim has no reply, so it must not send
            // anything; the count after draining is one more, not two.
            testsupport::tap(button);
            drain();
            EXPECT_EQ(requestsTo(p.path).size(), before + 1) << label;
            switch (reply) {
                case Reply::Accepted:
                    EXPECT_TRUE(loader().respondJson(kAccepted));
                    break;
                case Reply::Refused:
                    EXPECT_TRUE(loader().respondJson({{"code", 400}, {"msg", "条件未达成"}}));
                    break;
                case Reply::Lost:
                    EXPECT_TRUE(loader().fail(net::UrlError::kNotConnectedToInternet));
                    break;
            }
            drain();
            // A failed claim reloads too: the server may have granted it all the same.
            EXPECT_EQ(events.size(), 1u) << label;
            // A refusal shows the msg of the reply itself, and a lost request the text for having
            // no connection. Success has a wording of its own, as the accepted reply's msg is just
            // "ok".
            const char* told = reply == Reply::Accepted ? "领取成功"
                               : reply == Reply::Refused ? "条件未达成"
                                                         : "互联网连接似乎是离线！";
            EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{told}) << label;
            EXPECT_TRUE(button->isUserInteractionEnabled()) << label;
            testsupport::tap(button);
            drain();
            EXPECT_EQ(requestsTo(p.path).size(), before + 2) << label << ": a tap after the reply sends again";
            // The repeated claim is answered as well, so that no request is left waiting when the
            // next run begins.
            EXPECT_TRUE(loader().respondJson(kAccepted));
            drain();
            page->removeFromSuperview();
        }
    }
}

// The portrait reward pages show rule_1 in the bottom tip where the base cell puts
// it; only other pages raise it by two points.
TEST_F(RewardPagesTest, PortraitBottomTipsStayAtTheBaseCellsPlace) {
    // The expected place is the base cell's design frame put through the portrait scale, so the
    // check doesn't depend on one screen size.
    const ui::Rect base = ui::DesignScale::P({22, 484, 320, 22});
    const ui::Rect frame{0, 0, 375, 525};
    std::vector<std::shared_ptr<VZPorContentGiftCell>> pages;
    auto total = makePage<VZPorTotalChargeCell>(frame);
    total->binDataWithEvent("6", activities({activity("61", 0)}), 0);
    pages.push_back(total);
    auto online = makePage<VZPorOnlineWelfareCell>(frame);
    online->binDataWithEvent("8", modelsOf("8", {{"list", Value::array()}}), 0);
    pages.push_back(online);
    auto holiday = makePage<VZPorHolidayWelfareCell>(frame);
    holiday->binDataWithEvent("10", modelsOf("10", {{"list", {{"id", "100"}, {"prop_list", Value::array()}}}}), 0);
    pages.push_back(holiday);
    for (const auto& page : pages) {
        ASSERT_TRUE(page->bottomTipLabel()->attributedText());
        // modelsOf puts different texts into rule_1 and rule_2, so this also fails if the tip took
        // the other rule.
        EXPECT_EQ(page->bottomTipLabel()->attributedText()->string(), "提示");
        EXPECT_TRUE(near(page->bottomTipLabel()->frame(), base)) << page->bottomTipLabel()->frame().y();
    }
}

TEST_F(RewardPagesTest, AnEmptyOrForeignBindShowsTheNoticeOrNothing) {
    auto page = makePage<VZTotalChargeCell>();
    // The models hold only menu "6" while the page is bound as "8". It finds nothing under that id
    // and has to stay without a model.
    page->binDataWithEvent("8", activities({activity("61", 0)}), 0);
    EXPECT_FALSE(page->tcmodel());
    // Here the menu is found but has no activities, so the notice appears and the tabs, the tiers
    // and the money line are hidden.
    page->binDataWithEvent("6", activities({}), 0);
    EXPECT_FALSE(page->nosetLabel()->isHidden());
    EXPECT_TRUE(page->scrollView()->isHidden());
    EXPECT_TRUE(page->tiers()->tableView()->isHidden());
    EXPECT_TRUE(page->lines()->moneyBg()->isHidden());
}

TEST_F(RewardPagesTest, TierRowTitlesAndStripsByOrientation) {
    auto row = std::make_shared<VZTCChildCell>();
    window_->addSubview(row);
    TCSBList tier = TCSBList::fromJson({{"title", "B"}, {"total_money", "100"}, {"items", prizes(7)}});
    tier.sendertitle = "A";
    row->binData(tier);
    EXPECT_EQ(row->titleLabel()->text(), "A B");
    // Each prize takes 56 design units of width, so seven make 392. The portrait strip has the
    // same 392 units, only scaled by P and not by L.
    EXPECT_DOUBLE_EQ(row->scrollView()->contentSize().width, ui::DesignScale::L(56 * 7));
    turnToPortrait();
    // The same row is bound again after the turn, so its title and widths have to follow the
    // orientation at the time of the bind and not that of its creation.
    row->binData(tier);
    EXPECT_EQ(row->titleLabel()->text(), "A 100元");
    EXPECT_DOUBLE_EQ(row->scrollView()->contentSize().width, ui::DesignScale::P(392));
    // The list is absent here, not empty, and still has to clear the seven buttons and the content
    // width of the bind before.
    tier.items.reset();
    row->binData(tier);
    EXPECT_TRUE(row->scrollView()->subviews().empty());
    EXPECT_DOUBLE_EQ(row->scrollView()->contentSize().width, 0);
}

// Online-time rows: slots, masks and the one-key button from the row's rules.
TEST_F(RewardPagesTest, OnlineRowsShowTheirRulesItemsMasksAndButton) {
    // With item set to false the items key is left out altogether, which makes a rule without a
    // prize to show.
    auto rule = [](int64_t open, int64_t get, bool item = true) {
        Value r = Value::object();
        r["is_open"] = open;
        r["is_get"] = get;
        if (item) r["items"] = prizes(1)[0];
        return r;
    };
    // slots counts the slots shown from the first one on, and masks has one entry for each of
    // them, so it may only be read below slots.
    struct Case {
        const char* name;
        std::vector<Value> rules;
        size_t slots;
        std::vector<bool> masks;
        bool active;
    };
    // Rules without an item are passed over: they take no slot and don't light the button, and the
    // mask of the next rule stays its own. A mask follows is_get even when the rule is not open.
    // The button needs a rule with an item that is open and unclaimed, and it may lie beyond the
    // five shown: in the case of seven, the sixth rule makes the button active though no visible
    // slot tells why.
    const Case cases[] = {
        {"five open, two claimed", {rule(1, 1), rule(1, 0), rule(1, 1), rule(1, 0), rule(1, 0)}, 5,
         {true, false, true, false, false}, true},
        {"open ones all claimed", {rule(1, 1), rule(0, 0), rule(1, 1)}, 3, {true, false, true}, false},
        {"none open", {rule(0, 0), rule(0, 0)}, 2, {false, false}, false},
        {"seven, the sixth open", {rule(0, 0), rule(0, 0), rule(0, 0), rule(0, 0), rule(0, 0), rule(1, 0), rule(0, 0)},
         5, {false, false, false, false, false}, true},
        {"claimed but not open", {rule(0, 1)}, 1, {true}, false},
        {"no item first: the mask follows the item's own rule", {rule(1, 1, false), rule(1, 0)}, 1, {false}, true},
        {"open only without an item", {rule(1, 0, false)}, 0, {}, false},
        {"no rules", {}, 0, {}, false},
    };
    for (bool landscape : {true, false}) {
        std::shared_ptr<OnlineWelfareRow> row;
        if (landscape) {
            row = std::make_shared<VZOWChildCell>();
        } else {
            row = std::make_shared<VZPorOWChildCell>();
        }
        window_->addSubview(row);
        // One row takes all cases in turn, with 5, 3, 2 and then 5 slots again, so hidden slots
        // have to come back as well as go.
        for (const Case& c : cases) {
            Value rules = Value::array();
            for (const Value& r : c.rules) rules.push_back(r);
            row->binData(OTMenu_InfoList::fromJson({{"tid", "801"}, {"online_times", "30"}, {"pay_rules", rules}}));
            // The row prints its online_times as it stands, 30 as 30 minutes, unlike the header
            // above the grid, which divides seconds by 60.
            EXPECT_EQ(row->titleLabel()->attributedText()->string(), "累计在线\n30分钟");
            for (size_t k = 0; k < OnlineWelfareRow::kSlots; ++k) {
                EXPECT_EQ(row->listArray()[k]->isHidden(), k >= c.slots) << c.name << " slot " << k;
                EXPECT_EQ(row->marginArray()[k]->isHidden(), k >= c.slots) << c.name << " slot " << k;
                if (k < c.slots) {
                    EXPECT_EQ(row->listArray()[k]->maskingIcon()->isHidden(), !c.masks[k]) << c.name << " slot " << k;
                }
            }
            EXPECT_EQ(row->getBtn()->isUserInteractionEnabled(), c.active) << c.name;
            EXPECT_EQ(imageOf(*row->getBtn()), c.active ? (landscape ? "VADUVIVO.bundle/gifts/time_btn_normal"
                                                                     : "VADUVIVO.bundle/portrait/online_btn_normal")
                                                        : (landscape ? "VADUVIVO.bundle/gifts/time_btn_disabled"
                                                                     : "VADUVIVO.bundle/portrait/online_btn_disabled"))
                << c.name;
        }
    }
}

TEST_F(RewardPagesTest, OnlinePageTakesEachReloadsColumnsAndRowsAndClaimsARow) {
    // The text holds seconds and is cut to whole minutes, so 119 gives 1. A missing value or one
    // that is not a number gives 0 and no error.
    EXPECT_EQ(OnlineWelfareGrid::minutesText("59"), "0");
    EXPECT_EQ(OnlineWelfareGrid::minutesText("60"), "1");
    EXPECT_EQ(OnlineWelfareGrid::minutesText("119"), "1");
    EXPECT_EQ(OnlineWelfareGrid::minutesText("3600"), "60");
    EXPECT_EQ(OnlineWelfareGrid::minutesText(std::nullopt), "0");
    EXPECT_EQ(OnlineWelfareGrid::minutesText("abc"), "0");

    // Makes the given number of level titles and of rows. Row ids start at 801, so the id in a
    // claim tells which row was tapped: row 1 is 802.
    auto grid = [](int columns, int rows) {
        Value titles = Value::array(), list = Value::array();
        for (int c = 0; c < columns; ++c) titles.push_back({{"id", "c"}, {"title", "档" + std::to_string(c)}});
        for (int r = 0; r < rows; ++r) {
            list.push_back({{"tid", std::to_string(801 + r)},
                            {"online_times", "30"},
                            {"pay_rules", Value::array({{{"is_open", 1}, {"is_get", 0}, {"items", {{"name", "金币"}}}}})}});
        }
        return modelsOf("8", {{"total_money", "128"}, {"online_times", "3600"}, {"horizontal_title", titles},
                              {"list", list}});
    };
    answerPaths({{"/getprop/online", kAccepted}});
    auto page = makePage<VZOnlineWelfareCell>();
    page->binDataWithEvent("8", grid(7, 3), 0);
    // A reference to the page's own columns, so the checks after each later bind see their current
    // state.
    const auto& columns = page->grid()->menuArray();
    for (size_t k = 0; k < columns.size(); ++k) EXPECT_FALSE(columns[k]->isHidden()) << k;
    EXPECT_EQ(columns[4]->menuLabel()->text(), "档4");
    EXPECT_EQ(page->grid()->moneyLabel()->attributedText()->string(), "累计充值：128元");
    EXPECT_EQ(page->grid()->countLabel()->attributedText()->string(), "累计在线：60分钟");
    EXPECT_EQ(page->grid()->listArray().size(), 3u);
    // Fewer titles and rows than before: the columns past the third have to be hidden and the
    // third row has to go.
    page->binDataWithEvent("8", grid(3, 2), 0);
    EXPECT_FALSE(columns[2]->isHidden());
    EXPECT_TRUE(columns[3]->isHidden());
    EXPECT_EQ(page->grid()->listArray().size(), 2u);
    // Without level titles the grid is empty: nothing of the old rows stays claimable.
    page->binDataWithEvent("8", grid(0, 2), 0);
    EXPECT_TRUE(columns[0]->isHidden());
    EXPECT_TRUE(page->grid()->listArray().empty());
    EXPECT_EQ(page->grid()->tableView()->numberOfRowsInSection(0), 0);
    // With rows in the reply but no titles, the totals above the grid stay visible. Only the empty
    // list at the end of this test hides the header and shows the notice.
    EXPECT_FALSE(page->grid()->moneyLabel()->isHidden());

    page->binDataWithEvent("8", grid(2, 2), 0);
    testsupport::tap(rowOf<OnlineWelfareRow>(*page->grid()->tableView(), 1)->getBtn());
    drain();
    const auto claims = requestsTo("/getprop/online");
    ASSERT_EQ(claims.size(), 1u);
    // An online claim has no separate activity, so good_id and remarks both carry the row's tid.
    EXPECT_EQ(field(claims[0], "good_id"), "802");
    EXPECT_EQ(field(claims[0], "remarks"), "802");
    EXPECT_EQ(field(claims[0], "menu_id"), "8");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventReload);
    EXPECT_EQ(std::any_cast<std::string>(events[0].datum), "8");

    page->binDataWithEvent("8", modelsOf("8", {{"list", Value::array()}}), 0);
    EXPECT_FALSE(page->nosetLabel()->isHidden());
    EXPECT_TRUE(page->grid()->header()->isHidden());
    EXPECT_TRUE(page->grid()->tableView()->isHidden());
}

TEST_F(RewardPagesTest, VerticalTitlesBreakAfterEveryCharacter) {
    // The break stands between characters only, so one character or none stays as it is. An emoji
    // such as 😀 takes four bytes in UTF-8 and two units in UTF-16 and must not be split, which a
    // break after each byte or unit would do.
    const std::pair<std::string, std::string> cases[] = {
        {"冬至礼包", "冬\n至\n礼\n包"}, {"冬", "冬"}, {"", ""}, {"A😀b", "A\n😀\nb"}, {"😀😀", "😀\n😀"},
    };
    for (const auto& [title, vertical] : cases) EXPECT_EQ(VZHolidayChildCell::setVerticalText(title), vertical) << title;
}

TEST_F(RewardPagesTest, HolidayCardsAndTheirClaim) {
    // Makes one tier for each count given, with that many prizes and ids from 1001 on. For this
    // menu, list is a single object with the tiers in prop_list, not an array of activities.
    auto tiers = [](std::vector<int> itemCounts) {
        Value list = Value::array();
        for (size_t t = 0; t < itemCounts.size(); ++t) {
            list.push_back({{"id", std::to_string(1001 + t)}, {"title", "冬至礼包"}, {"total_money", "688"},
                            {"is_open", 1}, {"is_get", 0}, {"items", prizes(itemCounts[t])}});
        }
        return modelsOf("10", {{"list", {{"id", "100"}, {"title", "元旦快乐"}, {"contents", "好礼"},
                                         {"start_time", "2024.02.09"}, {"end_time", "2024.02.17"},
                                         {"prop_list", list}}}});
    };
    answerPaths({{"/getprop/holiday", kAccepted}});
    auto page = makePage<VZHolidayWelfareCell>();
    page->binDataWithEvent("10", tiers({3, 2, 0}), 0);
    const auto& board = *page->board();
    EXPECT_EQ(board.timeLabel()->text(), "活动时间 2024.02.09-2024.02.17");
    EXPECT_EQ(board.themeLabel()->text(), "元旦快乐");
    EXPECT_EQ(page->holidayLabel()->attributedText()->string(), "页面10");
    EXPECT_TRUE(page->holidayLabel()->attributedText()->attributesAt(0).foregroundPattern.has_value());
    EXPECT_EQ(page->holidayLabel()->attributedText()->attributesAt(0).font->pointSize(), 20);
    EXPECT_TRUE(page->nosetLabel()->isHidden());
    board.collectionView()->layoutIfNeeded();
    // The heights fit count / 2 + 1 lines of 70 units in whole-number division: 3 and 2 prizes
    // both give two lines, 140, and no prizes still give one, 70.
    const double heights[] = {140, 140, 70};
    for (long t = 0; t < 3; ++t) {
        auto card = std::dynamic_pointer_cast<VZHolidayChildCell>(board.collectionView()->cellForItemAtIndexPath({0, t}));
        ASSERT_TRUE(card) << t;
        EXPECT_DOUBLE_EQ(card->scrollView()->contentSize().height, ui::DesignScale::L(heights[t])) << t;
        EXPECT_EQ(card->ruleLabel()->text(), "累计充值688元");
        EXPECT_EQ(card->titleLabel()->text(), "冬\n至\n礼\n包");
    }
    auto second = std::dynamic_pointer_cast<VZHolidayChildCell>(board.collectionView()->cellForItemAtIndexPath({0, 1}));
    testsupport::tap(second->getBtn());
    drain();
    const auto claims = requestsTo("/getprop/holiday");
    ASSERT_EQ(claims.size(), 1u);
    // The roles are the reverse of a total charge claim: good_id is the holiday's id and remarks
    // the tier's, here 1002 for the second card.
    EXPECT_EQ(field(claims[0], "good_id"), "100");
    EXPECT_EQ(field(claims[0], "remarks"), "1002");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(events[0].datum), "10");

    // The holiday is still there but has no tiers. That is enough for the notice, and title,
    // contents and top background are hidden while the right background stays.
    page->binDataWithEvent("10", tiers({}), 0);
    EXPECT_FALSE(page->nosetLabel()->isHidden());
    EXPECT_TRUE(board.themeLabel()->isHidden());
    EXPECT_TRUE(board.contentBg()->isHidden());
    EXPECT_TRUE(page->topBg()->isHidden());
    EXPECT_FALSE(board.rightBg()->isHidden());
    // The models hold menu "10" only, so binding as "8" changes nothing: the notice of the bind
    // before stays, though these models do have a tier.
    page->binDataWithEvent("8", tiers({1}), 0);
    EXPECT_TRUE(page->nosetLabel()->isHidden() == false);
}

// The daily gift of every reward page: granted items reload the menu; an accepted
// answer without items does nothing; a refusal is told and reloads the menu.
TEST_F(RewardPagesTest, TheDailyGiftReloadsOnlyWhenItemsAreGranted) {
    struct Case {
        Value reply;
        bool granted;
        bool reloads;
    };
    // Granted means that the list in the reply has items, not just that the code is 200. The
    // pop-up follows the items, while a refusal brings a reload without a pop-up.
    const Case cases[] = {
        {{{"code", 200}, {"data", {{"list", prizes(2)}}}}, true, true},
        {{{"code", 200}, {"data", {{"list", Value::array()}}}}, false, false},
        {{{"code", 400}, {"msg", "今日已领取"}}, false, true},
    };
    for (const auto& [reply, granted, reloads] : cases) {
        answerPaths({{"/getprop/daymenu", reply}});
        std::vector<std::shared_ptr<PropsPageCell>> pages = {makePage<VZTotalChargeCell>(), makePage<VZOnlineWelfareCell>(),
                                                             makePage<VZHolidayWelfareCell>()};
        // The pages are bound with day_gift_get 0 and without contents, so the daily gift is tried
        // on pages that show no activity of their own.
        pages[0]->binDataWithEvent("6", modelsOf("6", {{"list", Value::array()}}, 0), 0);
        pages[1]->binDataWithEvent("8", modelsOf("8", {{"list", Value::array()}}, 0), 0);
        pages[2]->binDataWithEvent("10", modelsOf("10", {{"list", Value::object()}}, 0), 0);
        drain();
        for (const auto& page : pages) {
            // The three pages report into the same vector, so it is emptied before each click to
            // count one page's events alone.
            events.clear();
            page->dayGiftImageClick();
            drain();
            EXPECT_EQ(events.size(), reloads ? 1u : 0u);
            const auto popUps = onWindow<VZCommonGiftView>();
            EXPECT_EQ(popUps.size(), granted ? 1u : 0u);
            // Pop-ups are counted over the whole window, so one left open would be counted again
            // for the next page.
            for (const auto& popUp : popUps) popUp->dissmiss();
            drain();
            page->removeFromSuperview();
        }
    }
}

}  // namespace
