#pragma once

#include <functional>
#include <utility>

#include "platform/base/Dispatch.h"

// Runs block on the main queue after a hop through the global queue: the way the
// core and the channel adapter hand results to their listeners, so that a listener
// is never called inside the call that produced the result.
inline void hopToMainQueue(std::function<void()> block) {
    base::Dispatch::global().async([block = std::move(block)] { base::Dispatch::main().async(block); });
}
