/*
 * Plugs a queue of timed blocks into GLib's main loop as a custom event source. schedule() stores
 * a block with its due time and wakes the loop; prepare and check then tell GLib when the earliest
 * block is due, and dispatch runs it. Due times and these callbacks use the same monotonic clock,
 * so changes to the wall clock do not shift delays.
 */
#include "platform/base/GLibDispatcher.h"

#include <glib.h>

#include <chrono>

namespace base {
namespace {

struct BlockSource {
    // Must stay the first member: GLib allocates the whole struct but passes around a GSource
    // pointer, which the callbacks cast back.
    GSource source;
    GLibDispatcher* owner;
};

double monotonicSeconds() { return static_cast<double>(g_get_monotonic_time()) / 1e6; }

gboolean prepare(GSource* source, gint* timeoutMs) {
    auto* self = reinterpret_cast<BlockSource*>(source)->owner;
    auto next = self->blocks().nextDue();
    // With nothing queued the source sets no time limit on the loop's wait; the wakeup in
    // schedule() ends it.
    if (!next) {
        *timeoutMs = -1;
        return FALSE;
    }
    // The wait is cut to whole milliseconds plus one: 0.0105 s gives 11 ms. Waking early would
    // only make the loop go round again.
    const double wait = *next - monotonicSeconds();
    if (wait <= 0) {
        *timeoutMs = 0;
        return TRUE;
    }
    *timeoutMs = static_cast<gint>(wait * 1000.0) + 1;
    return FALSE;
}

gboolean check(GSource* source) {
    auto* self = reinterpret_cast<BlockSource*>(source)->owner;
    auto next = self->blocks().nextDue();
    return next && *next <= monotonicSeconds();
}

gboolean dispatch(GSource* source, GSourceFunc, gpointer) {
    auto* self = reinterpret_cast<BlockSource*>(source)->owner;
    // Run what is due now; blocks they post for now run on the next turn, so GTK
    // and the web engine get their share of the loop in between.
    const double now = monotonicSeconds();
    // A block posted within the same clock tick could still count as due, so the queue's size at
    // the start also limits the turn.
    size_t budget = self->blocks().size();
    while (budget-- > 0) {
        auto block = self->blocks().popDue(now);
        if (!block) break;
        (*block)();
    }
    return G_SOURCE_CONTINUE;
}

GSourceFuncs blockSourceFuncs = {prepare, check, dispatch, nullptr, nullptr, nullptr};

}  // namespace

GLibDispatcher::GLibDispatcher() : context_(g_main_context_default()), loopThread_(std::this_thread::get_id()) {
    source_ = g_source_new(&blockSourceFuncs, sizeof(BlockSource));
    reinterpret_cast<BlockSource*>(source_)->owner = this;
    g_source_set_priority(source_, G_PRIORITY_DEFAULT);
    g_source_attach(source_, context_);
}

GLibDispatcher::~GLibDispatcher() {
    // Detaching comes first and happens while blocks_ still exists, so the loop has no source left
    // that points to a destroyed queue.
    g_source_destroy(source_);
    g_source_unref(source_);
}

void GLibDispatcher::schedule(double delaySeconds, std::function<void()> block) {
    blocks_.push(monotonicNow() + (delaySeconds > 0 ? delaySeconds : 0), std::move(block));
    // The loop may be waiting with a timeout computed before this push; without the wakeup, a
    // block posted from another thread could start late.
    g_main_context_wakeup(context_);
}

double GLibDispatcher::monotonicNow() const { return monotonicSeconds(); }

double GLibDispatcher::wallNow() const { return static_cast<double>(g_get_real_time()) / 1e6; }

void GLibDispatcher::sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool GLibDispatcher::isLoopThread() const { return std::this_thread::get_id() == loopThread_; }

}  // namespace base
