#include "platform/host/HostDispatcher.h"

#include <algorithm>

#include "platform/base/GLibDispatcher.h"

namespace host {

HostDispatcher::HostDispatcher(std::shared_ptr<base::Dispatcher> loop)
    : loop_(loop ? std::move(loop) : std::make_shared<base::GLibDispatcher>()) {}

void HostDispatcher::schedule(double delaySeconds, std::function<void()> block) {
    // The blocks die with loop_, which this object owns (a test's loop runs none once
    // it has gone), so they may point back at it.
    auto run = [this, block = std::move(block)] {
        block();
        if (observer_) observer_();
    };
    if (delaySeconds > 0) runAt(monotonicNow() + delaySeconds, std::move(run));
    else loop_->schedule(0, std::move(run));
}

void HostDispatcher::runAt(double due, std::function<void()> block) {
    loop_->schedule(std::max(0.0, due - monotonicNow()), [this, due, block = std::move(block)]() mutable {
        bool held = false;
        {
            std::lock_guard<std::mutex> lock(clockMutex_);
            held = heldAt_.has_value();
        }
        if (held) {
            waiting_.emplace_back(due, std::move(block));
            return;
        }
        // The clock stood still a while since: the block is due that much later.
        if (monotonicNow() < due) {
            runAt(due, std::move(block));
            return;
        }
        block();
    });
}

double HostDispatcher::monotonicNow() const {
    std::lock_guard<std::mutex> lock(clockMutex_);
    return (heldAt_ ? *heldAt_ : loop_->monotonicNow()) - heldFor_;
}

void HostDispatcher::holdClock() {
    std::lock_guard<std::mutex> lock(clockMutex_);
    if (holds_++ == 0) heldAt_ = loop_->monotonicNow();
}

void HostDispatcher::releaseClock() {
    {
        std::lock_guard<std::mutex> lock(clockMutex_);
        if (holds_ == 0 || --holds_ > 0) return;
        heldFor_ += loop_->monotonicNow() - *heldAt_;
        heldAt_.reset();
    }
    // In the order they are due, as they would have run.
    auto waiting = std::exchange(waiting_, {});
    std::stable_sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [due, block] : waiting) runAt(due, std::move(block));
}

}  // namespace host
