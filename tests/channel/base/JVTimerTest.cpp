/*
 * Checks a timer that can be paused, resumed and ended, moving time by hand with advance(). The
 * fixture's counter is never reset within a test, so each expected number includes the earlier
 * firings. The caller has to keep the returned pointer: once it is dropped, the timer no longer
 * fires.
 */
#include <gtest/gtest.h>

#include "channel/base/JVTimer.h"
#include "tests/channel/support/ChannelTest.h"

class JVTimerTest : public testsupport::ChannelTest {
protected:
    std::shared_ptr<JVTimer> scheduled(double interval, bool repeats) {
        return JVTimer::qh_scheduledTimerWithTimeInterval(interval, repeats, [this](JVTimer&) { ++firings_; });
    }
    int firings_ = 0;
};

TEST_F(JVTimerTest, ARepeatingTimerFiresEveryIntervalAndAOneShotOnce) {
    auto repeating = scheduled(0.2, true);
    advance(0.19);
    EXPECT_EQ(firings_, 0);
    advance(0.01);
    EXPECT_EQ(firings_, 1);
    // 0.6 s holds three more intervals of 0.2 s, so the count goes from 1 to 4.
    advance(0.6);
    EXPECT_EQ(firings_, 4);
    repeating->invalidate();
    EXPECT_FALSE(repeating->isValid());
    advance(1);
    EXPECT_EQ(firings_, 4);

    auto once = scheduled(0.5, false);
    advance(2);
    EXPECT_EQ(firings_, 5);
    EXPECT_FALSE(once->isValid());
}

TEST_F(JVTimerTest, PauseWaitsForResumeWhichFiresNowOrAfterItsInterval) {
    auto timer = scheduled(0.1, true);
    timer->pause();
    advance(10);
    EXPECT_EQ(firings_, 0) << "a paused timer fires in the distant future";
    timer->resume();
    // resume() makes the timer due at once, but the block runs only when the queue does.
    drain();
    EXPECT_EQ(firings_, 1);
    advance(0.1);
    EXPECT_EQ(firings_, 2) << "then on at its interval";
    timer->pause();
    timer->resumeWithTimeInterval(1);
    advance(0.99);
    EXPECT_EQ(firings_, 2);
    advance(0.01);
    EXPECT_EQ(firings_, 3);
    timer->invalidate();
    timer->resume();
    advance(1);
    EXPECT_EQ(firings_, 3) << "an invalid timer does not come back";
}

TEST_F(JVTimerTest, ABlockThatPausesItsTimerKeepsItPausedAndALostTimerNeverFires) {
    // The block pauses the timer while it is firing, and the repeat must not start it again.
    auto timer = JVTimer::qh_scheduledTimerWithTimeInterval(0.1, true, [this](JVTimer& fired) {
        ++firings_;
        fired.pause();
    });
    advance(1);
    EXPECT_EQ(firings_, 1);
    EXPECT_TRUE(timer->isValid());
    timer->resume();
    drain();
    EXPECT_EQ(firings_, 2);

    auto lost = scheduled(0.1, true);
    lost.reset();
    advance(1);
    EXPECT_EQ(firings_, 2);
}
