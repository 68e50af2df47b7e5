#include "platform/base/Process.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace base {
namespace {

std::mutex& hookMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(int)>& hook() {
    static std::function<void(int)> current;
    return current;
}

}  // namespace

void Process::exit(int status) {
    std::function<void(int)> current;
    {
        std::lock_guard lock(hookMutex());
        current = hook();
    }
    if (current) {
        current(status);
        return;
    }
    std::exit(status);
}

void Process::setExitHook(std::function<void(int)> newHook) {
    std::lock_guard lock(hookMutex());
    hook() = std::move(newHook);
}

void Process::resetExitHook() { setExitHook(nullptr); }

}  // namespace base
