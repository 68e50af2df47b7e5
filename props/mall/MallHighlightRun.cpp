/*
 * Moves a wheel's highlight by a step count that a main-queue timer raises. start() resets the
 * count, step() advances it, and cancel() drops both timer and stop block. The sectors have to be
 * set before a run, because a tick without them neither counts nor stops.
 */
#include "props/mall/MallHighlightRun.h"

#include "platform/base/Dispatch.h"
#include "platform/base/TimerSource.h"
#include "props/screens/VZPieceTurnView.h"

MallHighlightRun::MallHighlightRun(double interval) : interval_(interval) {}

MallHighlightRun::~MallHighlightRun() { cancel(); }

void MallHighlightRun::start(int stopStep, std::function<void()> stopped) {
    cancel();
    currentTime_ = 0;
    stopTime_ = stopStep;
    stopped_ = std::make_shared<std::function<void()>>(std::move(stopped));
    timer_ = std::make_unique<base::TimerSource>(base::Dispatch::main());
    // The timer belongs to this run and never fires once it is gone.
    timer_->setEventHandler([this] { step(); });
    timer_->schedule(interval_, interval_);
    timer_->resume();
}

size_t MallHighlightRun::highlightedSector() const {
    return sectors_.empty() ? 0 : static_cast<size_t>(currentTime_) % sectors_.size();
}

void MallHighlightRun::step() {
    if (sectors_.empty()) return;
    const size_t count = sectors_.size();
    // The count wraps over the sectors: with 8 of them and a stop step of 24, the 25th step ends
    // the run on sector 25 % 8 = 1.
    auto& previous = *sectors_[static_cast<size_t>(currentTime_) % count];
    ++currentTime_;
    auto& next = *sectors_[static_cast<size_t>(currentTime_) % count];
    VZPieceTurnView::moveHighlight(previous, next);
    if (currentTime_ <= stopTime_) return;
    timer_->cancel();
    timer_.reset();
    // Queued, so step() has returned before the block may start another run. A cancel() in between
    // frees stopped_ and the lock fails; once locked, the block stays alive through its own call.
    base::Dispatch::main().async([weak = std::weak_ptr<std::function<void()>>(stopped_)] {
        auto stopped = weak.lock();
        if (stopped && *stopped) (*stopped)();
    });
}

void MallHighlightRun::cancel() {
    if (timer_) timer_->cancel();
    timer_.reset();
    stopped_.reset();
}
