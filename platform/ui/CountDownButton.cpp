#include "platform/ui/CountDownButton.h"

#include "platform/base/Dispatch.h"

namespace ui {

std::string CountDownButton::tickTitle(int seconds) { return "剩余" + std::to_string(seconds) + "秒"; }

CountDownButton::CountDownButton(Rect frame) : Button(frame) { setTitle(kInitialTitle); }

CountDownButton::~CountDownButton() = default;

void CountDownButton::start(int seconds) {
    timer_.reset();
    secondsLeft_ = seconds;
    if (seconds <= 0) {
        tick();
        return;
    }
    setEnabled(false);
    setTitle(tickTitle(seconds));
    timer_ = std::make_unique<base::TimerSource>(base::Dispatch::main());
    // The timer belongs to the button and never fires after it is gone; the weak
    // link keeps a firing that is already queued from touching a dead button.
    std::weak_ptr<View> weak = weak_from_this();
    timer_->setEventHandler([weak] {
        if (auto self = std::static_pointer_cast<CountDownButton>(weak.lock())) self->tick();
    });
    timer_->schedule(1, 1);
    timer_->resume();
}

void CountDownButton::tick() {
    if (--secondsLeft_ > 0) {
        setTitle(tickTitle(secondsLeft_));
        return;
    }
    end(kFinishedTitle);
    auto keep = weak_from_this().lock();
    if (finished_) finished_(*this);
}

void CountDownButton::end(const std::string& title) {
    if (timer_) timer_->cancel();
    timer_.reset();
    secondsLeft_ = 0;
    setEnabled(true);
    setTitle(title);
}

void CountDownButton::stop() { end(kFinishedTitle); }

void CountDownButton::reset() { end(kInitialTitle); }

}  // namespace ui
