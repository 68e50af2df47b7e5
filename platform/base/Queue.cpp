/*
 * Hands blocks to the installed dispatcher, wrapped so that a thread-local pointer names their
 * queue while they run; isCurrent() and current() read that pointer.
 */
#include "platform/base/Queue.h"

#include "platform/base/Dispatch.h"

namespace base {
namespace {
thread_local const Queue* currentQueue = nullptr;
}

Queue::Queue(std::string label) : label_(std::move(label)) {}

std::function<void()> Queue::wrap(std::function<void()> block, Cancellable handle) {
    // The wrapper holds a bare this, so the queue must outlive its posted blocks.
    return [this, block = std::move(block), handle] {
        // Cancelling does not unschedule: the wrapper still runs, but skips the block.
        if (handle.isCancelled()) return;
        // Restored afterwards, so a block run inside another leaves the outer queue current.
        const Queue* outer = currentQueue;
        currentQueue = this;
        block();
        currentQueue = outer;
    };
}

void Queue::async(std::function<void()> block) {
    Dispatch::dispatcher()->schedule(0, wrap(std::move(block), Cancellable()));
}

Cancellable Queue::after(double seconds, std::function<void()> block) {
    Cancellable handle = Cancellable::make();
    Dispatch::dispatcher()->schedule(seconds < 0 ? 0 : seconds, wrap(std::move(block), handle));
    return handle;
}

bool Queue::isCurrent() const { return currentQueue == this; }

const Queue* Queue::current() { return currentQueue; }

}  // namespace base
