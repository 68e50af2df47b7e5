#pragma once

#include <functional>
#include <memory>

#include "platform/base/Cancellable.h"

// A timer on the main queue in the manner of the platform's scheduled timers, with
// the channel kit's additions: pause (the next firing moves to the distant
// future), resume (it fires now) and resume after some seconds. A repeating timer
// fires every interval from its last firing until it is invalidated; a one-shot
// timer is invalidated by its firing. Its pending firing holds it only weakly, so
// the owner keeps it: a timer that is let go of never fires again. Main queue only.
class JVTimer : public std::enable_shared_from_this<JVTimer> {
public:
    using Block = std::function<void(JVTimer& timer)>;

    // A timer that runs block at each firing, the first one interval seconds from now.
    static std::shared_ptr<JVTimer> qh_scheduledTimerWithTimeInterval(double interval, bool repeats, Block block);

    JVTimer(double interval, bool repeats, Block block);
    ~JVTimer();
    JVTimer(const JVTimer&) = delete;
    JVTimer& operator=(const JVTimer&) = delete;

    // Each changes a valid timer only.
    void pause();
    void resume() { resumeWithTimeInterval(0); }
    void resumeWithTimeInterval(double seconds);

    // Stops the timer for good and lets go of its block.
    void invalidate();
    bool isValid() const { return valid_; }
    double timeInterval() const { return interval_; }

private:
    // The next firing, seconds from now.
    void fireAfter(double seconds);
    void fire();

    double interval_;
    bool repeats_;
    Block block_;
    bool valid_ = true;
    base::Cancellable pending_;
    // Counts the schedule changes, so that a firing whose block moved the next
    // firing (or paused the timer) leaves that choice alone.
    unsigned generation_ = 0;
};
