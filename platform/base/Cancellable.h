#pragma once

#include <atomic>
#include <memory>

namespace base {

// A handle on a block scheduled for later. cancel() keeps the block from running
// if it has not run yet; copies share the same state. A default handle is inert.
class Cancellable {
public:
    Cancellable() = default;
    static Cancellable make() { return Cancellable(std::make_shared<std::atomic<bool>>(false)); }

    void cancel() const {
        if (flag_) flag_->store(true);
    }
    bool isCancelled() const { return flag_ && flag_->load(); }
    bool isValid() const { return flag_ != nullptr; }

private:
    explicit Cancellable(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace base
