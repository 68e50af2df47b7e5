#include "platform/base/MainThread.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace base {

// On Linux the first thread's id is the process id. Asked on every text layout and
// every check, so each thread asks the system once: two system calls a time would
// cost more than the layout's cache lookup they guard.
bool MainThread::isCurrent() {
    thread_local const bool isMain = ::gettid() == ::getpid();
    return isMain;
}

void MainThread::check(const char* file, int line) {
    if (isCurrent()) return;
    std::fprintf(stderr, "%s:%d: called off the main thread\n", file, line);
    std::abort();
}

}  // namespace base
