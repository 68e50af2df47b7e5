#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace base {

// Kinds of run-time misuse, each one bit of the guard's mask.
enum class MisuseKind : long {
    UnrecognizedMessage = 2,
    Dictionary = 4,
    ArrayOrSet = 8,
    ReleasedObject = 16,
    KeyValueObserving = 32,
    Timer = 64,
    NotificationCenter = 128,
    String = 256,
};

// Catches run-time misuse that the platform survives (a text range past the end, an
// observer without a handler, ...) and reports each catch to one registered handler,
// which the props SDK turns into a crash report. The code that finds a misuse goes on
// with its safe result and calls report(); nothing reaches the handler until start()
// and only for the kinds in the mask. One guard for the process; report() may be
// called on any thread and the handler runs on the reporting thread.
class CrashGuard {
public:
    // The guard's message text (see message()), the kind's number, extra information.
    using Handler = std::function<void(const std::string& message, long kind, const Value& extra)>;

    static CrashGuard& shared();

    // The one handler; a new one replaces the old.
    void registerHandler(Handler handler);
    // The sum of the guarded kinds' numbers.
    void setMask(long mask);
    void start();

    // Hands a caught misuse to the handler when guarding is on and the kind is in the
    // mask. A misuse caught while the handler runs on the same thread is dropped, so
    // a faulty handler cannot recurse.
    void report(MisuseKind kind, std::string_view description);

    // "%ld\n%ld\n%@\n%@": the load address of the main executable (decimal), its
    // address slide (decimal), the description, and the call-stack symbols at this
    // moment in the platform's list description.
    static std::string message(std::string_view description);

private:
    CrashGuard() = default;

    std::mutex mutex_;
    Handler handler_;
    long mask_ = 0;
    bool started_ = false;
};

}  // namespace base
