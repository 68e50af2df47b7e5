#pragma once

#include <atomic>
#include <thread>

#include "platform/base/Dispatcher.h"
#include "platform/base/TimedBlockQueue.h"

namespace base {

// The plain runner for command-line tools: run() turns the loop on the calling
// thread (which becomes the main thread) until stop() is called from any thread.
class LoopDispatcher final : public Dispatcher {
public:
    LoopDispatcher();

    void run();
    void stop();
    // Runs the loop until done() answers true or realSeconds pass; true when done.
    bool runUntil(const std::function<bool()>& done, double realSeconds);

    void schedule(double delaySeconds, std::function<void()> block) override;
    double monotonicNow() const override;
    double wallNow() const override;
    void sleep(double seconds) override;
    bool isLoopThread() const override;

private:
    void runDue();
    TimedBlockQueue blocks_;
    std::atomic<bool> stopped_{false};
    std::atomic<std::thread::id> loopThread_;
};

}  // namespace base
