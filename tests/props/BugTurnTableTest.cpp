/*
 * Checks the bug turntable page, menu "15", as a landscape and a portrait cell that must behave
 * alike except where a test says otherwise. A draw goes from the button to a "/getprop/bug"
 * request; its answer starts a run of 32 steps of 0.01 s, whose end asks for a reload through
 * events_ and opens the prize pop-up if something was won. Closing the pop-up starts the mail bar,
 * and its sure button asks for another draw a second later. The tests move time with advance() and
 * let queued work finish with drain() before they look.
 */
#include "props/mall/BugTurnTable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "devserver/MenuSamples.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ItemScrollView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "props/mall/VZBugDescView.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZTurnTableGiftView.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/support/UiTest.h"

namespace {

using base::Value;
using Events = std::vector<std::pair<long, std::string>>;

// A moment past a timer's due time, which sums of steps reach only up to rounding.
constexpr double kJustAfter = 1e-6;

class BugTurnTableTest : public testsupport::MallPageTest, public ::testing::WithParamInterface<bool> {
protected:
    static bool landscape() { return GetParam(); }
    // The two cells are separate classes, so check is a generic lambda compiled once for each. An
    // ASSERT that fails inside it leaves only the lambda, and the test goes on after withPage().
    template <typename Check>
    void withPage(const Value& data, Check check) {
        if (landscape()) {
            check(*open<VZBugTurnTableCell>("15", true, data));
        } else {
            check(*open<VZPorBugTurnTableCell>("15", false, data));
        }
    }
    static Value sample() { return MenuSamples::data("15"); }
    // Draws once, answers with the amounts and lets the run end.
    template <typename Page>
    void drawAndRun(Page& page, const std::vector<int64_t>& amounts) {
        // Calls the handler directly instead of tapping, so the button's own state plays no part.
        // A failed ASSERT here returns from this helper only, which is why callers check popView()
        // themselves.
        page.lotteryBtnClick();
        ASSERT_TRUE(answer("/getprop/bug", prizeReply(amounts)));
        // 32 steps of 0.01 s are 0.32 s; the small extra carries the clock past the last step even
        // if the sum of the steps rounds upwards.
        advance(0.01 * 32 + kJustAfter);
        drain();
    }
};

TEST_P(BugTurnTableTest, RuleRowsShowTheirDrawsAndWhetherTheyCanBeClaimed) {
    struct Case {
        Value onlineTimes;  // null: granted at once
        // Leaves the key out altogether, as opposed to sending it with a null value; both must
        // read as granted at once.
        bool absent;
        int64_t open, got;
        const char* text;
        const char* title;
        bool enabled;
    };
    // A row that is not open keeps the title "领取" even when is_got is 1, as in the 30 minute case,
    // so openness is judged before the claim. The button is enabled only for open 1 with got 0.
    const Case cases[] = {
        {Value(), true, 1, 0, "立即获得：抽奖1次", "领取", true},
        {Value(), false, 1, 1, "立即获得：抽奖1次", "已领取", false},
        {"30", false, 0, 1, "在线30分钟：抽奖1次", "领取", false},
        {"", false, 1, 0, "在线分钟：抽奖1次", "领取", true},
        {"60", false, 0, 0, "在线60分钟：抽奖1次", "领取", false},
    };
    Value data = sample();
    Value rules = Value::array();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The ids run from 160 to 164 in row order, which is how the claim of row 0 below is
        // recognised by its good_id "160".
        Value rule = {{"id", std::to_string(160 + i)}, {"get_nums", 1}, {"is_open", cases[i].open},
                      {"is_get", cases[i].got}};
        if (!cases[i].absent) rule["online_times"] = cases[i].onlineTimes;
        rules.push_back(rule);
    }
    data["menu_info"]["list"]["rules"] = rules;
    withPage(data, [&](auto& page) {
        // The rows in view have views; the others come as the list scrolls to them.
        const auto& list = page.scrollView();
        EXPECT_LT(list->template subviewsOfType<VZBugDescView>().size(), std::size(cases));
        for (size_t i = 0; i < std::size(cases); ++i) {
            // Treats the rows as equally high: with five rows, row 3 starts at 3/5 of the content
            // height. The offset is capped at the last one the list can scroll to, where the final
            // rows are still in view and so have views.
            const double rowTop = list->contentSize().height * double(i) / double(std::size(cases));
            list->setContentOffset({0, std::min(rowTop, list->contentSize().height - list->bounds().height())});
            auto row = std::dynamic_pointer_cast<VZBugDescView>(list->viewForItem(i));
            ASSERT_TRUE(row) << i;
            EXPECT_EQ(row->desc()->text(), cases[i].text) << i;
            EXPECT_EQ(row->getBtn()->title(ui::kControlStateNormal), cases[i].title) << i;
            EXPECT_EQ(row->getBtn()->isEnabled(), cases[i].enabled) << i;
        }
        EXPECT_FALSE(page.dayGiftImage()->isUserInteractionEnabled()) << "the badge always shows the claimed gift";
        // After the loop the list stands at its end, so it goes back to the top for row 0 to have
        // a view again.
        list->setContentOffset({0, 0});
        std::dynamic_pointer_cast<VZBugDescView>(list->viewForItem(0))->getBtnClick();
        EXPECT_EQ(formOf(requestsTo("/getprop/bugsnum")[0])["good_id"], "160");
        ASSERT_TRUE(answer("/getprop/bugsnum", {{"code", 200}, {"msg", "领取成功"}}));
        EXPECT_EQ(events_, (Events{{PropsEventReload, "15"}}));
    });
}

