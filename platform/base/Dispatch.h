#pragma once

#include <functional>
#include <memory>

#include "platform/base/Dispatcher.h"
#include "platform/base/Queue.h"

namespace base {

// The process's queues and clock. The queues the layers name (main, global, the URL
// loader's delegate queue) all run on the installed dispatcher's loop; only the
// network I/O thread and the web engine run elsewhere, and they hand results back
// through these queues. Until a dispatcher is installed, a LoopDispatcher is used.
class Dispatch {
public:
    static Queue& main();
    static Queue& global();
    // The URL loader's serial delegate queue: where POST completions run.
    static Queue& loader();

    static void install(std::shared_ptr<Dispatcher> dispatcher);
    // The installed dispatcher, shared: a caller keeps it alive for as long as it
    // holds the pointer, even when another is installed meanwhile (from any thread).
    static std::shared_ptr<Dispatcher> dispatcher();

    // Seconds since 1970 on the dispatcher's clock (virtual in tests).
    static double now();
    // Milliseconds since 1970, truncated.
    static long long nowMilliseconds();
    // Blocks the calling thread; in tests, moves virtual time instead.
    static void sleep(double seconds);
    static bool isMainThread();
};

}  // namespace base
