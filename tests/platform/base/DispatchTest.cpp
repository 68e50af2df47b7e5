/*
 * Checks blocks posted to queues, repeating timers and the replacement of the dispatcher beneath
 * them, on a test clock that the tests move themselves. Posting only files a block with its due
 * time. After that, drain runs what is due, advance moves time forward and runs what falls due on
 * the way, and runUntil goes on until a condition holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/base/TimerSource.h"
#include "tests/support/PlatformTest.h"

using base::Dispatch;

class DispatchTest : public testsupport::PlatformTest {};

// The queue plays no part in the order. The block for c is posted first but is due later than a
// and b, which sit on different queues and keep their post order. At 0.5 seconds c and d are due
// together, and again the earlier post wins.
TEST_F(DispatchTest, BlocksRunInDueOrderThenPostOrder) {
    std::string order;
    Dispatch::main().after(0.5, [&] { order += "c"; });
    Dispatch::main().async([&] { order += "a"; });
    Dispatch::global().async([&] { order += "b"; });
    Dispatch::loader().after(0.5, [&] { order += "d"; });
    EXPECT_EQ(order, "");  // nothing runs until the test says so
    drain();
    EXPECT_EQ(order, "ab");
    advance(0.49);
    EXPECT_EQ(order, "ab");
    advance(0.01);
    EXPECT_EQ(order, "abcd");
}

TEST_F(DispatchTest, QueuesKnowWhenTheyAreCurrent) {
    // The starting values are the opposite of the expected ones, so the test also fails if the
    // block never runs.
    bool onLoader = false, onMain = true;
    Dispatch::loader().async([&] {
        onLoader = Dispatch::loader().isCurrent();
        onMain = Dispatch::main().isCurrent();
    });
    drain();
    EXPECT_TRUE(onLoader);
    EXPECT_FALSE(onMain);
    EXPECT_EQ(base::Queue::current(), nullptr);
}

TEST_F(DispatchTest, CancelledBlocksNeverRun) {
    int runs = 0;
    auto handle = Dispatch::main().after(1, [&] { ++runs; });
    handle.cancel();
    advance(2);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(handle.isCancelled());
}

TEST_F(DispatchTest, SleepMovesTimeWithoutRunningBlocks) {
    const double start = Dispatch::now();
    int runs = 0;
    Dispatch::main().after(2, [&] { ++runs; });
    Dispatch::sleep(2);
    EXPECT_DOUBLE_EQ(Dispatch::now() - start, 2);
    EXPECT_EQ(runs, 0);  // a blocking sleep lets nothing run on the main thread
    // The sleep has already carried time to the due moment, so draining is enough and the clock
    // need not move again.
    drain();
    EXPECT_EQ(runs, 1);
}

TEST_F(DispatchTest, BlocksPostedFromOtherThreadsArrive) {
    int runs = 0;
    std::thread t([] {});
    std::thread poster([&] { Dispatch::main().async([&] { ++runs; }); });
    poster.join();
    t.join();
    EXPECT_TRUE(clock().runUntil([&] { return runs == 1; }, 5));
}

TEST_F(DispatchTest, BlocksPostedFromTwoThreadsAtOnceAllRunInEachThreadsOrder) {
    constexpr int kBlocks = 500;
    std::vector<int> fromMain, fromOther;
    std::thread other([&] {
        // The index is copied because the loop goes on changing it. Each vector receives numbers
        // from one thread only, so the order within a thread can be checked while the mix of the
        // two stays open.
        for (int i = 0; i < kBlocks; ++i) Dispatch::global().async([&fromOther, i] { fromOther.push_back(i); });
    });
    for (int i = 0; i < kBlocks; ++i) Dispatch::main().async([&fromMain, i] { fromMain.push_back(i); });
    other.join();
    ASSERT_TRUE(clock().runUntil([&] { return fromMain.size() + fromOther.size() == 2 * kBlocks; }, 5));
    std::vector<int> expected(kBlocks);
    for (int i = 0; i < kBlocks; ++i) expected[i] = i;
    EXPECT_EQ(fromMain, expected);
    EXPECT_EQ(fromOther, expected);
}

namespace {

// A dispatcher that is replaced in the middle of its own schedule(), as a
// dispatcher installed by another thread meanwhile would replace it, and notes
// whether it was destroyed before the call returned.
class ReplacedDispatcher final : public base::Dispatcher {
public:
    struct Notes {
        bool destroyed = false;
        bool destroyedDuringSchedule = false;
    };
    ReplacedDispatcher(std::shared_ptr<Notes> notes, std::shared_ptr<base::Dispatcher> next)
        : notes_(std::move(notes)), next_(std::move(next)) {}
    ~ReplacedDispatcher() override { notes_->destroyed = true; }

    void schedule(double, std::function<void()>) override {
        // Held on the stack because install may release the last reference to this object. After
        // that call no member may be read.
        const std::shared_ptr<Notes> notes = notes_;
        Dispatch::install(next_);
        notes->destroyedDuringSchedule = notes->destroyed;
    }
    double monotonicNow() const override { return 0; }
    double wallNow() const override { return 0; }
    void sleep(double) override {}
    bool isLoopThread() const override { return true; }

private:
    std::shared_ptr<Notes> notes_;
    std::shared_ptr<base::Dispatcher> next_;
};

}  // namespace

TEST_F(DispatchTest, ADispatcherReplacedDuringACallLivesUntilTheCallReturns) {
    const std::shared_ptr<base::Dispatcher> clock = Dispatch::dispatcher();
    auto notes = std::make_shared<ReplacedDispatcher::Notes>();
    // The new dispatcher is not kept in a local, because a reference held here would keep it alive
    // and the destroyed check could not pass. Its schedule puts the saved clock back.
    Dispatch::install(std::make_shared<ReplacedDispatcher>(notes, clock));
    Dispatch::main().async([] {});
    EXPECT_FALSE(notes->destroyedDuringSchedule);
    EXPECT_TRUE(notes->destroyed) << "released once the call returned";
    EXPECT_EQ(Dispatch::dispatcher(), clock);
}

TEST_F(DispatchTest, TimerFiresAtStartThenEveryIntervalUntilCancelled) {
    base::TimerSource timer(Dispatch::global());
    std::vector<double> fired;
    const double t0 = clock().now();
    timer.setEventHandler([&] { fired.push_back(clock().now() - t0); });
    timer.schedule(0, 1);
    timer.resume();
    advance(3.5);
    // A start of 0 means the first call comes at once, so 3.5 seconds hold four calls and not
    // three.
    EXPECT_EQ(fired, (std::vector<double>{0, 1, 2, 3}));
    timer.cancel();
    advance(5);
    EXPECT_EQ(fired.size(), 4u);
    EXPECT_TRUE(timer.isCancelled());
}

TEST_F(DispatchTest, TimerHandlerCanBeReplacedAndTimerReArmed) {
    base::TimerSource timer(Dispatch::main());
    std::string seen;
    timer.setEventHandler([&] { seen += "a"; });
    timer.schedule(0, 2);
    timer.resume();
    // Moves no time, but lets the first firing run, which is due at 0.
    advance(0);
    timer.setEventHandler([&] { seen += "b"; });
    advance(2);
    EXPECT_EQ(seen, "ab");
    timer.schedule(0, 1);  // re-arming restarts the count at once
    advance(1);
    // Re-arming fires at 0 and again at 1, which adds two more b to the earlier ab.
    EXPECT_EQ(seen, "abbb");
}

TEST_F(DispatchTest, DestroyedTimerNeverFires) {
    // Declared outside the inner scope, so that a late firing would still have a valid counter to
    // raise.
    int runs = 0;
    {
        base::TimerSource timer(Dispatch::main());
        timer.setEventHandler([&] { ++runs; });
        timer.schedule(1, 1);
        timer.resume();
    }
    advance(5);
    EXPECT_EQ(runs, 0);
}
