/*
 * Filters reports of misuse and passes the accepted ones, with addresses and a call stack, to a
 * registered handler. registerHandler(), setMask() and start() may come in any order, but report()
 * drops everything until all three have taken effect. The settings are shared between threads
 * under one mutex, while the mark for a running handler belongs to each thread.
 */
#include "platform/base/CrashGuard.h"

#include <execinfo.h>
#include <link.h>

#include <cstdlib>
#include <utility>

#include "platform/base/Format.h"
#include "platform/base/Registry.h"

namespace base {
namespace {

struct ImageAddresses {
    long loadAddress = 0;
    long slide = 0;
};

// The first object dl_iterate_phdr visits is the main executable: its load bias is
// the slide, and its lowest loadable segment moved by that bias is where it starts.
int readMainImage(dl_phdr_info* info, size_t, void* data) {
    auto* image = static_cast<ImageAddresses*>(data);
    // All ones means that no loadable segment has been seen. For an executable linked at 4194304
    // and not moved, the slide is 0 and the load address 4194304.
    ElfW(Addr) lowest = ~ElfW(Addr){0};
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD && header.p_vaddr < lowest) lowest = header.p_vaddr;
    }
    if (lowest == ~ElfW(Addr){0}) lowest = 0;
    image->slide = static_cast<long>(info->dlpi_addr);
    image->loadAddress = static_cast<long>(info->dlpi_addr + lowest);
    return 1;  // only the first object
}

Value callStackSymbols() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    Value symbols = Value::array();
    // The pointers and their texts share one allocated block, so a single free() after the loop
    // releases them all.
    char** names = backtrace_symbols(frames, count);
    if (!names) return symbols;
    for (int i = 0; i < count; ++i) symbols.push_back(names[i]);
    std::free(names);
    return symbols;
}

// Per thread, so that a handler running on one thread does not silence reports from another.
thread_local bool inHandler = false;

}  // namespace

CrashGuard& CrashGuard::shared() {
    // Kept by the registry for the whole process: reports may come while exiting.
    return Registry::instance<CrashGuard>([] { return std::shared_ptr<CrashGuard>(new CrashGuard()); });
}

void CrashGuard::registerHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void CrashGuard::setMask(long mask) {
    std::lock_guard lock(mutex_);
    mask_ = mask;
}

void CrashGuard::start() {
    std::lock_guard lock(mutex_);
    started_ = true;
}

void CrashGuard::report(MisuseKind kind, std::string_view description) {
    if (inHandler) return;
    const long number = static_cast<long>(kind);
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // With the mask 12 (4 + 8) a Dictionary misuse passes, while Timer gives 64 & 12 = 0 and
        // is dropped.
        if (!started_ || !(mask_ & number) || !handler_) return;
        // The copy lets the handler run without the lock, so it can itself call setMask() or
        // registerHandler() without deadlock.
        handler = handler_;
    }
    // The destructor clears the mark even when the handler throws; otherwise this thread would
    // report nothing more.
    struct HandlerScope {
        HandlerScope() { inHandler = true; }
        ~HandlerScope() { inHandler = false; }
    } scope;
    handler(message(description), number, Value::object({{"description", std::string(description)}}));
}

std::string CrashGuard::message(std::string_view description) {
    ImageAddresses image;
    dl_iterate_phdr(readMainImage, &image);
    return format("%ld\n%ld\n%@\n%@", image.loadAddress, image.slide, std::string(description),
                  describe(callStackSymbols()));
}

}  // namespace base
