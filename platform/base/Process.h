#pragma once

#include <functional>

namespace base {

// Ending the process, behind a hook so that tests can see an exit instead of dying.
class Process {
public:
    // Calls the exit hook with status; by default that is std::exit and does not
    // return. With a test hook installed, it returns after the hook.
    static void exit(int status);
    // Replaces the exit hook; an empty function restores std::exit.
    static void setExitHook(std::function<void(int)> hook);
    static void resetExitHook();
};

}  // namespace base
