/*
 * Holds the process's named queues and the one dispatcher that answers for time, sleeping and the
 * loop's thread. Queues are created at first use and live until the process ends. The clock and
 * thread calls fetch the dispatcher anew each time, so they follow a later install().
 */
#include "platform/base/Dispatch.h"

#include <mutex>

#include "platform/base/LoopDispatcher.h"

namespace base {
namespace {
std::mutex installMutex;
std::shared_ptr<Dispatcher>& installed() {
    static std::shared_ptr<Dispatcher> dispatcher;
    return dispatcher;
}
}  // namespace

Queue& Dispatch::main() {
    static Queue queue("main");
    return queue;
}

Queue& Dispatch::global() {
    static Queue queue("global");
    return queue;
}

Queue& Dispatch::loader() {
    static Queue queue("url-loader");
    return queue;
}

void Dispatch::install(std::shared_ptr<Dispatcher> dispatcher) {
    std::lock_guard lock(installMutex);
    installed() = std::move(dispatcher);
}

std::shared_ptr<Dispatcher> Dispatch::dispatcher() {
    std::lock_guard lock(installMutex);
    auto& d = installed();
    // Creation happens under the lock, so two threads asking first cannot end up with two loops.
    if (!d) d = std::make_shared<LoopDispatcher>();
    return d;
}

double Dispatch::now() { return dispatcher()->wallNow(); }

long long Dispatch::nowMilliseconds() { return static_cast<long long>(now() * 1000.0); }

void Dispatch::sleep(double seconds) { dispatcher()->sleep(seconds); }

bool Dispatch::isMainThread() { return dispatcher()->isLoopThread(); }

}  // namespace base
