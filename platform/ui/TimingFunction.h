#pragma once

#include <utility>

namespace ui {

// How an animation's value moves over its duration: maps the fraction of the time
// gone (0 to 1) to the fraction of the way done. The curves of the original
// platform: linear, ease in, ease out and ease in-out as cubic Béziers, and a
// damped spring that settles within the duration (it may pass its end and come
// back).
class TimingFunction {
public:
    // Linear.
    TimingFunction() = default;
    static TimingFunction linear() { return {}; }
    static TimingFunction easeIn() { return bezier(0.42, 0, 1, 1); }
    static TimingFunction easeOut() { return bezier(0, 0, 0.58, 1); }
    static TimingFunction easeInEaseOut() { return bezier(0.42, 0, 0.58, 1); }
    // A spring of damping ratio damping (0 to 1: below 1 it swings past the end)
    // starting with velocity in whole ways per second, settled at the end of
    // duration seconds.
    static TimingFunction spring(double damping, double velocity, double duration);

    // The fraction of the way done when progress (0 to 1) of the time has gone;
    // 0 before the start, 1 from the end on.
    double valueAt(double progress) const;
    // The lowest and the highest fraction of the way the curve reaches from its
    // start to its end: 0 and 1, unless it passes them (a spring may swing past its
    // end); a bound that holds every value.
    std::pair<double, double> valueRange() const;

private:
    enum class Kind { Linear, Bezier, Spring };
    static TimingFunction bezier(double x1, double y1, double x2, double y2);

    Kind kind_ = Kind::Linear;
    double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;  // Bézier control points
    double damping_ = 1, omega_ = 0, velocity_ = 0;  // spring, in units of the duration
};

}  // namespace ui
