#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <queue>
#include <vector>

namespace base {

// The blocks a dispatcher has yet to run, ordered by due time and then by the
// order they were added. Thread-safe; shared by every dispatcher kind.
class TimedBlockQueue {
public:
    void push(double due, std::function<void()> block);
    // The earliest block due at or before now, removed from the queue.
    std::optional<std::function<void()>> popDue(double now);
    // Due time of the earliest block, if any.
    std::optional<double> nextDue() const;
    size_t size() const;
    // Waits (real time) until a block is pushed or seconds pass; false on timeout.
    bool waitForPush(double seconds);
    // Wakes every waitForPush at once.
    void interrupt();

private:
    struct Entry {
        double due;
        uint64_t seq;
        std::function<void()> block;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    mutable std::mutex mutex_;
    std::condition_variable pushed_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> entries_;
    uint64_t nextSeq_ = 0;
    uint64_t pushCount_ = 0;
};

}  // namespace base
