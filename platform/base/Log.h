#pragma once

#include <string_view>

#include "platform/base/Format.h"

namespace base {

// Free-form console logging: each call writes one line to standard error, whole,
// so it may be called from any thread. There are no levels and no log file. Never pass secrets (passwords, tokens, stored values).
void log(std::string_view line);

// log() of base::format(fmt, args...), so "%@" and the printf conversions work.
template <typename... Args>
void logf(std::string_view fmt, const Args&... args) {
    log(base::format(fmt, args...));
}

}  // namespace base
