/*
 * Runs posted blocks against a clock that moves only when a test or a block moves it. schedule()
 * turns a delay into a due time on that clock, and runUntilIdle() pops and runs what is due;
 * advance() and runUntil() are both built on it. The thread that constructs the dispatcher counts
 * as the loop thread.
 */
#include "platform/base/TestDispatcher.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace base {
namespace {
// A block that keeps posting itself for "now" would never let a test finish.
constexpr size_t kRunawayLimit = 1'000'000;
}

TestDispatcher::TestDispatcher(double wallStart)
    : wallStart_(wallStart), loopThread_(std::this_thread::get_id()) {}

void TestDispatcher::schedule(double delaySeconds, std::function<void()> block) {
    // A negative delay counts as zero: at 2.0, a delay of 0.5 is due at 2.5 and one of -1 at 2.0.
    blocks_.push(now_.load() + (delaySeconds > 0 ? delaySeconds : 0), std::move(block));
}

double TestDispatcher::monotonicNow() const { return now_.load(); }

double TestDispatcher::wallNow() const { return wallStart_ + now_.load(); }

void TestDispatcher::sleep(double seconds) {
    if (seconds > 0) now_ = now_.load() + seconds;
}

bool TestDispatcher::isLoopThread() const { return std::this_thread::get_id() == loopThread_; }

size_t TestDispatcher::runUntilIdle() {
    size_t ran = 0;
    // The clock is read again on each turn, so a block that sleeps can make further blocks due in
    // the same run.
    while (auto block = blocks_.popDue(now_.load())) {
        (*block)();
        if (++ran == kRunawayLimit) {
            std::fprintf(stderr, "TestDispatcher: blocks keep posting themselves; giving up\n");
            std::abort();
        }
    }
    return ran;
}

void TestDispatcher::advance(double seconds) {
    const double end = now_.load() + (seconds > 0 ? seconds : 0);
    runUntilIdle();
    // From 0 with blocks due at 1 and 3, advance(2) steps to 1, runs that block, stops at 3 and
    // ends at 2.
    while (auto next = blocks_.nextDue()) {
        if (*next > end) break;
        if (*next > now_.load()) now_ = *next;
        runUntilIdle();
    }
    now_ = end;
    runUntilIdle();
}

bool TestDispatcher::runUntil(const std::function<bool()>& done, double realSeconds) {
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::duration<double>(realSeconds);
    for (;;) {
        runUntilIdle();
        if (done()) return true;
        const auto left = std::chrono::duration<double>(end - clock::now()).count();
        if (left <= 0) return false;
        // The wait is cut into slices of at most 50 ms because done() may turn true without any
        // block being posted.
        blocks_.waitForPush(std::min(left, 0.05));
    }
}

}  // namespace base
