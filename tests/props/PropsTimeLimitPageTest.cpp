/*
 * Drives the page of time-limited packs through its table rows, the chooser for optional gifts,
 * the purchase event and the countdown. Binding a menu fills the rows; a tap on a slot opens a
 * chooser on the window, and the option tapped there goes into that slot of the pack. What the
 * page asks of its screen arrives as events, which the tests read after a buy or at the end of a
 * countdown. Slot layout and remarks are also checked on the row class alone, without a page.
 * Countdowns live in a shared instance under a key that starts with the menu id.
 */
#include "props/gifts/VZLimiltTimeGiftCell.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHCountdown.h"
#include "props/gifts/PropsTimeLimitList.h"
#include "props/gifts/VZJHOptionalGiftView.h"
#include "props/gifts/VZPorLimiltTimeGiftCell.h"
#include "props/gifts/VZTimeLimitChildCell.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZJHFixButton.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

// The type inside datum depends on the code: a buy carries a base::Value with the order and a
// reload carries the menu id as a std::string, so an any_cast has to match the code.
struct Event {
    long code;
    std::any datum;
};

// The id and the name are the same text, counted from 0: gifts("o", 3) gives o0, o1 and o2. A
// count of 0 gives an empty array, not a missing one.
base::Value gifts(const std::string& prefix, int count) {
    base::Value list = base::Value::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"mid", prefix + std::to_string(i)}, {"name", prefix + std::to_string(i)}, {"amount", 1},
                        {"desc", "道具"}});
    }
    return list;
}

// With allFixed at 0 the optional gifts are all part of the pack and optionalNum is ignored; with
// 1 the player picks optionalNum of them.
base::Value pack(const std::string& id, int fixed, int optional, int64_t allFixed, int64_t optionalNum,
                 int64_t isBuy = 0) {
    return {{"good_id", id},           {"gift_name", "礼包" + id}, {"gift_money", "30"},
            {"is_buy", isBuy},         {"optional_num", optionalNum}, {"is_all_fixed", allFixed},
            {"fixed_gift", gifts("f", fixed)}, {"optional_gift", gifts("o", optional)}};
}

class PropsTimeLimitPageTest : public testsupport::PropsWidgetTest {
protected:
    // Goes through fromJson, as a reply would, and files the model under menu 2. The refresh time
    // is a text in seconds.
    static PropsPageCell::MenuModels modelsOf(std::vector<base::Value> list, const std::string& refresh = "86400") {
        base::Value array = base::Value::array();
        for (auto& p : list) array.push_back(std::move(p));
        return {{"2", std::make_shared<VZTimeLimitGiftModel>(VZTimeLimitGiftModel::fromJson(
                          {{"menu_id", "2"}, {"title", "限时礼包"}, {"rule_1", "每日领取"}, {"rule_2", "规则"},
                           {"menu_info", {{"refresh_time", refresh}, {"list", array}}}}))}};
    }
    // Leaves pages made earlier on the window, so a test that makes several takes them off itself.
    // They all report into the same events list.
    std::shared_ptr<VZLimiltTimeGiftCell> makePage() {
        auto page = std::make_shared<VZLimiltTimeGiftCell>();
        page->setFrame({0, 0, 545, 367});
        window_->addSubview(page);
        page->setEventHandlerBlock([this](long code, const std::any& datum) { events.push_back({code, datum}); });
        return page;
    }
    // Lays the table out first, because a row has no cell before that. Ask again after a choice or
    // a new binding, so that the checks read the row the table shows now.
    static std::shared_ptr<VZTimeLimitChildCell> rowAt(VZLimiltTimeGiftCell& page, long row) {
        page.list()->tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<VZTimeLimitChildCell>(
            page.list()->tableView()->cellForRowAtIndexPath({0, row}));
    }
    // Buttons come in slot order, the fixed gifts first and the slots to pick after them, so with
    // two fixed gifts index 2 is the first pick.
    static std::vector<std::shared_ptr<VZJHFixButton>> slotsOf(VZTimeLimitChildCell& row) {
        return row.fixView()->subviewsOfType<VZJHFixButton>();
    }
    // Null when no chooser is open, which the tests use to see that one has closed.
    std::shared_ptr<VZJHOptionalGiftView> chooser() {
        auto shown = onWindow<VZJHOptionalGiftView>();
        return shown.empty() ? nullptr : shown[0];
    }
    static std::vector<std::string> namesIn(VZJHOptionalGiftView& view) {
        std::vector<std::string> names;
        for (const auto& gift : view.giftArray()) names.push_back(gift.name.value_or(""));
        return names;
    }

