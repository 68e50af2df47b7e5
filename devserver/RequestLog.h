#pragma once

#include <mutex>
#include <utility>
#include <vector>

// The requests a local server has received, in the order they arrived, each as the
// server's own record type, and how many of them are still being answered. Server
// threads add; tests read (a test waits for a late answer's work to be done before
// it goes on). Safe to use from any thread.
template <typename Recorded>
class RequestLog {
public:
    // A request being answered: it counts as such until this goes. A server's
    // handler keeps it from the request's arrival to the end of its answer.
    class Answering {
    public:
        explicit Answering(RequestLog& log) : log_(log) {}
        ~Answering() {
            std::lock_guard lock(log_.mutex_);
            --log_.answering_;
        }
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;

    private:
        RequestLog& log_;
    };

    // Records a request that has arrived, being answered while the result lives.
    [[nodiscard]] Answering add(Recorded recorded) {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(recorded));
        ++answering_;
        return Answering(*this);
    }
    std::vector<Recorded> all() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // The requests received whose answer has not ended: waiting out a delay or a
    // hold, or being answered.
    size_t answering() const {
        std::lock_guard lock(mutex_);
        return answering_;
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
    size_t answering_ = 0;
};
