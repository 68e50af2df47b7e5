// The host's loop over one in virtual time: its clock is the application's, which
// stands still while it is held.
#include "platform/host/HostDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/TestDispatcher.h"

namespace {

class HostDispatcherTest : public ::testing::Test {
protected:
    std::shared_ptr<base::TestDispatcher> loop_ = std::make_shared<base::TestDispatcher>();
    host::HostDispatcher dispatcher_{loop_};
    std::vector<std::string> ran_;

    void at(double delay, const std::string& name) {
        dispatcher_.schedule(delay, [this, name] { ran_.push_back(name); });
    }
};

}  // namespace

// While held the clock stands still: what is due later (a count-down's tick, a
// pop-up's close) comes as much later as the hold lasted; what is posted for now (a
// reply) runs. (Times in sixteenths of a second, exact in binary.)
TEST_F(HostDispatcherTest, AHeldClockStandsStillAndWhatIsDueLaterComesAsMuchLater) {
    at(1, "tick at 1");
    at(5, "close at 5");
    loop_->advance(0.5);
    dispatcher_.holdClock();
    loop_->advance(3);
    EXPECT_EQ(dispatcher_.monotonicNow(), 0.5);
    at(0, "reply");
    at(0.25, "due at 0.75");
    loop_->advance(0.125);
    EXPECT_EQ(ran_, std::vector<std::string>{"reply"});
    dispatcher_.releaseClock();  // held for 3.125 s
    EXPECT_EQ(dispatcher_.monotonicNow(), 0.5);
    loop_->advance(0.1875);
    EXPECT_EQ(ran_, std::vector<std::string>{"reply"}) << "came before its time on the clock";
    loop_->advance(0.125);
    EXPECT_EQ(ran_, (std::vector<std::string>{"reply", "due at 0.75"}));
    loop_->advance(0.125);
    EXPECT_EQ(ran_.size(), 2u) << "the tick came early";
    loop_->advance(0.125);
    EXPECT_EQ(ran_.back(), "tick at 1");
    EXPECT_EQ(dispatcher_.monotonicNow(), 1.0625);
    loop_->advance(3.875);
    EXPECT_EQ(ran_.size(), 3u) << "the close came early";
    loop_->advance(0.125);
    EXPECT_EQ(ran_.back(), "close at 5");
}

// Holds nest: the clock goes on when the last one is let go, and blocks due at one
// time run in the order they were posted, held or not.
TEST_F(HostDispatcherTest, HoldsNestAndBlocksKeepTheirOrder) {
    at(1, "first");
    at(1, "second");
    at(2, "third");
    dispatcher_.holdClock();
    dispatcher_.holdClock();
    loop_->advance(4);
    dispatcher_.releaseClock();
    loop_->advance(4);
    EXPECT_TRUE(ran_.empty());
    EXPECT_EQ(dispatcher_.monotonicNow(), 0);
    dispatcher_.releaseClock();
    loop_->advance(1);
    EXPECT_EQ(ran_, (std::vector<std::string>{"first", "second"}));
    loop_->advance(1);
    EXPECT_EQ(ran_, (std::vector<std::string>{"first", "second", "third"}));
}
