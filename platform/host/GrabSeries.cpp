/*
 * Judges a run of window grabs one at a time, remembering the last difference and when its run
 * began, so grabs must arrive in time order.
 */
#include "platform/host/GrabSeries.h"

#include <algorithm>
#include <utility>

namespace host {

bool GrabSeries::overlap(const gfx::ImageDifference::Box& a, const gfx::ImageDifference::Box& b) {
    // Edges that only touch share nothing: x ranges 0-10 and 10-20 give 10 < 10, false.
    return std::max(a.x0, b.x0) < std::min(a.x1, b.x1) && std::max(a.y0, b.y0) < std::min(a.y1, b.y1);
}

GrabSeries::Verdict GrabSeries::add(std::optional<Found> found, double time) {
    ++grabs_;
    if (!found) {
        current_.reset();
        if (!moving_ || time >= start_ + kMovingSeconds) return Verdict::Shown;
        return Verdict::LookAgain;
    }
    if (!current_ || !overlap(current_->box, found->box)) {
        heldSince_ = time;
        heldFrom_ = grabs_;
    }
    current_ = std::move(found);
    if (!moving_) return time >= start_ + kShowSeconds ? Verdict::Differs : Verdict::LookAgain;
    if (time - heldSince_ >= kHoldSeconds) return Verdict::Differs;
    // With start 0, differences that keep jumping about give StillChanging from 3 s on.
    return time >= start_ + kMovingSeconds + kHoldSeconds ? Verdict::StillChanging : Verdict::LookAgain;
}

}  // namespace host
