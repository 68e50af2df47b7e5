#pragma once

#include <functional>

namespace base {

// The loop that runs every block of the application. One is installed at a time
// (Dispatch::install): GLibDispatcher in the host, LoopDispatcher in command-line
// tools, TestDispatcher in tests. Blocks run on the loop's thread in due-time order;
// blocks with the same due time run in the order they were scheduled.
class Dispatcher {
public:
    virtual ~Dispatcher() = default;

    // Runs block on the loop after delaySeconds (0: on the next turn). Thread-safe.
    virtual void schedule(double delaySeconds, std::function<void()> block) = 0;
    // Seconds on the loop's monotonic clock (virtual in tests).
    virtual double monotonicNow() const = 0;
    // Seconds since 1970-01-01 00:00 UTC (virtual in tests).
    virtual double wallNow() const = 0;
    // Blocks the calling thread; the test dispatcher moves its clock instead.
    virtual void sleep(double seconds) = 0;
    // True on the thread that runs the loop.
    virtual bool isLoopThread() const = 0;
};

}  // namespace base
