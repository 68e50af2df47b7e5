/*
 * Runs the lucky wheel page of menu 12 in landscape and portrait against the same expectations. A
 * draw goes from tap to request, then to a timed run over eight sectors, and ends with a reload
 * event and a pop-up of the prizes. The tests answer the request by hand and step the clock, so
 * they can look at the page before the answer, during the run and after it. They also cover the
 * ways out of that path: a refusal, an empty prize list, a closed screen and a logout, none of
 * which may leave the page stuck or show prizes.
 */
#include "props/mall/WelfareTurnTable.h"

#include <gtest/gtest.h>

#include "devserver/MenuSamples.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "props/core/PropsOverlay.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZPieceTurnView.h"
#include "props/screens/VZTurnTableGiftView.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/support/UiTest.h"

namespace {

using base::Value;

// A moment past a timer's due time, which sums of steps reach only up to rounding.
constexpr double kJustAfter = 1e-6;

class WelfareTurnTableTest : public testsupport::MallPageTest, public ::testing::WithParamInterface<bool> {
protected:
    static bool landscape() { return GetParam(); }
    // The page of either orientation, through the landscape cell's interface.
    template <typename Check>
    void withPage(const Value& data, Check check) {
        // The callback is compiled for both cell classes, so what a test calls on the page must
        // exist on each of them. A fatal assertion inside the callback leaves only the callback;
        // the test goes on after withPage.
        if (landscape()) {
            check(*open<VZWelfareTurnTableCell>("12", true, data));
        } else {
            check(*open<VZPorWelfareTurnTableCell>("12", false, data));
        }
    }
    static Value sample() { return MenuSamples::data("12"); }
    // Looks on the window, not in the page, as the prize pop-up lies over the whole screen.
    std::vector<std::shared_ptr<VZTurnTableGiftView>> popUps() const {
        return window_->subviewsOfType<VZTurnTableGiftView>();
    }
};

TEST_P(WelfareTurnTableTest, BindingShowsTheWheelOrTheEndedNotice) {
    struct Case {
        const char* name;
        Value data;
        bool ended;
        const char* counter;
        const char* sector0;
    };
    Value noItems = sample();
    noItems["menu_info"]["items"] = Value::array();
    // Dropping index 7 leaves seven prizes for eight sectors. The wheel still shows, but no sector
    // is filled, so on this fresh page the first sector's name stays empty.
    Value seven = sample();
    seven["menu_info"]["items"].erase(7);
    Value claimed = sample();
    claimed["day_gift_get"] = 1;
    const Case cases[] = {
        {"sample", sample(), false, "3", "元宝 * 10"},
        {"no prizes", noItems, true, "", ""},
        {"seven prizes leave the sectors as they were", seven, false, "3", ""},
        {"claimed daily gift", claimed, false, "3", "元宝 * 10"},
    };
    for (const Case& c : cases) {
        withPage(c.data, [&](auto& page) {
            // The notice and the wheel exclude each other: exactly one of them is visible in every
            // case.
            EXPECT_EQ(page.nosetLabel()->isHidden(), !c.ended) << c.name;
            EXPECT_EQ(page.turnableBg()->isHidden(), c.ended) << c.name;
            EXPECT_EQ(page.lotteryBtnOne()->isHidden(), c.ended) << c.name;
            EXPECT_EQ(page.lotteryBtnfive()->isHidden(), c.ended) << c.name;
            // The counter is compared only while the wheel shows; the empty text in the ended row
            // is filler.
            if (!c.ended) {
                EXPECT_EQ(page.welfare_nums()->text(), c.counter) << c.name;
            }
            EXPECT_EQ(page.welfarecellArray().size(), 8u);
            EXPECT_EQ(page.welfarecellArray()[0]->name()->text(), c.sector0) << c.name;
            EXPECT_EQ(page.dayGiftImage()->isUserInteractionEnabled(), c.data["day_gift_get"] == 0) << c.name;
        });
        // Takes the page off before the next case opens its own, so that two pages are not up at
        // once.
        pane_->tableView()->removeFromSuperview();
    }
}

// The wheel's centre prize shows its tip on a tap; a wheel without one shows no tip
// (never " * 0").
TEST_P(WelfareTurnTableTest, OnlyACentrePrizeShowsATip) {
    Value noCentre = sample();
    noCentre["menu_info"].erase("rare_items");
    for (const Value& data : {sample(), noCentre}) {
        withPage(data, [&](auto& page) {
            page.tapCenterImg();
            const auto tip = testsupport::findView<VZFloatTipView>(window_);
            if (data["menu_info"].contains("rare_items")) {
                ASSERT_TRUE(tip);
                EXPECT_EQ(tip->titleLabel()->text(), "高级宝箱 * 1");
            } else {
                // The streamed text is evaluated only when the check fails, that is when a tip
                // exists, so a null tip is not dereferenced.
                EXPECT_FALSE(tip) << tip->titleLabel()->text();
            }
            // Gives the tip time to go away. If the first case's tip were still on the window, the
            // case without a centre prize would find it and fail.
            advance(3);
        });
    }
}

TEST_P(WelfareTurnTableTest, BindingWithPrizesHidesTheEndedNoticeAgain) {
    Value noItems = sample();
    noItems["menu_info"]["items"] = Value::array();
    withPage(noItems, [&](auto& page) {
        ASSERT_FALSE(page.nosetLabel()->isHidden());
        // Binds new data to the page that is already open, since the point is that a reused cell
        // undoes the ended state and does not just start out right.
        bind("12", sample());
        EXPECT_TRUE(page.nosetLabel()->isHidden());
        EXPECT_FALSE(page.turnableBg()->isHidden());
    });
}

TEST_P(WelfareTurnTableTest, ADrawRunsToSectorZeroThenReloadsAndShowsThePrizes) {
    struct Case {
        bool five;
        int steps;
        std::vector<int64_t> amounts;
    };
    // Both step counts are whole rounds of the eight sectors, 16 being two and 24 three, which is
    // why each run ends on sector 0.
    const Case cases[] = {{false, 16, {10}}, {true, 24, {1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        withPage(sample(), [&](auto& page) {
            // The previous case left its reload event in the list, and this case expects exactly
            // one.
            events_.clear();
            auto button = c.five ? page.lotteryBtnfive() : page.lotteryBtnOne();
            testsupport::tap(button);
            EXPECT_FALSE(page.lotteryBtnOne()->isUserInteractionEnabled());
            EXPECT_FALSE(page.lotteryBtnfive()->isUserInteractionEnabled());
            // Calls the handlers directly, past the disabled buttons, so the draw itself must
            // refuse a second start and not rely on the buttons being off.
            page.lotteryOneBtnClick();  // a second tap while the draw is in flight
            page.lotteryFiveBtnClick();
            // The count runs over both cases: 1 after the single draw, 2 after the draw of five.
            EXPECT_EQ(sent("/getprop/welfare"), c.five ? 2u : 1u) << "one request per draw";
            const auto form = formOf(requestsTo("/getprop/welfare").back());
            EXPECT_EQ(form["remarks"], c.five ? "5" : "1");
            ASSERT_TRUE(answer("/getprop/welfare", prizeReply(c.amounts)));
            EXPECT_TRUE(page.run().isRunning());
            // Stops one step short of the end. For 16 steps that is 15 times 0.06, or 0.9 s, and
            // the next advance reaches 0.96 s, where the run ends. The tiny extra carries over, so
            // the last step is also past its due time.
            advance(0.06 * (c.steps - 1) + kJustAfter);
            // The answer has arrived by now, but the reload has to wait for the end of the run, or
            // the page would be bound anew while the wheel turns.
            EXPECT_TRUE(events_.empty()) << "still running";
            advance(0.06);
            drain();
            EXPECT_EQ(page.run().currentTime(), c.steps);
            EXPECT_EQ(page.run().highlightedSector(), 0u);
            EXPECT_TRUE(page.welfarecellArray()[0]->selectBtn()->isSelected());
            EXPECT_EQ(events_, (std::vector<std::pair<long, std::string>>{{PropsEventReload, "12"}}));
            EXPECT_TRUE(page.lotteryBtnOne()->isUserInteractionEnabled());
            ASSERT_NE(page.popView(), nullptr);
            EXPECT_EQ(page.popView()->dataArrM().size(), c.amounts.size());
            EXPECT_EQ(page.popView()->type(), 12);
            // A further second would be enough for 16 more steps, so an unchanged count shows that
            // the timer has stopped.
            advance(1);
            EXPECT_EQ(page.run().currentTime(), c.steps) << "the run is over";
            page.popView()->dissmiss();
            drain();
        });
        pane_->tableView()->removeFromSuperview();
    }
}

TEST_P(WelfareTurnTableTest, AnAcceptedDrawWithoutPrizesReloadsWithoutARunOrPopUp) {
    withPage(sample(), [&](auto& page) {
        page.lotteryOneBtnClick();
        // Accepted, but with an empty list: there is nothing to run towards, so the reload comes
        // at once and the buttons are free without any step of the clock.
        ASSERT_TRUE(answer("/getprop/welfare", {{"code", 200}, {"msg", "ok"}, {"data", {{"list", Value::array()}}}}));
        EXPECT_FALSE(page.run().isRunning());
        EXPECT_TRUE(page.lotteryBtnOne()->isUserInteractionEnabled());
        EXPECT_TRUE(page.lotteryBtnfive()->isUserInteractionEnabled());
        EXPECT_EQ(events_, (std::vector<std::pair<long, std::string>>{{PropsEventReload, "12"}}));
        EXPECT_EQ(page.popView(), nullptr);
        EXPECT_TRUE(popUps().empty());
    });
}

TEST_P(WelfareTurnTableTest, ARefusedDrawShowsTheServersTextAndFreesTheButtons) {
    withPage(sample(), [&](auto& page) {
        page.lotteryFiveBtnClick();
        // Any code but success takes the refusal path, and the msg of the reply is what the player
        // gets to read.
        ASSERT_TRUE(answer("/getprop/welfare", {{"code", 201}, {"msg", "抽奖次数不足"}}));
        EXPECT_FALSE(page.run().isRunning());
        EXPECT_TRUE(page.lotteryBtnfive()->isUserInteractionEnabled());
        EXPECT_EQ(events_, (std::vector<std::pair<long, std::string>>{{PropsEventReload, "12"}}))
            << "a failed draw reloads, as one whose answer was lost may have been drawn";
        const auto messages = messagesOf(propsMessageOverlay());
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), "抽奖次数不足");
        // Uses the other button this time, which shows that the refusal freed the whole draw and
        // not just the button that was tapped.
        page.lotteryOneBtnClick();
        EXPECT_EQ(sent("/getprop/welfare"), 2u) << "usable again";
    });
}

TEST_P(WelfareTurnTableTest, APageClosedDuringARunLeavesNoTimerBehind) {
    // Declared outside the callback, because the page reference ends there. A weak pointer can
    // tell whether the page is gone without keeping it alive itself.
    std::weak_ptr<ui::View> closed;
    withPage(sample(), [&](auto& page) {
        page.lotteryOneBtnClick();
        ASSERT_TRUE(answer("/getprop/welfare", prizeReply({1})));
        ASSERT_TRUE(page.run().isRunning());
        // Three steps into a run of 16, so the timer is certainly still pending when the page
        // goes.
        advance(0.06 * 3 + kJustAfter);
        closed = page.weak_from_this();
    });
    pane_->tableView()->removeFromSuperview();
    // Together with the removal above this drops the test's own hold on the page. If the page
    // still lived afterwards, the run's timer would be what keeps it.
    pane_.reset();
    drain();
    EXPECT_TRUE(closed.expired()) << "the run does not keep the page";
    // Two seconds are more than the 0.96 s of a full run, so a surviving run would have finished
    // and shown up in the events or pop-ups.
    advance(2);
    EXPECT_EQ(clock().pendingCount(), 0u) << "no timer left";
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(popUps().empty());
}

// A draw answered after the page's screen closed (its close button or a logout)
// runs no wheel, shows no prizes and asks for nothing.
TEST_P(WelfareTurnTableTest, ADrawAnsweredAfterTheScreenClosedShowsNothing) {
    withPage(sample(), [&](auto& page) {
        page.lotteryOneBtnClick();
        // The pane is kept here, unlike in the test before, so the page stays alive off screen and
        // has to notice for itself that it is no longer shown.
        pane_->tableView()->removeFromSuperview();
        ASSERT_TRUE(answer("/getprop/welfare", prizeReply({1, 2})));
        EXPECT_FALSE(page.run().isRunning());
        advance(2);
        drain();
        EXPECT_TRUE(popUps().empty());
        EXPECT_TRUE(events_.empty());
        // Dropping the answer still has to end the draw, or the page would count as drawing for
        // good.
        EXPECT_FALSE(page.isDrawing());
    });
}

TEST_P(WelfareTurnTableTest, TheDailyGiftIsClaimedOnlyWhenItGrantsItems) {
    struct Case {
        Value reply;
        bool claimed;
    };
    // Code 200 alone does not mean claimed. A reply with an empty list or without data granted
    // nothing, so the gift must stay open for another tap.
    const Case cases[] = {{prizeReply({2, 3}), true},
                          {{{"code", 200}, {"msg", "ok"}, {"data", {{"list", Value::array()}}}}, false},
                          {{{"code", 200}, {"msg", "ok"}}, false}};
    for (const Case& c : cases) {
        withPage(sample(), [&](auto& page) {
            events_.clear();
            page.dayGiftImageClick();
            ASSERT_TRUE(answer("/getprop/daymenu", c.reply));
            // A claimed gift is read off the image, which then takes no more taps.
            EXPECT_EQ(!page.dayGiftImage()->isUserInteractionEnabled(), c.claimed);
            EXPECT_EQ(events_.size(), 1u) << "every answer reloads: the server's state is the truth";
        });
        pane_->tableView()->removeFromSuperview();
    }
}

// The draws and the daily gift: one request a tap until it answers, and a failure
// says so and reloads the page.
TEST_P(WelfareTurnTableTest, ADrawOrTheDailyGiftSendsOnceATapAndSaysWhyItFailed) {
    Value data = sample();
    // Set by hand, as the image takes taps only while this is 0; the test then holds whatever the
    // sample says.
    data["day_gift_get"] = 0;
    withPage(data, [&](auto& page) {
        expectOneRequestPerTapAndFailuresSaySo("/getprop/welfare", "12", [&] {
            page.lotteryBtnOne()->sendActions(ui::kControlEventTouchUpInside);
            drain();
        });
        expectOneRequestPerTapAndFailuresSaySo("/getprop/daymenu", "12", [&] {
            page.dayGiftImage()->sendActions(ui::kControlEventTouchUpInside);
            drain();
        });
    });
}

// A draw or the daily gift answered after a logout, whatever the answer, shows
// nothing and asks for nothing: the role that asked has gone.
TEST_P(WelfareTurnTableTest, ADrawOrTheDailyGiftAnsweredAfterALogoutShowsNothing) {
    Value data = sample();
    data["day_gift_get"] = 0;
    // The page is opened inside the callback, so each of the two runs taps on a page of its own
    // and the second does not depend on one left from before a logout.
    expectNothingAfterALogout("/getprop/welfare", prizeReply({1, 2}), [&] {
        withPage(data, [&](auto& page) { page.lotteryBtnOne()->sendActions(ui::kControlEventTouchUpInside); });
        drain();
    });
    expectNothingAfterALogout("/getprop/daymenu", prizeReply({2}), [&] {
        withPage(data, [&](auto& page) { page.dayGiftImage()->sendActions(ui::kControlEventTouchUpInside); });
        drain();
    });
}

// The parameter is the landscape flag, and the name function puts Landscape or Portrait at the end
// of the test name. These names must stay distinct and without spaces or punctuation, or the suite
// cannot be registered.
INSTANTIATE_TEST_SUITE_P(Orientations, WelfareTurnTableTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
