/*
 * Pins the clock for a frame: the outermost Frame stores the monotonic time, now() answers it, and
 * that Frame's destructor clears it.
 */
#include "platform/ui/FrameTime.h"

#include <optional>

#include "platform/base/Dispatch.h"
#include "platform/base/MainThread.h"

namespace ui {
namespace {

std::optional<double>& pinned() {
    BASE_ASSERT_MAIN_THREAD();
    static std::optional<double> time;
    return time;
}

}  // namespace

double FrameTime::now() {
    if (const auto& time = pinned()) return *time;
    return base::Dispatch::dispatcher()->monotonicNow();
}

// An inner Frame finds a time already pinned, so its destructor leaves it alone.
FrameTime::Frame::Frame() : outermost_(!pinned()) {
    if (outermost_) pinned() = base::Dispatch::dispatcher()->monotonicNow();
}

FrameTime::Frame::~Frame() {
    if (outermost_) pinned().reset();
}

}  // namespace ui
