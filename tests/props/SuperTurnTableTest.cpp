/*
 * Exercises the turntable page in both orientations, binding menu data to it and then checking its
 * progress bar, prize claim and draws. The test parameter picks the orientation, so one body
 * covers two page classes through withPage. Taps become recorded requests, the tests supply the
 * replies, and simulated time moves the wheel on to its end. The fixture's request and event
 * records build up during a test, so later counts include earlier taps.
 */
#include "props/mall/SuperTurnTable.h"

#include <gtest/gtest.h>

#include "devserver/MenuSamples.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZTurnTableGiftView.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/support/UiTest.h"

namespace {

using base::Value;
using ui::DesignScale;

class SuperTurnTableTest : public testsupport::MallPageTest, public ::testing::WithParamInterface<bool> {
protected:
    static bool landscape() { return GetParam(); }
    // Check is a template parameter because the two pages are separate classes. A generic lambda
    // is compiled for both, so whatever it calls on the page must exist in both classes, even
    // inside a branch taken at run time for one orientation.
    template <typename Check>
    void withPage(const Value& data, Check check) {
        if (landscape()) {
            check(*open<VZSuperTurnTableCell>("13", true, data));
        } else {
            check(*open<VZPorSuperTurnTableCell>("13", false, data));
        }
    }
    // Overwrites just the two counters in the sample menu, so the wheel's items stay in place and
    // the page still has something to show.
    static Value withProgress(int64_t used, int64_t needed) {
        Value data = MenuSamples::data("13");
        data["menu_info"]["super_welfare_nums_use"] = used;
        data["menu_info"]["extra_items_nums"] = needed;
        return data;
    }
    // Turns design points into the units of frames on screen, with the scale of the orientation
    // under test.
    static double s(double v) { return landscape() ? DesignScale::L(v) : DesignScale::P(v); }
};

// The bar fills with the draws made against the draws needed; with none needed it
// is full in landscape and empty in portrait.
TEST_P(SuperTurnTableTest, TheBarFillsWithTheDrawsMadeAgainstTheDrawsNeeded) {
    struct Case {
        int64_t used, needed;
        double landscapeFill, portraitFill;  // design points
        const char* label;
    };
    // The draws made are capped at the draws needed before the label is built: 12 of 10 reads
    // "10/10", and 5 of 0 reads "0/0". For 3 of 10 the bar covers 146 * 0.3 = 43.8 design points.
    // The 0 of 7 row separates an empty bar from the case where none are needed, which differs by
    // orientation.
    const Case cases[] = {
        {3, 10, 146 * 0.3f, 146 * 0.3f, "3/10"}, {12, 10, 146, 146, "10/10"}, {0, 0, 146, 0, "0/0"},
        {5, 0, 146, 0, "0/0"},                    {0, 7, 0, 0, "0/7"},
    };
    for (const Case& c : cases) {
        withPage(withProgress(c.used, c.needed), [&](auto& page) {
            const ui::Rect bar = page.progress()->frame();
            if (landscape()) {
                EXPECT_NEAR(bar.width(), s(c.landscapeFill), 1e-3) << c.label;
                EXPECT_NEAR(bar.x(), 0, 1e-9);
            } else {
                // Portrait grows in height with its lower edge fixed at 146, so at 3 of 10 the
                // bar's top sits at 146 - 43.8 = 102.2 design points.
                EXPECT_NEAR(bar.height(), s(c.portraitFill), 1e-3) << c.label;
                EXPECT_NEAR(bar.maxY(), s(146), 1e-3) << "fills upward from the bottom";
            }
            EXPECT_EQ(page.progressLabel()->text(), c.label);
        });
    }
}

TEST_P(SuperTurnTableTest, TheClaimIconClaimsWhileTheWheelShowsAndTakesNoTapsWithoutIt) {
    withPage(MenuSamples::data("13"), [&](auto& page) {
        ASSERT_FALSE(page.centerGift()->isHidden());
        testsupport::tap(page.centerGift());
        ASSERT_EQ(sent("/getprop/superprop"), 1u);
        EXPECT_EQ(formOf(requestsTo("/getprop/superprop")[0])["remarks"], "2006");
        ASSERT_TRUE(answer("/getprop/superprop", {{"code", 200}, {"msg", "领取成功"}}));
        EXPECT_EQ(events_, (std::vector<std::pair<long, std::string>>{{PropsEventReload, "13"}}));

        // An empty item list takes the wheel away: the claim icon and the progress background
        // hide, and the notice takes their place. The same page is bound again, so this also
        // covers leaving the earlier state behind.
        Value empty = MenuSamples::data("13");
        empty["menu_info"]["items"] = Value::array();
        bind("13", empty);
        EXPECT_TRUE(page.centerGift()->isHidden());
        EXPECT_TRUE(page.progressBg()->isHidden());
        EXPECT_FALSE(page.nosetLabel()->isHidden());
        // The count is cumulative, so it stays at the 1 from the first claim if this tap sends
        // nothing.
        testsupport::tap(page.centerGift());
        EXPECT_EQ(sent("/getprop/superprop"), 1u) << "no claim without the wheel";
        bind("13", MenuSamples::data("13"));
        EXPECT_TRUE(page.nosetLabel()->isHidden()) << "entries hide the notice again";
    });
}

TEST_P(SuperTurnTableTest, ADrawGoesToTheSuperPathAndEndsWithTheConfirmPopUp) {
    withPage(MenuSamples::data("13"), [&](auto& page) {
        testsupport::tap(page.lotteryBtnOne());
        // This second tap comes before any reply, so it must add no request to the first.
        testsupport::tap(page.lotteryBtnOne());
        ASSERT_EQ(sent("/getprop/superwelfare"), 1u);
        ASSERT_TRUE(answer("/getprop/superwelfare", prizeReply({1})));
        // The draw takes 16 steps of 0.06 seconds, 0.96 seconds in all. The extra microsecond
        // keeps floating-point rounding from leaving the last step undone.
        advance(0.06 * 16 + 1e-6);
        drain();
        EXPECT_EQ(page.run().currentTime(), 16);
        EXPECT_EQ(page.run().highlightedSector(), 0u);
        // Stops the test here when there is no pop-up, since the next line dereferences it.
        ASSERT_NE(page.popView(), nullptr);
        EXPECT_EQ(page.popView()->type(), 13);
        EXPECT_EQ(events_, (std::vector<std::pair<long, std::string>>{{PropsEventReload, "13"}}));
    });
}

// The extra prize's claim and the draws: one request a tap until it answers, and
// a failure says so and reloads the page.
TEST_P(SuperTurnTableTest, AClaimOrADrawSendsOnceATapAndSaysWhyItFailed) {
    withPage(MenuSamples::data("13"), [&](auto& page) {
        // The helper repeats the given action itself, so the lambda must do one complete tap,
        // including draining the work it queued. The "13" is the menu id expected in the reload.
        expectOneRequestPerTapAndFailuresSaySo("/getprop/superprop", "13", [&] {
            page.tapCenterGift();
            drain();
        });
        expectOneRequestPerTapAndFailuresSaySo("/getprop/superwelfare", "13", [&] {
            page.lotteryBtnfive()->sendActions(ui::kControlEventTouchUpInside);
            drain();
        });
    });
}

// The extra prize's claim and the draws answered after a logout, whatever the
// answer, show nothing and ask for nothing.
TEST_P(SuperTurnTableTest, AClaimOrADrawAnsweredAfterALogoutShowsNothing) {
    // The page is opened inside the lambda, so every run of the action starts from a newly bound
    // page with its request still unanswered.
    expectNothingAfterALogout("/getprop/superprop", {{"code", 200}, {"msg", "ok"}}, [&] {
        withPage(MenuSamples::data("13"), [&](auto& page) { page.tapCenterGift(); });
        drain();
    });
    expectNothingAfterALogout("/getprop/superwelfare", prizeReply({1, 2, 3, 4, 5}), [&] {
        withPage(MenuSamples::data("13"),
                 [&](auto& page) { page.lotteryBtnfive()->sendActions(ui::kControlEventTouchUpInside); });
        drain();
    });
}

INSTANTIATE_TEST_SUITE_P(Orientations, SuperTurnTableTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
