#pragma once

#include <functional>
#include <memory>

#include "platform/base/TimerSource.h"
#include "platform/ui/Button.h"

namespace ui {

// The SMS-code button: start(n) disables it and counts down on the main queue,
// one title per second ("剩余n秒", n going down); at 0 it is enabled again with the
// title "重新获取" and runs its finished action. It starts as "获取验证码", and
// reset() brings that back.
class CountDownButton : public Button {
public:
    static constexpr char kInitialTitle[] = "获取验证码";
    static constexpr char kFinishedTitle[] = "重新获取";
    // The title while n seconds are left.
    static std::string tickTitle(int seconds);

    explicit CountDownButton(Rect frame = {});
    ~CountDownButton() override;

    // Starts (or restarts) a count of seconds; 0 or less ends at once.
    void start(int seconds);
    // Ends the count now, with the finished title, without the finished action.
    void stop();
    // Ends the count and shows the initial title.
    void reset();
    bool isCounting() const { return timer_ != nullptr; }
    int secondsLeft() const { return secondsLeft_; }
    void setFinishedAction(std::function<void(CountDownButton&)> action) { finished_ = std::move(action); }

private:
    void tick();
    void end(const std::string& title);

    std::unique_ptr<base::TimerSource> timer_;
    std::function<void(CountDownButton&)> finished_;
    int secondsLeft_ = 0;
};

}  // namespace ui
