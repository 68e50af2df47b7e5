#pragma once

#include <functional>
#include <memory>

#include "platform/base/Queue.h"

namespace base {

// A repeating timer on a queue, in the manner of a dispatch timer source: set a
// handler (replaceable while the timer runs), schedule the first firing and the
// interval, resume, cancel. The timer's pending firings hold it only weakly: a
// timer that is destroyed or cancelled never fires again.
class TimerSource {
public:
    explicit TimerSource(Queue& queue);
    ~TimerSource();
    TimerSource(const TimerSource&) = delete;
    TimerSource& operator=(const TimerSource&) = delete;

    void setEventHandler(std::function<void()> handler);
    // First firing after startDelay seconds, then every interval seconds
    // (interval <= 0: fire once). Re-arms a running timer.
    void schedule(double startDelay, double interval);
    void resume();
    void cancel();
    bool isCancelled() const;

private:
    struct State;
    void arm();
    static void fireAt(const std::weak_ptr<State>& weak, unsigned generation, double due);
    std::shared_ptr<State> state_;
};

}  // namespace base