    std::vector<Event> events;
};

TEST(VZTimeLimitChildCellTest, SlotsOfAPack) {
    struct Case {
        const char* name;
        base::Value pack;
        std::vector<int64_t> states;  // 0: no gift
        std::vector<int> tags;
    };
    base::Value chosen = pack("p", 1, 3, 1, 2);
    // State 1 marks a gift that is part of the pack and 3 a slot still to be picked. Slots to pick
    // are tagged from 100 upwards, the others 0. Two million picks with three options give just
    // three such slots, which keeps a wild number from making two million buttons.
    const Case cases[] = {
        {"picking, nothing chosen", pack("p", 2, 3, 1, 2), {1, 1, 3, 3}, {0, 0, 100, 101}},
        {"all included", pack("p", 2, 3, 0, 2), {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}},
        {"no fixed gifts", pack("p", 0, 3, 1, 1), {3}, {100}},
        // A pack offers no more picks than options: each pick is a slot and a button.
        {"more to pick than offered", pack("p", 0, 1, 1, 2), {3}, {100}},
        {"two million to pick", pack("p", 1, 3, 1, 2000000), {1, 3, 3, 3}, {0, 100, 101, 102}},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> states;
        std::vector<int> tags;
        for (const auto& slot : VZTimeLimitChildCell::slotsOf(TLList::fromJson(c.pack))) {
            states.push_back(slot.gift ? slot.gift->state : 0);
            tags.push_back(slot.tag);
        }
        EXPECT_EQ(states, c.states) << c.name;
        EXPECT_EQ(tags, c.tags) << c.name;
    }
    TLList withMap = TLList::fromJson(chosen);
    Optional_Gift b;
    b.mid = "o1";
    b.state = 2;
    // The pack has one fixed gift and slots 100 and 101, but the map knows only 101. The result is
    // 1 for the fixed gift, 0 for slot 100 without a gift and 2 for the chosen one.
    withMap.temporaryDic = {{"101", b}};
    std::vector<int64_t> states;
    for (const auto& slot : VZTimeLimitChildCell::slotsOf(withMap)) states.push_back(slot.gift ? slot.gift->state : 0);
    EXPECT_EQ(states, (std::vector<int64_t>{1, 0, 2})) << "a map without the slot's entry leaves it without a gift";
}

TEST(VZTimeLimitChildCellTest, RemarksListTheChosenGiftsInSlotOrder) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> chosen;  // slot key, mid
        const char* remarks;
    };
    // Slot keys are texts but sort by their number: 99 comes before 100 and 110, whereas sorting
    // them as text would put 99 last. The order of choosing does not matter either.
    const Case cases[] = {
        {{}, "g"},
        {{{"101", "m2"}, {"100", "m1"}}, "g|m1|m2"},
        {{{"102", "m3"}, {"100", "m1"}, {"101", "m2"}}, "g|m1|m2|m3"},
        {{{"110", "m11"}, {"99", "m0"}, {"100", "m1"}}, "g|m0|m1|m11"},
    };
    for (const Case& c : cases) {
        TLList list;
        list.good_id = "g";
        // The map is created only when something was chosen, so the first case runs with no map at
        // all, and its remarks are the bare pack id.
        if (!c.chosen.empty()) {
            list.temporaryDic.emplace();
            for (const auto& [key, mid] : c.chosen) {
                Optional_Gift gift;
                gift.mid = mid;
                (*list.temporaryDic)[key] = gift;
            }
        }
        EXPECT_EQ(VZTimeLimitChildCell::remarksOf(list), c.remarks);
    }
}

