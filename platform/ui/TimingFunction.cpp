#include "platform/ui/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// A spring has settled when what is left of its swing is below this part of the way.
constexpr double kSettled = 0.001;

// One coordinate of a cubic Bézier from (0, 0) to (1, 1) with control values p1, p2.
double bezierAt(double t, double p1, double p2) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

double bezierSlope(double t, double p1, double p2) {
    const double u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

}  // namespace

TimingFunction TimingFunction::bezier(double x1, double y1, double x2, double y2) {
    TimingFunction f;
    f.kind_ = Kind::Bezier;
    f.x1_ = x1, f.y1_ = y1, f.x2_ = x2, f.y2_ = y2;
    return f;
}

TimingFunction TimingFunction::spring(double damping, double velocity, double duration) {
    TimingFunction f;
    f.kind_ = Kind::Spring;
    // An undamped spring never settles: some damping is always left.
    f.damping_ = std::clamp(damping, 0.05, 1.0);
    // The swing decays as exp(-damping * omega * t): settled at the end of the duration.
    f.omega_ = -std::log(kSettled) / f.damping_;
    f.velocity_ = velocity * std::max(0.0, duration);
    return f;
}

double TimingFunction::valueAt(double progress) const {
    if (!(progress > 0)) return 0;
    if (progress >= 1) return 1;
    switch (kind_) {
        case Kind::Linear:
            return progress;
        case Kind::Bezier: {
            // The curve's time t where its x is progress (x grows with t): Newton's
            // steps, then halving where the slope is too flat for them.
            double t = progress;
            for (int i = 0; i < 8; ++i) {
                const double error = bezierAt(t, x1_, x2_) - progress;
                if (std::abs(error) < 1e-7) return bezierAt(t, y1_, y2_);
                const double slope = bezierSlope(t, x1_, x2_);
                if (std::abs(slope) < 1e-6) break;
                t = std::clamp(t - error / slope, 0.0, 1.0);
            }
            double low = 0, high = 1;
            t = progress;
            for (int i = 0; i < 40; ++i) {
                const double x = bezierAt(t, x1_, x2_);
                if (std::abs(x - progress) < 1e-7) break;
                (x < progress ? low : high) = t;
                t = (low + high) / 2;
            }
            return bezierAt(t, y1_, y2_);
        }
        case Kind::Spring: {
            // x(t) = 1 - e^(-z w t) (cos(wd t) + (z w - v) / wd sin(wd t)), starting at 0
            // with velocity v; critically damped: 1 - e^(-w t) (1 + (w - v) t).
            const double t = progress;
            const double decay = std::exp(-damping_ * omega_ * t);
            if (damping_ >= 1) return 1 - decay * (1 + (omega_ - velocity_) * t);
            const double wd = omega_ * std::sqrt(1 - damping_ * damping_);
            return 1 - decay * (std::cos(wd * t) + (damping_ * omega_ - velocity_) / wd * std::sin(wd * t));
        }
    }
    return progress;
}

std::pair<double, double> TimingFunction::valueRange() const {
    std::pair<double, double> range{0, 1};
    auto take = [&](double t) {
        if (!(t > 0 && t < 1)) return;
        const double value = valueAt(t);
        range.first = std::min(range.first, value), range.second = std::max(range.second, value);
    };
    switch (kind_) {
        case Kind::Linear:
            break;
        case Kind::Bezier:
            // The curve lies within its control points.
            range = {std::min({0.0, y1_, y2_}), std::max({1.0, y1_, y2_})};
            break;
        case Kind::Spring:
            // The swing turns where the slope is 0: for the damped swing where
            // tan(wd t) = -v / (z w (z w - v) / wd + wd), every half turn; critically
            // damped once, where v + w (w - v) t = 0.
            if (damping_ >= 1) {
                if (omega_ != velocity_) take(-velocity_ / (omega_ * (omega_ - velocity_)));
                break;
            }
            const double a = damping_ * omega_;
            const double wd = omega_ * std::sqrt(1 - damping_ * damping_);
            const double phase = std::atan2(-velocity_, a * (a - velocity_) / wd + wd);
            for (int k = -1; (phase + k * M_PI) / wd < 1; ++k) take((phase + k * M_PI) / wd);
            break;
    }
    return range;
}

}  // namespace ui
