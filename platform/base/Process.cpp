/*
 * Ends the process through a replaceable hook kept in a function static and meant for the main
 * thread; while one is set, it receives the status in place of std::exit.
 */
#include "platform/base/Process.h"

#include <cstdlib>
#include <utility>

#include "platform/base/MainThread.h"

namespace base {
namespace {

std::function<void(int)>& hook() {
    static std::function<void(int)> current;
    return current;
}

}  // namespace

void Process::exit(int status) {
    BASE_ASSERT_MAIN_THREAD();
    // A copy: the hook may replace itself.
    const std::function<void(int)> current = hook();
    if (current) {
        current(status);
        return;
    }
    std::exit(status);
}

void Process::setExitHook(std::function<void(int)> newHook) {
    BASE_ASSERT_MAIN_THREAD();
    hook() = std::move(newHook);
}

// A null argument makes an empty function, which exit() tests as false.
void Process::resetExitHook() { setExitHook(nullptr); }

}  // namespace base
