#pragma once

#include <functional>
#include <string>

#include "platform/base/Cancellable.h"

namespace base {

// A named dispatch queue. Every queue hands its blocks to the one installed
// Dispatcher, so all blocks run on the main loop in the order they were posted;
// the queue's identity still tells code which queue it is "on" (isCurrent), which
// is what the layers rely on when they say "on the loader's queue".
class Queue {
public:
    explicit Queue(std::string label);
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    const std::string& label() const { return label_; }
    // Posts block to run after the current one. Thread-safe.
    void async(std::function<void()> block);
    // Posts block to run after seconds (fractions allowed). Thread-safe.
    Cancellable after(double seconds, std::function<void()> block);
    // True while one of this queue's blocks is running on this thread.
    bool isCurrent() const;
    // The queue whose block is running on this thread, or nullptr.
    static const Queue* current();

private:
    std::function<void()> wrap(std::function<void()> block, Cancellable handle);
    std::string label_;
};

}  // namespace base
