#pragma once

#include <optional>
#include <string>

#include "platform/gfx/ImageDifference.h"

namespace host {

// The grabs of the window that the window check takes for one screenshot, one
// after another, each with the difference it showed from the picture it should
// show or none, and what they come to.
//
// A still picture is shown once a grab shows it. The host's own drawing is on
// screen after its frame, but a page's frame comes from its web process, seconds
// late on a busy machine (the game page showed in the window 2 to 3 s after its
// snapshot did): the picture fails only when the window has not come to show it
// within kShowSeconds.
//
// A picture that moves on its own is watched for kMovingSeconds. A difference
// counts once every grab has shown one, each overlapping the one before, for
// kHoldSeconds; a grab that shows none, or one elsewhere, starts the count anew:
// what the window shows for a moment only (a frame drawn late) is none, and the
// same patch shown again later is a new one. A window that keeps showing
// differences that come and go fails once kHoldSeconds more have passed.
class GrabSeries {
public:
    static constexpr double kShowSeconds = 10;
    static constexpr double kMovingSeconds = 2;
    static constexpr double kHoldSeconds = 1;

    struct Found {
        gfx::ImageDifference::Box box;  // pixels
        std::string text;
    };
    enum class Verdict {
        LookAgain,
        Shown,          // the window shows the picture
        Differs,        // a difference held (moving) or the window never showed it (still)
        StillChanging,  // moving: differences came and went until the time was up
    };

    // Whether two differences lie in one place: their boxes share a pixel.
    static bool overlap(const gfx::ImageDifference::Box& a, const gfx::ImageDifference::Box& b);

    // start: when the picture was written, in seconds on the clock of the grabs.
    GrabSeries(bool moving, double start) : moving_(moving), start_(start) {}

    // The next grab, taken at time: the difference it showed, or none.
    Verdict add(std::optional<Found> found, double time);

    bool moving() const { return moving_; }
    double start() const { return start_; }
    int grabs() const { return grabs_; }
    // The difference the last grab showed, if any; the grab that first showed it
    // (counted from 1) and when.
    const std::optional<Found>& current() const { return current_; }
    int heldFrom() const { return heldFrom_; }
    double heldSince() const { return heldSince_; }

private:
    bool moving_;
    double start_;
    int grabs_ = 0;
    std::optional<Found> current_;
    int heldFrom_ = 0;
    double heldSince_ = 0;
};

}  // namespace host
