/*
 * Implements a timer as a chain of delayed blocks on a queue, each firing posting the next. The
 * state is shared with those blocks through weak pointers, and a generation number tells a current
 * firing from one left by an earlier schedule. schedule() merely records the times until resume()
 * arms the timer. Cancelling is final: neither resume() nor schedule() starts it again. The queue
 * is held by plain pointer and must outlive the timer's use of it.
 */
#include "platform/base/TimerSource.h"

#include "platform/base/Dispatch.h"

namespace base {

struct TimerSource::State {
    Queue* queue;
    std::function<void()> handler;
    double startDelay = 0;
    double interval = 0;
    bool resumed = false;
    bool cancelled = false;
    unsigned generation = 0;  // bumped on every re-arm, so stale firings drop out
};

TimerSource::TimerSource(Queue& queue) : state_(std::make_shared<State>()) { state_->queue = &queue; }

TimerSource::~TimerSource() { cancel(); }

void TimerSource::setEventHandler(std::function<void()> handler) { state_->handler = std::move(handler); }

void TimerSource::schedule(double startDelay, double interval) {
    state_->startDelay = startDelay < 0 ? 0 : startDelay;
    state_->interval = interval;
    if (state_->resumed) arm();
}

void TimerSource::resume() {
    if (state_->resumed || state_->cancelled) return;
    state_->resumed = true;
    arm();
}

void TimerSource::cancel() {
    state_->cancelled = true;
    ++state_->generation;
}

bool TimerSource::isCancelled() const { return state_->cancelled; }

void TimerSource::arm() {
    if (state_->cancelled) return;
    // Firings already posted carry the old number and drop out, so a re-armed timer has a single
    // live chain.
    const unsigned generation = ++state_->generation;
    fireAt(state_, generation, Dispatch::dispatcher()->monotonicNow() + state_->startDelay);
}

// Fires at the ideal times start + n * interval, so a slow handler does not drift.
void TimerSource::fireAt(const std::weak_ptr<State>& weak, unsigned generation, double due) {
    auto state = weak.lock();
    if (!state) return;
    const double delay = due - Dispatch::dispatcher()->monotonicNow();
    state->queue->after(delay, [weak, generation, due] {
        auto s = weak.lock();
        if (!s || s->cancelled || s->generation != generation) return;
        // The next firing is posted before the handler runs and counts from due, not from now: due
        // at 10 with interval 1 but run at 10.3, the next is asked for in 0.7 seconds.
        if (s->interval > 0) fireAt(weak, generation, due + s->interval);
        if (s->handler) {
            auto handler = s->handler;  // the handler may replace itself or cancel
            handler();
        }
    });
}

}  // namespace base
