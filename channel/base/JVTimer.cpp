#include "channel/base/JVTimer.h"

#include "platform/base/Dispatch.h"

std::shared_ptr<JVTimer> JVTimer::qh_scheduledTimerWithTimeInterval(double interval, bool repeats, Block block) {
    auto timer = std::make_shared<JVTimer>(interval, repeats, std::move(block));
    timer->fireAfter(interval);
    return timer;
}

// As the platform's timers do, an interval of 0 or less counts as 0.1 ms, so that a
// repeating timer cannot take the whole loop.
JVTimer::JVTimer(double interval, bool repeats, Block block)
    : interval_(interval > 0 ? interval : 0.0001), repeats_(repeats), block_(std::move(block)) {}

JVTimer::~JVTimer() { pending_.cancel(); }

void JVTimer::pause() {
    if (!valid_) return;
    pending_.cancel();
    ++generation_;
}

void JVTimer::resumeWithTimeInterval(double seconds) {
    if (valid_) fireAfter(seconds);
}

void JVTimer::invalidate() {
    valid_ = false;
    pending_.cancel();
    block_ = nullptr;
}

void JVTimer::fireAfter(double seconds) {
    pending_.cancel();
    ++generation_;
    std::weak_ptr<JVTimer> weak = weak_from_this();
    pending_ = base::Dispatch::main().after(seconds, [weak] {
        if (auto self = weak.lock()) self->fire();
    });
}

void JVTimer::fire() {
    if (!valid_) return;
    const unsigned generation = ++generation_;
    // The block may let go of the timer's owner: keep the timer and the block alive
    // for the firing.
    auto keep = shared_from_this();
    Block block = block_;
    if (block) block(*this);
    if (!valid_ || generation != generation_) return;
    if (repeats_) fireAfter(interval_);
    else invalidate();
}
