#pragma once

#include <functional>

#include "platform/base/GLibDispatcher.h"

namespace host {

// The host's loop: GLib's default main context (through base::GLibDispatcher), with
// an observer told after every block that ran, so the window repaints only when
// application code may have changed the views.
class HostDispatcher final : public base::Dispatcher {
public:
    // Called on the loop after each block; set it before blocks run.
    void setBlockObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    // While set, sleep() returns at once (start-up measurements leave the launch
    // wait out).
    void setSkipsSleeps(bool skips) { skipsSleeps_ = skips; }

    void schedule(double delaySeconds, std::function<void()> block) override;
    double monotonicNow() const override { return loop_.monotonicNow(); }
    double wallNow() const override { return loop_.wallNow(); }
    void sleep(double seconds) override {
        if (!skipsSleeps_) loop_.sleep(seconds);
    }
    bool isLoopThread() const override { return loop_.isLoopThread(); }

private:
    base::GLibDispatcher loop_;
    std::function<void()> observer_;
    bool skipsSleeps_ = false;
};

}  // namespace host
