#include "platform/base/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace base {

void log(std::string_view line) {
    // One write per line under a lock, so lines from the network thread and the
    // main thread never interleave.
    static std::mutex mutex;
    std::string out(line);
    out += '\n';
    std::lock_guard lock(mutex);
    std::fwrite(out.data(), 1, out.size(), stderr);
}

}  // namespace base
