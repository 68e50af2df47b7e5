/*
 * Drives the limit-buy and time-limited pop-ups through their buttons and timer, and checks the
 * queue, the callbacks and the frames. The queue lives in the user defaults and is shared by the
 * pop-ups and the scheduler in VZJHTool: "7" stands for the limit-buy pop-up and "2" for the
 * time-limited one. On leaving, a pop-up first takes its entries out of the queue, then runs the
 * block of the tapped button. It comes off its parent view later, so tests drain before they look
 * for it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/BootSamples.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "props/core/VZJHCountdown.h"
#include "props/gifts/VZJHLimitBuyPopView.h"
#include "props/gifts/VZJHLimitTimePopView.h"
#include "props/screens/VZJHPropsButton.h"
#include "props/sdk/VZJHTool.h"
#include "props/sdk/VZPropsSDK.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

using Queue = std::vector<std::string>;

// Prize i gets the amount i + 1, so prizes(2) holds the amounts 1 and 2. The count must not be
// negative, since it is cast to size_t.
std::vector<VZJHTLFitems> prizes(int count) {
    std::vector<VZJHTLFitems> list(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        list[static_cast<size_t>(i)].name = "奖励" + std::to_string(i);
        list[static_cast<size_t>(i)].amount = i + 1;
    }
    return list;
}

class PropsGiftPopUpsTest : public testsupport::PropsWidgetTest {
protected:
    VZJHTool& tool() { return VZJHTool::sharedInstance(); }
};

TEST_F(PropsGiftPopUpsTest, LeavingTakesOnlyTheOwnEntriesOutBeforeTheBlockRuns) {
    struct Case {
        const char* name;
        // No value means that nothing is stored under the key, which the checks keep apart from a
        // stored empty queue.
        std::optional<Queue> queue;
        bool forward;
        std::optional<Queue> left;
    };
    // Leaving removes every copy of the pop-up's own entry and keeps the rest in order: 7, 2, 7
    // becomes 2 whether the user closes or goes on.
    const Case cases[] = {
        {"limit-buy close", Queue{"7", "2", "7"}, false, Queue{"2"}},
        {"limit-buy go", Queue{"7", "2", "7"}, true, Queue{"2"}},
        {"limit-buy close, no 7", Queue{"2"}, false, Queue{"2"}},
        {"limit-buy close, no queue", std::nullopt, false, std::nullopt},
        {"time-limited close", Queue{"2", "7", "2"}, false, Queue{"7"}},
        {"time-limited go", Queue{"2", "7", "2"}, true, Queue{"7"}},
        {"time-limited close, no 2", Queue{"7", "21-1"}, false, Queue{"7", "21-1"}},
    };
    for (const Case& c : cases) {
        // The defaults outlast one pass of the loop. Without this the "no queue" case would find
        // the queue left by the case before it.
        base::UserDefaults::standard().remove(VZJHTool::kPopViewMenu);
        if (c.queue) VZJHTool::storePopQueue(*c.queue);
        int closes = 0, forwards = 0;
        std::optional<Queue> queueWhenRun;
        // Each block reads the queue while it runs, so a pop-up that cleaned the queue only
        // afterwards would fail the comparison below.
        const auto record = [&](int& counter) {
            return [&] {
                ++counter;
                queueWhenRun = VZJHTool::popQueue();
            };
        };
        const std::string name = c.name;
        // The prefix of the case name picks the pop-up class, so a new case must start with
        // "limit-buy" to reach this branch.
        if (name.rfind("limit-buy", 0) == 0) {
            auto popUp = std::make_shared<VZJHLimitBuyPopView>();
            popUp->binData(prizes(2));
            popUp->setCloseBlock(record(closes));
            popUp->setPopBlock(record(forwards));
            popUp->show();
            testsupport::tap(c.forward ? popUp->toLimitBuyView() : popUp->closeBtn());
            EXPECT_TRUE(popUp->superview()) << "taken off after the current event";
            drain();
            EXPECT_FALSE(popUp->superview()) << c.name;
            EXPECT_FALSE(popUp->coverView()->superview()) << c.name;
        } else {
            auto popUp = std::make_shared<VZJHLimitTimePopView>();
            popUp->setCloseBlock(record(closes));
            popUp->setViewBlock(record(forwards));
            popUp->show();
            testsupport::tap(c.forward ? popUp->toLimitTimeBtn() : popUp->closeBtn());
            drain();
            EXPECT_FALSE(popUp->superview()) << c.name;
        }
        EXPECT_EQ(closes, c.forward ? 0 : 1) << c.name;
        EXPECT_EQ(forwards, c.forward ? 1 : 0) << c.name;
        // A missing queue reads as an empty one inside the block. If no block ran, queueWhenRun
        // has no value and the comparison fails even for an empty queue.
        EXPECT_EQ(queueWhenRun, c.left.value_or(Queue{})) << c.name;
        // Leaving must not create a stored queue where there was none, which popQueue alone could
        // not show.
        const auto stored = base::UserDefaults::standard().object(VZJHTool::kPopViewMenu);
        EXPECT_EQ(stored.has_value(), c.left.has_value()) << c.name;
    }
}

TEST_F(PropsGiftPopUpsTest, PrizesLieFromTheRightUnlessTheyOverflow) {
    struct Case {
        int count;
        std::vector<double> xs;  // the strip is 354 wide
    };
    // Each prize takes 60 points. Five need 300 and fit into 354, so the first lies at 354 - 60 =
    // 294 and the next at 234. Six need 360, so they run from 0 to the right and the strip
    // scrolls.
    const Case cases[] = {
        {3, {294, 234, 174}},
        {5, {294, 234, 174, 114, 54}},
        {6, {0, 60, 120, 180, 240, 300}},
    };
    for (const Case& c : cases) {
        auto popUp = std::make_shared<VZJHLimitBuyPopView>();
        popUp->binData(prizes(c.count));
        std::vector<double> xs;
        for (const auto& button : popUp->scrollView()->subviewsOfType<VZJHPropsButton>()) xs.push_back(button->frame().x());
        EXPECT_EQ(xs, c.xs) << c.count;
        EXPECT_EQ(popUp->scrollView()->contentSize().width, 60.0 * c.count);
    }
}

TEST_F(PropsGiftPopUpsTest, TheTimeLimitedPopUpClosesItselfOnce) {
    VZJHTool::storePopQueue({"2"});
    int closes = 0;
    auto popUp = std::make_shared<VZJHLimitTimePopView>();
    popUp->setCloseBlock([&closes] { ++closes; });
    popUp->show();
    drain();
    // The text at 0 s is taken before the loop, so five texts cover 0 to 4 s and the close comes
    // with the fifth second.
    std::vector<std::string> texts = {popUp->countLabel()->text()};
    for (int i = 0; i < 4; ++i) {
        advance(1);
        texts.push_back(popUp->countLabel()->text());
    }
    EXPECT_EQ(texts, (Queue{"5秒后关闭", "4秒后关闭", "3秒后关闭", "2秒后关闭", "1秒后关闭"}));
    EXPECT_TRUE(popUp->superview());
    advance(1);
    EXPECT_FALSE(popUp->superview());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(VZJHTool::popQueue().empty());
    popUp->dissmiss();  // a late close: nothing more
    drain();
    EXPECT_EQ(closes, 1);

    // Leaving by a button ends the self-close: its close block never runs.
    int views = 0;
    closes = 0;
    auto second = std::make_shared<VZJHLimitTimePopView>();
    second->setCloseBlock([&closes] { ++closes; });
    second->setViewBlock([&views] { ++views; });
    second->show();
    advance(2);
    testsupport::tap(second->toLimitTimeBtn());
    // Together with the 2 s above this makes 7 s, well past the 5 s after which the pop-up would
    // have closed itself.
    advance(5);
    EXPECT_EQ(views, 1);
    EXPECT_EQ(closes, 0);
    // The countdown is a shared instance, so the check is that the pop-up's timer entry is gone
    // and not merely silent.
    EXPECT_EQ(VZJHCountdown::shareInstance().timerDictionary().count(VZJHLimitTimePopView::kCloseKey), 0u);
}

// The time-limited pop-up stands in the upper middle of the screen in either
// orientation, in the design points of that orientation.
TEST_F(PropsGiftPopUpsTest, TheTimeLimitedPopUpsFrameFollowsTheOrientation) {
    // Landscape has to come first: the loop turns the phone to portrait and never back.
    for (const bool landscape : {true, false}) {
        if (!landscape) turnToPortrait();
        auto popUp = std::make_shared<VZJHLimitTimePopView>();
        popUp->show();
        drain();
        // In landscape the middle comes from the real screen width, in portrait from the 375 point
        // design width, which puts x at 187.5 - 147 = 40.5 before scaling.
        const ui::Rect expected =
            landscape ? ui::Rect{ui::Screen::bounds().width() / 2 - ui::DesignScale::L(147), ui::DesignScale::L(75),
                                 ui::DesignScale::L(295), ui::DesignScale::L(133)}
                      : ui::DesignScale::P(ui::Rect{375.0 / 2 - 147, 260, 295, 133});
        EXPECT_TRUE(near(popUp->frame(), expected)) << (landscape ? "landscape" : "portrait");
        EXPECT_TRUE(near(popUp->closeBtn()->frame(), landscape ? ui::DesignScale::L(ui::Rect{235, 0, 36, 36})
                                                               : ui::DesignScale::P(ui::Rect{235, 0, 36, 36})));
        popUp->dissmiss();
        drain();
    }
}

TEST_F(PropsGiftPopUpsTest, TheSchedulerShowsThemInQueueOrderOneAfterTheOther) {
    VZPropsSDK::sharedInstance().props_roleUpdateWithRoleModel(role("5"));  // level 5 queues "7"
    drain();
    ASSERT_EQ(onWindow<VZJHLimitBuyPopView>().size(), 1u);
    auto limitBuy = onWindow<VZJHLimitBuyPopView>()[0];
    EXPECT_EQ(limitBuy->scrollView()->subviewsOfType<VZJHPropsButton>().size(), 2u) << "the level reply's items";
    EXPECT_EQ(tool().isopen(), "1");
    // The queue is rewritten while the first pop-up still stands. With isopen at "1", popLogic
    // must not bring up the second.
    VZJHTool::storePopQueue({"7", "2"});
    tool().popLogic();
    drain();
    EXPECT_EQ(onWindow<VZJHLimitTimePopView>().size(), 0u) << "one at a time";

    // Closing takes "7" out and sets isopen back to "0"; the next pop-up follows only after a
    // further second, so the state in between can be checked.
    testsupport::tap(limitBuy->closeBtn());
    drain();
    EXPECT_TRUE(onWindow<VZJHLimitBuyPopView>().empty());
    EXPECT_EQ(tool().isopen(), "0");
    EXPECT_EQ(VZJHTool::popQueue(), (Queue{"2"}));
    advance(1);
    ASSERT_EQ(onWindow<VZJHLimitTimePopView>().size(), 1u) << "the next in the queue, 1 s after the close";
    EXPECT_EQ(tool().isopen(), "1");

    // "立即前往" opens the discount screen at menu 2; the gate stays closed.
    testsupport::tap(onWindow<VZJHLimitTimePopView>()[0]->toLimitTimeBtn());
    drain();
    EXPECT_TRUE(onWindow<VZJHLimitTimePopView>().empty());
    EXPECT_TRUE(VZJHTool::popQueue().empty());
    EXPECT_EQ(tool().isopen(), "1");
}

}  // namespace
