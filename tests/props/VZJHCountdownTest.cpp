/*
 * Drives the shared countdown through starts, ticks, finishes, restarts and cancels, then checks
 * how seconds become text. A countdown test starts a count under a string key, moves on with
 * advance() or drain(), and compares what the blocks recorded. A count above zero reports its full
 * value at once and then once a second; the finish comes one step after the last tick, and the key
 * leaves timerDictionary. Starting a key again replaces the count it had.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/base/Dispatch.h"
#include "props/core/VZJHCountdown.h"
#include "tests/support/PlatformTest.h"

namespace {

// What one countdown delivered, and whether every block ran on the main queue.
struct Trace {
    std::vector<double> ticks;
    std::vector<std::string> finishes;
    bool offMain = false;

    // The block keeps a pointer to this Trace, so the Trace has to outlive the count it listens
    // to.
    VZJHCountdown::Progress progress() {
        return [this](double remaining) {
            offMain |= !base::Dispatch::main().isCurrent();
            ticks.push_back(remaining);
        };
    }
    VZJHCountdown::Finish finish() {
        return [this](const std::string& key) {
            offMain |= !base::Dispatch::main().isCurrent();
            finishes.push_back(key);
        };
    }
};

}  // namespace

class VZJHCountdownTest : public testsupport::PlatformTest {
protected:
    static VZJHCountdown& countdown() { return VZJHCountdown::shareInstance(); }
    // A key sits in timerDictionary from the start of its count until the finish or a cancel takes
    // it out.
    bool running(const std::string& key) const { return countdown().timerDictionary().count(key) > 0; }
};

TEST_F(VZJHCountdownTest, TicksOnceASecondOnTheMainQueueThenFinishes) {
    Trace trace;
    countdown().time(3, trace.progress(), trace.finish(), "7-1礼包xg");
    drain();
    EXPECT_EQ(trace.ticks, (std::vector<double>{3}));
    advance(2);
    EXPECT_EQ(trace.ticks, (std::vector<double>{3, 2, 1}));
    EXPECT_TRUE(trace.finishes.empty());
    EXPECT_TRUE(running("7-1礼包xg"));
    advance(1);
    EXPECT_EQ(trace.finishes, (std::vector<std::string>{"7-1礼包xg"}));
    EXPECT_FALSE(running("7-1礼包xg"));
    EXPECT_FALSE(trace.offMain);
    advance(5);
    EXPECT_EQ(trace.ticks.size(), 3u);
    EXPECT_EQ(trace.finishes.size(), 1u);
}

TEST_F(VZJHCountdownTest, FractionsKeepTheirFractionAndNothingLeftFinishesAtOnce) {
    struct Case {
        double seconds;
        std::vector<double> ticks;
        double finishAfter;
    };
    // For 2.5 the ticks fall at seconds 0, 1 and 2 and the finish at second 3, when the next step
    // would go below zero. Zero and -4 finish without a tick.
    const Case cases[] = {{2.5, {2.5, 1.5, 0.5}, 3}, {0, {}, 0}, {-4, {}, 0}, {1, {1}, 1}};
    for (const Case& c : cases) {
        Trace trace;
        countdown().countdown(c.seconds, trace.progress(), trace.finish(), "k");
        if (c.finishAfter > 0) {
            // Stopping half a second short shows that the finish is not early: 2.5 seconds into
            // the 2.5 count it is still to come.
            advance(c.finishAfter - 0.5);
            EXPECT_TRUE(trace.finishes.empty()) << c.seconds;
            advance(0.5);
        } else {
            drain();
        }
        EXPECT_EQ(trace.ticks, c.ticks) << c.seconds;
        EXPECT_EQ(trace.finishes.size(), 1u) << c.seconds;
    }
}

TEST_F(VZJHCountdownTest, OnlineReportLoopsWhenItsFinishStartsItAgain) {
    int rounds = 0;
    // Declared before it is assigned so that the lambda can capture it and hand itself to the next
    // round.
    std::function<void(const std::string&)> again;
    int ticks = 0;
    again = [&](const std::string& key) {
        ++rounds;
        countdown().time(60, [&](double) { ++ticks; }, again, key);
    };
    countdown().time(60, [&](double) { ++ticks; }, again, VZJHCountdown::kOnlineTimeReport);
    advance(59);
    // Seconds 0 to 59 give 60 ticks, from 60 down to 1.
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(rounds, 0);
    advance(1);
    EXPECT_EQ(rounds, 1);
    advance(60);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(ticks, 121);  // the third round has just shown its first 60
    EXPECT_TRUE(running(VZJHCountdown::kOnlineTimeReport));
}

TEST_F(VZJHCountdownTest, RestartCountsAfreshAndTheOldFinishNeverRuns) {
    Trace first;
    Trace second;
    countdown().time(2, first.progress(), first.finish(), "luck_time");
    advance(1);  // ticks 2 and 1 seen
    countdown().time(3, second.progress(), second.finish(), "luck_time");
    // The old count had one second left, so its finish would have shown up within this wait.
    advance(1.5);
    advance(10);
    EXPECT_EQ(first.ticks, (std::vector<double>{2, 1}));
    EXPECT_TRUE(first.finishes.empty());
    EXPECT_EQ(second.ticks, (std::vector<double>{3, 2, 1}));
    EXPECT_EQ(second.finishes.size(), 1u);
}

TEST_F(VZJHCountdownTest, AStaleFinishOnItsWayDoesNotEndARestartedCountdown) {
    Trace old;
    Trace fresh;
    countdown().time(0, old.progress(), old.finish(), "shop_time");
    // The old count's finish is posted to the main queue; the key restarts before it runs.
    base::Dispatch::global().async([&] { countdown().time(2, fresh.progress(), fresh.finish(), "shop_time"); });
    drain();
    // The restart took over the key, so the finish of the earlier count must be dropped; going by
    // the key alone, it would end the new count.
    EXPECT_TRUE(old.finishes.empty());
    EXPECT_TRUE(running("shop_time"));
    advance(2);
    EXPECT_EQ(fresh.ticks, (std::vector<double>{2, 1}));
    EXPECT_EQ(fresh.finishes.size(), 1u);
}

TEST_F(VZJHCountdownTest, CancelStopsBothBlocksAndIgnoresUnknownKeys) {
    Trace trace;
    countdown().time(5, trace.progress(), trace.finish(), "6-1累充");
    advance(1);
    countdown().cancelTimer("6-1累充");
    countdown().cancelTimer("no-such-key");
    EXPECT_FALSE(running("6-1累充"));
    // Twice the length of the count, enough for a tick or finish that the cancel had missed to
    // show up.
    advance(10);
    EXPECT_EQ(trace.ticks, (std::vector<double>{5, 4}));
    EXPECT_TRUE(trace.finishes.empty());
}

TEST_F(VZJHCountdownTest, ExistenceIsToldOnTheGlobalQueue) {
    std::vector<bool> answers;
    bool onGlobal = true;
    countdown().time(5, [](double) {}, [](const std::string&) {}, "bug_time");
    for (const char* key : {"bug_time", "other"}) {
        countdown().checkExistTimer(key, [&](bool exists) {
            onGlobal &= base::Dispatch::global().isCurrent();
            answers.push_back(exists);
        });
    }
    // The answer blocks write to locals of this test, so they have to run before it ends.
    drain();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(onGlobal);
}

TEST(VZJHCountdownFormatTest, TimeTexts) {
    struct Case {
        double seconds;
        const char* hms;
        const char* mmss;
    };
    // Fractions are cut, not rounded, so 59.9 stays 59. Hours may grow past two digits, and the
    // second form has no hours: 3725 seconds are 62 minutes and 5 seconds.
    const Case cases[] = {{3725, "01:02:05", "62:05"}, {36000, "10:00:00", "600:00"}, {360000, "100:00:00", "6000:00"},
                          {605, "00:10:05", "10:05"},  {59.9, "00:00:59", "00:59"},  {-1, "00:00:00", "00:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(VZJHCountdown::createTimeStingWithTime(c.seconds), c.hms) << c.seconds;
        EXPECT_EQ(VZJHCountdown::createMMSS(c.seconds), c.mmss) << c.seconds;
    }
}

// A reply may name any time: one beyond a hundred years shows a hundred years (what
// a saturated 9223372036854775807 or a 9.2e18 becomes too), and what is no time at
// all shows none; nothing is cast out of range.
TEST(VZJHCountdownFormatTest, TimesBeyondAHundredYearsShowAHundredYears) {
    struct Case {
        double seconds;
        long whole;
        const char* hms;
        const char* mmss;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The cap is 100 years of 365 days: 876000 hours, or 3153600000 seconds. Infinity takes the
    // cap, while NaN and negative values give 0.
    const Case cases[] = {
        {VZJHCountdown::kLongestCountdown, 3153600000, "876000:00:00", "52560000:00"},
        {VZJHCountdown::kLongestCountdown + 1, 3153600000, "876000:00:00", "52560000:00"},
        {9223372036854775807.0, 3153600000, "876000:00:00", "52560000:00"},
        {9.2e18, 3153600000, "876000:00:00", "52560000:00"},
        {1e300, 3153600000, "876000:00:00", "52560000:00"},
        {inf, 3153600000, "876000:00:00", "52560000:00"},
        {-inf, 0, "00:00:00", "00:00"},
        {-9.2e18, 0, "00:00:00", "00:00"},
        {std::numeric_limits<double>::quiet_NaN(), 0, "00:00:00", "00:00"},
        {0.5, 0, "00:00:00", "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VZJHCountdown::wholeSeconds(c.seconds), c.whole) << c.seconds;
        EXPECT_EQ(VZJHCountdown::createTimeStingWithTime(c.seconds), c.hms) << c.seconds;
        EXPECT_EQ(VZJHCountdown::createMMSS(c.seconds), c.mmss) << c.seconds;
    }
}
