/*
 * Runs queued blocks on one thread, each timed by the steady clock, so a change of the wall time
 * moves none of them. schedule() only queues; runDue() runs what is due, and run() or runUntil()
 * then waits on the queue. stop() ends either loop once the pass in progress is over.
 */
#include "platform/base/LoopDispatcher.h"

#include <chrono>

namespace base {

LoopDispatcher::LoopDispatcher() : loopThread_(std::this_thread::get_id()) {}

void LoopDispatcher::schedule(double delaySeconds, std::function<void()> block) {
    blocks_.push(monotonicNow() + (delaySeconds > 0 ? delaySeconds : 0), std::move(block));
}

double LoopDispatcher::monotonicNow() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double LoopDispatcher::wallNow() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void LoopDispatcher::sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool LoopDispatcher::isLoopThread() const { return loopThread_.load() == std::this_thread::get_id(); }

void LoopDispatcher::runDue() {
    while (auto block = blocks_.popDue(monotonicNow())) (*block)();
}

bool LoopDispatcher::runUntil(const std::function<bool()>& done, double realSeconds) {
    loopThread_ = std::this_thread::get_id();
    const double end = monotonicNow() + realSeconds;
    stopped_ = false;
    while (!stopped_) {
        runDue();
        if (done && done()) return true;
        const double now = monotonicNow();
        if (now >= end) return false;
        double wait = end - now;
        // The shorter limit wins: with 0.5 s left and a block due in 0.2 s, wait is 0.2 s.
        if (auto next = blocks_.nextDue()) wait = std::min(wait, std::max(0.0, *next - now));
        if (wait > 0) blocks_.waitForPush(wait);
    }
    // Reached only after stop(), so done gets a last say; without one the answer is false.
    return done && done();
}

void LoopDispatcher::run() {
    loopThread_ = std::this_thread::get_id();
    stopped_ = false;
    while (!stopped_) {
        runDue();
        auto next = blocks_.nextDue();
        const double wait = next ? std::max(0.0, *next - monotonicNow()) : 3600.0;
        if (wait > 0 && !stopped_) blocks_.waitForPush(wait);
    }
}

void LoopDispatcher::stop() {
    // The flag goes first, so a loop woken by interrupt() finds it set.
    stopped_ = true;
    blocks_.interrupt();
}

}  // namespace base
