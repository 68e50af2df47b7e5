#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/Dispatcher.h"

namespace host {

// The host's loop: GLib's default main context (through base::GLibDispatcher), with
// an observer told after every block that ran, so the window repaints only when
// application code may have changed the views.
//
// Its clock is the application's: the loop's monotonic clock less the time it was
// held. While held (holdClock), the clock stands still and no block scheduled for
// later runs; blocks posted to run now still do, so replies and page events are
// handled. Once it goes on, every later block comes due as much later as the hold
// lasted. The demo walk holds it while it takes and checks a screenshot, which is
// slow on a busy machine: the picture then takes none of the time the application
// gives the player (a pop-up that closes itself after 5 s, a tap game's window),
// and what moves by the clock (animations, count-downs) stands still in it.
class HostDispatcher final : public base::Dispatcher {
public:
    // Runs the blocks on GLib's default main context, or on loop when one is given
    // (tests give one in virtual time).
    explicit HostDispatcher(std::shared_ptr<base::Dispatcher> loop = nullptr);

    // Called on the loop after each block; set it before blocks run.
    void setBlockObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    // While set, sleep() returns at once (start-up measurements leave the launch
    // wait out).
    void setSkipsSleeps(bool skips) { skipsSleeps_ = skips; }
    // Stops the application's clock until as many releaseClock() calls; loop thread.
    void holdClock();
    void releaseClock();

    void schedule(double delaySeconds, std::function<void()> block) override;
    double monotonicNow() const override;
    double wallNow() const override { return loop_->wallNow(); }
    void sleep(double seconds) override {
        if (!skipsSleeps_) loop_->sleep(seconds);
    }
    bool isLoopThread() const override { return loop_->isLoopThread(); }

private:
    // Runs block on the loop once the application's clock has reached due.
    void runAt(double due, std::function<void()> block);

    std::shared_ptr<base::Dispatcher> loop_;
    std::function<void()> observer_;
    bool skipsSleeps_ = false;
    // The clock is read by every thread that schedules a block for later.
    mutable std::mutex clockMutex_;
    double heldFor_ = 0;            // the loop's seconds the clock stood still, past holds
    std::optional<double> heldAt_;  // the loop's time the current hold began
    int holds_ = 0;
    // Blocks that came due on the loop while the clock stood still, with their
    // times on it; loop thread only.
    std::vector<std::pair<double, std::function<void()>>> waiting_;
};

}  // namespace host
