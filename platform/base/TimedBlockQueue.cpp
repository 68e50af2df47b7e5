/*
 * Keeps blocks in a heap under one mutex and lets a thread sleep until something new arrives.
 * push() and interrupt() both raise a counter and notify, and waitForPush() watches that counter.
 * Blocks are handed out by popDue() and run by the caller, outside the lock, so a block may itself
 * push.
 */
#include "platform/base/TimedBlockQueue.h"

#include <chrono>

namespace base {

void TimedBlockQueue::push(double due, std::function<void()> block) {
    {
        std::lock_guard lock(mutex_);
        entries_.push(Entry{due, nextSeq_++, std::move(block)});
        ++pushCount_;
    }
    pushed_.notify_all();
}

std::optional<std::function<void()>> TimedBlockQueue::popDue(double now) {
    std::lock_guard lock(mutex_);
    if (entries_.empty() || entries_.top().due > now) return std::nullopt;
    // top() is const, hence the cast. Only the block is moved out; due and seq, which order the
    // heap, stay intact for pop().
    auto block = std::move(const_cast<Entry&>(entries_.top()).block);
    entries_.pop();
    return block;
}

std::optional<double> TimedBlockQueue::nextDue() const {
    std::lock_guard lock(mutex_);
    if (entries_.empty()) return std::nullopt;
    return entries_.top().due;
}

size_t TimedBlockQueue::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

bool TimedBlockQueue::waitForPush(double seconds) {
    std::unique_lock lock(mutex_);
    // Counting pushes, not entries, notices a block that another thread has already popped again.
    // Pushes made before this call do not count.
    const uint64_t seen = pushCount_;
    return pushed_.wait_for(lock, std::chrono::duration<double>(seconds),
                            [&] { return pushCount_ != seen; });
}

void TimedBlockQueue::interrupt() {
    {
        std::lock_guard lock(mutex_);
        // Raising the count satisfies the waiters' condition, so their waits return true although
        // no block was added.
        ++pushCount_;
    }
    pushed_.notify_all();
}

}  // namespace base