TEST_F(PropsTimeLimitPageTest, ChoosingFillsSlotsOffersOnlyTheRestAndBuysWithTheRemarks) {
    auto page = makePage();
    page->binDataWithEvent("2", modelsOf({pack("g1", 2, 3, 1, 2), pack("g2", 1, 2, 0, 0)}), 0);
    drain();
    auto row = rowAt(*page, 0);
    // Two fixed gifts and two picks make four slots; the three options themselves are seen in the
    // chooser only.
    ASSERT_EQ(slotsOf(*row).size(), 4u);
    EXPECT_EQ(row->fixView()->subviewsOfType<ui::ImageView>().size(), 1u) << "the plus image after the fixed gifts";

    // Buying with open slots must be refused with a message and must send no event.
    testsupport::tap(row->buyBtn());
    drain();
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{VZTimeLimitChildCell::kChooseFirst});
    EXPECT_TRUE(events.empty());

    testsupport::tap(slotsOf(*row)[2]);
    ASSERT_TRUE(chooser());
    EXPECT_EQ(namesIn(*chooser()), (std::vector<std::string>{"o0", "o1", "o2"}));
    testsupport::tap(chooser()->scrollView()->subviewsOfType<VZJHFixButton>()[1]);  // o1 into slot 100
    // The chooser is gone as soon as the tap returns, without draining the queue.
    EXPECT_FALSE(chooser());
    row = rowAt(*page, 0);
    EXPECT_EQ(slotsOf(*row)[2]->model()->name, "o1");
    EXPECT_EQ(slotsOf(*row)[2]->model()->state, 2);

    testsupport::tap(slotsOf(*row)[3]);
    // o1 already sits in slot 100, so slot 101 is offered the other two, and index 0 now means o0.
    EXPECT_EQ(namesIn(*chooser()), (std::vector<std::string>{"o0", "o2"}));
    testsupport::tap(chooser()->scrollView()->subviewsOfType<VZJHFixButton>()[0]);  // o0 into slot 101
    row = rowAt(*page, 0);

    // Both slots are full while one option is left: a filled slot offers it and
    // gives its own gift back.
    testsupport::tap(slotsOf(*row)[2]);
    EXPECT_EQ(namesIn(*chooser()), (std::vector<std::string>{"o2"}));
    // Closed without a choice, so both slots must keep their gifts for the purchase that follows.
    chooser()->dissmiss();

    testsupport::tap(row->buyBtn());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventBuy);
    // The remarks name the pack and then the gifts by slot: o1 from 100 before o0 from 101, not in
    // the order in which they were offered.
    EXPECT_EQ(std::any_cast<base::Value>(events[0].datum),
              (base::Value{{"remarks", "g1|o1|o0"}, {"good_id", "g1"}, {"money", "30"}, {"title", "礼包g1"}}));

    // The choice survives a reload of the table by another row's choice.
    page->list()->tableView()->reloadData();
    EXPECT_EQ(slotsOf(*rowAt(*page, 0))[3]->model()->name, "o0");
}

TEST_F(PropsTimeLimitPageTest, AChoiceInAChooserThatOutlivedItsPageChangesNothing) {
    std::weak_ptr<VZTimeLimitChildCell> weakRow;
    // Declared outside the block so that the option button outlives the page and can still be
    // tapped when the page, its row and their local pointers are gone.
    std::shared_ptr<VZJHFixButton> option;
    {
        auto page = makePage();
        page->binDataWithEvent("2", modelsOf({pack("g1", 1, 2, 1, 1)}), 0);
        drain();
        auto row = rowAt(*page, 0);
        testsupport::tap(slotsOf(*row)[1]);
        ASSERT_TRUE(chooser());
        option = chooser()->scrollView()->subviewsOfType<VZJHFixButton>()[0];
        weakRow = row;
        page->removeFromSuperview();
    }
    ASSERT_TRUE(weakRow.expired()) << "the page and its rows are gone; the window holds the chooser";
    // Weak, so that the window stays the chooser's one owner and its end can be seen once it has
    // left.
    std::weak_ptr<VZJHOptionalGiftView> weakChooser = chooser();
    // The chooser, held by the window alone, leaves it and runs its choose block.
    EXPECT_EQ(testsupport::tap(option), option);
    drain();
    EXPECT_FALSE(chooser());
    EXPECT_TRUE(weakChooser.expired());
    EXPECT_TRUE(events.empty());
}

TEST_F(PropsTimeLimitPageTest, AChoiceCountsOnlyForThePackItsChooserWasOpenedFor) {
    auto page = makePage();
    page->binDataWithEvent("2", modelsOf({pack("g1", 1, 2, 1, 1)}, "2"), 0);
    drain();
    testsupport::tap(slotsOf(*rowAt(*page, 0))[1]);
    ASSERT_TRUE(chooser());
    // Keeps the button of the old pack's chooser, which offers o0, to be tapped after the page has
    // moved on to another pack.
    auto option = chooser()->scrollView()->subviewsOfType<VZJHFixButton>()[0];
    // The offers' countdown ends while the chooser is open; the screen reloads the
    // menu and binds the next offer, whose pack has nothing to choose.
    advance(2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventReload);
    // Emptied so that the purchase at the end is the one event counted.
    events.clear();
    // This pack is one fixed and one optional gift, both included, so a choice carried over from
    // g1 would have no slot to fill.
    page->binDataWithEvent("2", modelsOf({pack("g2", 1, 1, 0, 0)}), 0);
    ASSERT_EQ(rowAt(*page, 0)->listModel()->good_id, "g2");
    testsupport::tap(option);
    drain();
    EXPECT_FALSE(chooser());
    auto row = rowAt(*page, 0);
    EXPECT_FALSE(row->listModel()->temporaryDic.has_value());
    // The old chooser offered an o0 too, so the name alone proves nothing. The state does: 1 is
    // the pack's own gift, while a choice would have made it 2.
    EXPECT_EQ(slotsOf(*row)[1]->model()->name, "o0");
    EXPECT_EQ(slotsOf(*row)[1]->model()->state, 1) << "the pack's own gift, not a choice";
    testsupport::tap(row->buyBtn());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::any_cast<base::Value>(events[0].datum)["remarks"], "g2");
}

