#pragma once

#include <atomic>
#include <thread>

#include "platform/base/Dispatcher.h"
#include "platform/base/TimedBlockQueue.h"

namespace base {

// Virtual time for tests. Nothing runs until the test says so: runUntilIdle() runs
// every block that is due now (and those they post for now); advance(seconds) moves
// the clock forward, running delayed blocks, timers and animation completions at
// their due times in order. A sleep on the main thread moves the clock without
// running anything, as a real blocking sleep would.
class TestDispatcher final : public Dispatcher {
public:
    // wallStart: the virtual wall-clock time (seconds since 1970) at monotonic 0.
    explicit TestDispatcher(double wallStart = 1'780'000'000.0);

    // Runs all due blocks; returns how many ran.
    size_t runUntilIdle();
    void advance(double seconds);
    // For tests with real I/O threads: runs due blocks, waiting in real time for
    // blocks posted from other threads, until done() or realSeconds pass.
    bool runUntil(const std::function<bool()>& done, double realSeconds = 10.0);
    double now() const { return monotonicNow(); }
    size_t pendingCount() const { return blocks_.size(); }

    void schedule(double delaySeconds, std::function<void()> block) override;
    double monotonicNow() const override;
    double wallNow() const override;
    void sleep(double seconds) override;
    bool isLoopThread() const override;

private:
    TimedBlockQueue blocks_;
    std::atomic<double> now_{0.0};
    double wallStart_;
    std::thread::id loopThread_;
};

}  // namespace base