// The wheel's centre prize shows its tip on a tap; a wheel without one shows no tip
// (never " * 0").
TEST_P(BugTurnTableTest, OnlyACentrePrizeShowsATip) {
    Value noCentre = sample();
    noCentre["menu_info"]["list"].erase("rare_items");
    // The same page is tried with the sample's centre prize and then with rare_items erased.
    for (const Value& data : {sample(), noCentre}) {
        withPage(data, [&](auto& page) {
            page.tapCenterImg();
            const auto tip = testsupport::findView<VZFloatTipView>(window_);
            if (data["menu_info"]["list"].contains("rare_items")) {
                ASSERT_TRUE(tip);
                EXPECT_EQ(tip->titleLabel()->text(), "宝石袋 * 2");
            } else {
                EXPECT_FALSE(tip) << tip->titleLabel()->text();
            }
            // Gives the tip time to go. The search covers the whole window, so a tip left from the
            // first page would be found on the second, where none may show.
            advance(3);
        });
    }
}

TEST_P(BugTurnTableTest, ADrawListsEachPieceOnceAndRunsThirtyTwoStepsToSectorZero) {
    withPage(sample(), [&](auto& page) {
        testsupport::tap(page.lotteryBtn());
        EXPECT_FALSE(page.lotteryBtn()->isUserInteractionEnabled()) << "off in the tap itself";
        // A direct call gets past the disabled button, so the single request counted next shows
        // that the page itself refuses a second draw.
        page.lotteryBtnClick();
        EXPECT_EQ(sent("/getprop/bug"), 1u);
        // Amounts belong to the prizes by position: 2 gives two entries of "奖品1", 0 gives none for
        // the second prize and 1 gives one "奖品3", three entries in all.
        ASSERT_TRUE(answer("/getprop/bug", prizeReply({2, 0, 1})));
        // Stops after step 31, at 0.31 s, to show that nothing is reported early; the next 0.01 s
        // brings step 32 and the end of the run.
        advance(0.01 * 31 + kJustAfter);
        EXPECT_TRUE(events_.empty());
        advance(0.01);
        drain();
        EXPECT_EQ(page.run().currentTime(), 32);
        EXPECT_EQ(page.run().highlightedSector(), 0u);
        EXPECT_EQ(events_, (Events{{PropsEventReload, "15"}}));
        ASSERT_NE(page.popView(), nullptr);
        const auto& shown = page.popView()->dataArrM();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].name, "奖品1");
        EXPECT_EQ(shown[1].name, "奖品1");
        EXPECT_EQ(shown[2].name, "奖品3");
        for (const Items& item : shown) EXPECT_EQ(item.amount, 1);
        EXPECT_FALSE(page.lotteryBtn()->isUserInteractionEnabled()) << "off while the pop-up shows";
    });
}