TEST_F(PropsTimeLimitPageTest, APageBoundAgainShowsItsSlotsAsAFreshPageDoes) {
    struct Case {
        const char* name;
        base::Value before;
        base::Value after;
    };
    // The same number of slots as before with other fixed gifts, x0 and x1 for f0 and f1, so a row
    // that reuses its buttons must still give them the new models.
    base::Value renamed = pack("g1", 2, 3, 1, 2);
    renamed["fixed_gift"] = gifts("x", 2);
    // The slot counts go from 4 to 4, 5 to 2, 1 to 5 and 2 to 2. In the last case the count stays
    // while the plus goes, because without fixed gifts there is nothing for it to stand behind.
    const Case cases[] = {
        {"as many slots, other gifts", pack("g1", 2, 3, 1, 2), renamed},
        {"fewer slots", pack("g1", 2, 3, 0, 2), pack("g1", 1, 1, 1, 1)},
        {"more slots, the plus placed anew", pack("g1", 0, 3, 1, 1), pack("g1", 2, 3, 0, 2)},
        {"the plus gone", pack("g1", 1, 2, 1, 1), pack("g1", 0, 2, 1, 2)},
    };
    for (const Case& c : cases) {
        auto page = makePage();
        page->binDataWithEvent("2", modelsOf({c.before}), 0);
        // Called for its layout alone: the row must exist before the page's pixels are taken.
        rowAt(*page, 0);
        const auto before = testsupport::pixelsOf(*page);
        page->binDataWithEvent("2", modelsOf({c.after}), 0);
        rowAt(*page, 0);
        auto fresh = makePage();
        fresh->binDataWithEvent("2", modelsOf({c.after}), 0);
        rowAt(*fresh, 0);
        EXPECT_EQ(slotsOf(*rowAt(*page, 0)).size(), slotsOf(*rowAt(*fresh, 0)).size()) << c.name;
        EXPECT_TRUE(testsupport::pixelsOf(*page) == testsupport::pixelsOf(*fresh)) << c.name;
        // Guards the comparison above it: if binding again changed nothing visible, or the pixels
        // were blank, the two pages could match without proving anything.
        EXPECT_FALSE(testsupport::pixelsOf(*page) == before) << c.name;
        // Both pages leave the window so that the next case does not start with old ones on it.
        page->removeFromSuperview();
        fresh->removeFromSuperview();
    }
}

TEST_F(PropsTimeLimitPageTest, FullSlotsRefuseAndIncludedGiftsShowTips) {
    auto page = makePage();
    page->binDataWithEvent("2", modelsOf({pack("g1", 1, 1, 1, 1), pack("g2", 1, 2, 0, 0, 1)}), 0);
    drain();
    auto row = rowAt(*page, 0);
    testsupport::tap(slotsOf(*row)[1]);
    testsupport::tap(chooser()->scrollView()->subviewsOfType<VZJHFixButton>()[0]);
    row = rowAt(*page, 0);
    // This is the fixed gift's slot. As the pack's single option is already chosen, the tap brings
    // the message and neither a chooser nor a tip.
    testsupport::tap(slotsOf(*row)[0]);
    drain();
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{VZTimeLimitChildCell::kNoMoreOptions});
    EXPECT_TRUE(page->subviewsOfType<VZFloatTipView>().empty());

    // A bought pack with every option included: only the buy is off; slots show tips.
    auto bought = rowAt(*page, 1);
    EXPECT_FALSE(bought->buyBtn()->isUserInteractionEnabled());
    EXPECT_EQ(bought->buyBtn()->attributedTitle(ui::kControlStateNormal)->string(), "已购买");
    // The slots are f0, o0 and o1, so index 2 is o1, the gift the tip must show.
    testsupport::tap(slotsOf(*bought)[2]);
    ASSERT_EQ(page->subviewsOfType<VZFloatTipView>().size(), 1u);
    EXPECT_EQ(page->subviewsOfType<VZFloatTipView>()[0]->model()->name, "o1");
    // Nothing closes the tip here; it has to leave by itself within three seconds.
    advance(3);
    EXPECT_TRUE(page->subviewsOfType<VZFloatTipView>().empty());
}

