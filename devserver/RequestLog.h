#pragma once

#include <mutex>
#include <utility>
#include <vector>

// The requests a local server has received, in the order they arrived, each as the
// server's own record type. Server threads add; tests read. Safe to use from any
// thread.
template <typename Recorded>
class RequestLog {
public:
    void add(Recorded recorded) {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(recorded));
    }
    std::vector<Recorded> all() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Forgets the requests so far (a long test run keeps the log small).
    void clear() {
        std::lock_guard lock(mutex_);
        requests_.clear();
        requests_.shrink_to_fit();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Recorded> requests_;
};