// The server names the amounts: one the pop-up cannot show piece by piece is one
// entry with its count, however large.
TEST_P(BugTurnTableTest, AnAmountTooLargeToListPieceByPieceIsOneEntryWithItsCount) {
    withPage(sample(), [&](auto& page) {
        // These amounts sit on both sides of the limit: 10 is still listed as ten single pieces,
        // while 11 becomes one entry with amount 11. With the huge first prize that makes 1 + 10 +
        // 1 = 12 entries.
        drawAndRun(page, {2'000'000'000, 10, 11});
        ASSERT_NE(page.popView(), nullptr);
        std::vector<std::pair<std::string, int64_t>> shown;
        for (const Items& item : page.popView()->dataArrM()) shown.emplace_back(item.name.value_or(""), item.amount);
        std::vector<std::pair<std::string, int64_t>> expected{{"奖品1", 2'000'000'000}};
        for (int i = 0; i < 10; ++i) expected.emplace_back("奖品2", 1);
        expected.emplace_back("奖品3", 11);
        EXPECT_EQ(shown, expected);
    });
}

// A draw answered after the page's screen closed (its close button or a logout)
// runs no wheel, shows no prizes and asks for nothing.
TEST_P(BugTurnTableTest, ADrawAnsweredAfterTheScreenClosedShowsNothing) {
    withPage(sample(), [&](auto& page) {
        page.lotteryBtnClick();
        // Taking the pane's table off its parent stands for the closed screen, while the request
        // is still waiting for its answer.
        pane_->tableView()->removeFromSuperview();
        ASSERT_TRUE(answer("/getprop/bug", prizeReply({1})));
        EXPECT_FALSE(page.run().isRunning());
        advance(1);
        drain();
        EXPECT_EQ(page.popView(), nullptr);
        EXPECT_TRUE(events_.empty());
        // The draw must also count as over on this path, although no wheel ran to end it.
        EXPECT_FALSE(page.isDrawing());
    });
}

// A touch lifted outside the draw button draws in portrait only; a touch lifted
// inside draws in both.
TEST_P(BugTurnTableTest, ATouchLiftedOutsideTheDrawButtonDrawsOnlyInPortrait) {
    for (const unsigned lifted : {ui::kControlEventTouchUpOutside, ui::kControlEventTouchUpInside}) {
        withPage(sample(), [&](auto& page) {
            // The request log goes on across both rounds, so the count is compared with its value
            // before this event.
            const size_t before = sent("/getprop/bug");
            // The pane's table would take a real drag as a scroll, so the control
            // event is sent.
            page.lotteryBtn()->sendActions(lifted);
            drain();
            const bool draws = lifted == ui::kControlEventTouchUpInside || !landscape();
            EXPECT_EQ(sent("/getprop/bug"), before + (draws ? 1 : 0)) << lifted;
            EXPECT_EQ(page.lotteryBtn()->isUserInteractionEnabled(), !draws) << lifted;
            if (draws) {
                // An amount of 0 wins nothing, so no pop-up is left over for the next round; the
                // 0.5 s below outlast the 0.32 s run.
                ASSERT_TRUE(answer("/getprop/bug", prizeReply({0})));
            }
            advance(0.5);
            drain();
        });
    }
}

TEST_P(BugTurnTableTest, NothingWonOrNoPrizeListEndsWithoutAPopUp) {
    struct Case {
        Value reply;
        bool runs;
    };
    // Zero amounts still name prizes, so the wheel runs and ends with nothing to show. An empty
    // list does not start the wheel at all. Both must still reload the page and give the button
    // back.
    const Case cases[] = {{prizeReply({0, 0}), true},
                          {{{"code", 200}, {"msg", "ok"}, {"data", {{"list", Value::array()}}}}, false}};
    for (const Case& c : cases) {
        withPage(sample(), [&](auto& page) {
            // Both cases share events_, so the first one's reload must not count for the second.
            events_.clear();
            page.lotteryBtnClick();
            ASSERT_TRUE(answer("/getprop/bug", c.reply));
            EXPECT_EQ(page.run().isRunning(), c.runs);
            advance(0.5);
            drain();
            EXPECT_EQ(events_, (Events{{PropsEventReload, "15"}}));
            EXPECT_EQ(page.popView(), nullptr);
            EXPECT_TRUE(page.lotteryBtn()->isUserInteractionEnabled());
        });
    }
}

TEST_P(BugTurnTableTest, DrawAgainTapsWithinASecondDrawOnce) {
    withPage(sample(), [&](auto& page) {
        drawAndRun(page, {1});
        auto popUp = page.popView();
        ASSERT_NE(popUp, nullptr);
        // Taps fall at 0, 0.5 and 1 s and each restarts the wait. At 1.5 s nothing has been sent,
        // though the first tap is more than a second old; the draw comes at 2 s.
        for (int i = 0; i < 3; ++i) {
            popUp->sureBtnClick();
            advance(0.5);
        }
        EXPECT_EQ(sent("/getprop/bug"), 1u) << "still waiting";
        advance(0.5);
        drain();
        EXPECT_EQ(sent("/getprop/bug"), 2u) << "one draw, a second after the last tap";
        EXPECT_FALSE(page.lotteryBtn()->isUserInteractionEnabled());
    });
}

// A "再抽一次" whose second ends after the screen closed (its close button or a
// logout) draws nothing.
TEST_P(BugTurnTableTest, DrawAgainAfterTheScreenClosedDrawsNothing) {
    withPage(sample(), [&](auto& page) {
        drawAndRun(page, {1});
        // Starts the one second wait, which the closed screen has to make void; the 1.5 s below go
        // well past its end. The one request counted is the first draw's.
        page.popView()->sureBtnClick();
        pane_->tableView()->removeFromSuperview();
        advance(1.5);
        drain();
        EXPECT_EQ(sent("/getprop/bug"), 1u);
    });
}

TEST_P(BugTurnTableTest, ACloseWithinTheSecondAfterDrawAgainSendsOneDrawOnly) {
    withPage(sample(), [&](auto& page) {
        drawAndRun(page, {1});
        auto popUp = page.popView();
        popUp->sureBtnClick();
        // The wait began at 0 s, the close comes at 0.2 s and the further 0.8 s complete the
        // second. Closing the pop-up does not cancel the waiting draw.
        advance(0.2);
        popUp->dissmiss();
        drain();
        EXPECT_TRUE(page.lotteryBtn()->isUserInteractionEnabled()) << "usable after the close";
        EXPECT_FALSE(page.mailBg()->isHidden());
        // The button is usable but this click sends nothing, because a draw is already waiting;
        // otherwise the two would make three requests in all.
        page.lotteryBtnClick();
        EXPECT_EQ(sent("/getprop/bug"), 1u) << "the waiting draw-again is the next draw";
        advance(0.8);
        drain();
        EXPECT_EQ(sent("/getprop/bug"), 2u);
        EXPECT_FALSE(page.lotteryBtn()->isUserInteractionEnabled());
        page.lotteryBtnClick();
        EXPECT_EQ(sent("/getprop/bug"), 2u) << "nothing while that draw is in flight";
    });
}

TEST_P(BugTurnTableTest, ClosingThePopUpSweepsTheMailBarThreeTimes) {
    withPage(sample(), [&](auto& page) {
        drawAndRun(page, {1});
        page.popView()->dissmiss();
        drain();
        EXPECT_FALSE(page.mailTips()->isHidden());
        EXPECT_EQ(page.mailTips()->text(), "邮件发送中...");
        // Brackets the end of the sweeps: the bar is still there 1.4 s after the close and gone by
        // 1.6 s.
        advance(1.4);
        EXPECT_FALSE(page.mailBg()->isHidden());
        advance(0.2);
        drain();
        EXPECT_TRUE(page.mailBg()->isHidden());
        EXPECT_TRUE(page.mailTips()->isHidden());
        EXPECT_EQ(page.progressBg()->frame().width(), 0);
    });
}

// The draw and a rule's claim: one request a tap until it answers, and a failure
// says so and reloads the page.
TEST_P(BugTurnTableTest, ADrawOrARuleClaimSendsOnceATapAndSaysWhyItFailed) {
    withPage(sample(), [&](auto& page) {
        expectOneRequestPerTapAndFailuresSaySo("/getprop/bug", "15", [&] {
            page.lotteryBtn()->sendActions(ui::kControlEventTouchUpInside);
            drain();
        });
        // Takes the second rule row from the views that exist without scrolling; at() throws if
        // the list has made fewer than two.
        const auto rule = page.scrollView()->template subviewsOfType<VZBugDescView>().at(1);
        expectOneRequestPerTapAndFailuresSaySo("/getprop/bugsnum", "15", [&] {
            rule->getBtn()->sendActions(ui::kControlEventTouchUpInside);
            drain();
        });
    });
}

// The draw and a rule's claim answered after a logout, whatever the answer, show
// nothing and ask for nothing.
TEST_P(BugTurnTableTest, ADrawOrARuleClaimAnsweredAfterALogoutShowsNothing) {
    // Without the logout this reply would run the wheel and list three pieces, one of the first
    // prize and two of the second, so an empty result says something.
    expectNothingAfterALogout("/getprop/bug", prizeReply({1, 2}), [&] {
        withPage(sample(), [&](auto& page) { page.lotteryBtn()->sendActions(ui::kControlEventTouchUpInside); });
        drain();
    });
    expectNothingAfterALogout("/getprop/bugsnum", {{"code", 200}, {"msg", "ok"}}, [&] {
        withPage(sample(), [&](auto& page) {
            const auto rule = page.scrollView()->template subviewsOfType<VZBugDescView>().at(1);
            rule->getBtn()->sendActions(ui::kControlEventTouchUpInside);
        });
        drain();
    });
}

// The names must follow landscape(), which reads true as landscape; they become the suffix of each
// test's name.
INSTANTIATE_TEST_SUITE_P(Orientations, BugTurnTableTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