TEST_F(PropsTimeLimitPageTest, TheOffersCountdownAndItsEnd) {
    auto page = makePage();
    page->binDataWithEvent("2", modelsOf({pack("g1", 1, 0, 0, 0)}, "86400"), 0);
    drain();
    // 86400 seconds are exactly one day, and the label then leaves out the zero parts. One second
    // later 86399 is shown as 23 hours, 59 minutes and 59 seconds.
    EXPECT_EQ(page->list()->countLabel()->text(), "倒计时：1天");
    advance(1);
    EXPECT_EQ(page->list()->countLabel()->text(), "倒计时：23时59分59秒");
    // Binding again has to replace the running countdown, or the label would go on from the old
    // time.
    page->binDataWithEvent("2", modelsOf({pack("g1", 1, 0, 0, 0)}, "2"), 0);
    drain();
    EXPECT_EQ(page->list()->countLabel()->text(), "倒计时：2秒");
    advance(2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, PropsEventReload);
    // The reload names the menu it is for, as a text.
    EXPECT_EQ(std::any_cast<std::string>(events[0].datum), "2");

    // A reply's refresh_time can be any number: a hundred years at most.
    page->binDataWithEvent("2", modelsOf({pack("g1", 1, 0, 0, 0)}, "1e300"), 0);
    drain();
    // The cap is 100 years of 365 days, which makes 36500 days.
    EXPECT_EQ(page->list()->countLabel()->text(), "倒计时：36500天");

    // A reload without a countdown clears the label and runs none.
    page->binDataWithEvent("2", modelsOf({pack("g1", 1, 0, 0, 0)}, "86400"), 0);
    drain();
    // Follows a binding that started a countdown, so there is a label to clear and a timer to end.
    // A refresh time of 1 starts none, and the empty label is checked at once, before the queue
    // runs.
    page->binDataWithEvent("2", modelsOf({pack("g1", 1, 0, 0, 0)}, "1"), 0);
    EXPECT_EQ(page->list()->countLabel()->text(), "");
    EXPECT_EQ(VZJHCountdown::shareInstance().timerDictionary().count("2-timeLimit"), 0u);

    // No packs: the notice shows, the table hides.
    page->binDataWithEvent("2", modelsOf({}), 0);
    EXPECT_FALSE(page->nosetLabel()->isHidden());
    EXPECT_TRUE(page->list()->tableView()->isHidden());
    // The models hold menu 2 only, so menu 7 finds nothing to bind, and the table stays hidden
    // although the map contains a pack.
    page->binDataWithEvent("7", modelsOf({pack("g1", 1, 0, 0, 0)}), 0);
    EXPECT_TRUE(page->list()->tableView()->isHidden()) << "another menu changes nothing";
}

// The screen ends a menu's countdowns by the menu id it loaded: a model without its
// menu_id still counts down under the page's own menu id, so that leaving the menu
// ends it and it asks for no reload of a menu the player has left.
TEST_F(PropsTimeLimitPageTest, TheCountdownIsKeyedByThePagesOwnMenuId) {
    auto page = makePage();
    PropsPageCell::MenuModels models = modelsOf({pack("g1", 1, 0, 0, 0)}, "5");
    // Takes the id out of the model only; the map still files it under 2, which is the id the page
    // is bound with.
    models["2"]->menu_id.reset();
    page->binDataWithEvent("2", models, 0);
    drain();
    // The keys are copied first, because cancelling a timer takes its entry out of the dictionary,
    // which must not happen during a walk over it.
    std::vector<std::string> keys;
    for (const auto& entry : VZJHCountdown::shareInstance().timerDictionary()) keys.push_back(entry.first);
    EXPECT_EQ(keys, std::vector<std::string>{"2-timeLimit"});
    // The player chooses another menu: the screen cancels the keys of menu 2.
    for (const std::string& key : keys) {
        // Matches the key's beginning, dash included, so a key of menu 20 or 12 would be left
        // alone.
        if (key.rfind("2-", 0) == 0) VZJHCountdown::shareInstance().cancelTimer(key);
    }
    // Twice the refresh time of five seconds, so a countdown that survived the cancelling would
    // have ended and sent its reload.
    advance(10);
    EXPECT_TRUE(events.empty()) << "no reload of the menu left";
    EXPECT_TRUE(VZJHCountdown::shareInstance().timerDictionary().empty());
}

}  // namespace
