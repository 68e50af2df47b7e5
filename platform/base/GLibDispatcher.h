#pragma once

#include <thread>

#include "platform/base/Dispatcher.h"
#include "platform/base/TimedBlockQueue.h"

typedef struct _GSource GSource;
typedef struct _GMainContext GMainContext;

namespace base {

// Runs the application's blocks on GLib's default main context, so GTK, the web
// engine and our queues share one loop. Created on the main thread; the host then
// runs the GLib (or GTK) main loop as usual.
class GLibDispatcher final : public Dispatcher {
public:
    GLibDispatcher();
    ~GLibDispatcher() override;

    void schedule(double delaySeconds, std::function<void()> block) override;
    double monotonicNow() const override;
    double wallNow() const override;
    void sleep(double seconds) override;
    bool isLoopThread() const override;

    // Used by the GLib source callbacks.
    TimedBlockQueue& blocks() { return blocks_; }

private:
    TimedBlockQueue blocks_;
    GSource* source_ = nullptr;
    GMainContext* context_ = nullptr;
    std::thread::id loopThread_;
};

}  // namespace base
