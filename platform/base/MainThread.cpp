#include "platform/base/MainThread.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace base {

// On Linux the first thread's id is the process id.
bool MainThread::isCurrent() { return ::gettid() == ::getpid(); }

void MainThread::check(const char* file, int line) {
    if (isCurrent()) return;
    std::fprintf(stderr, "%s:%d: called off the main thread\n", file, line);
    std::abort();
}

}  // namespace base
