/*
 * Computes the values a view shows while its layer animates, without writing to the view. The path
 * starts from a copy of the model values; each animation's elapsed time becomes a fraction along
 * its curve, and apply uses that fraction either to overwrite a property or, for keyed turns,
 * scales and flips, to add to layerTransform. The result can then be turned into a mapping to the
 * superview, or read back by key path in the form that animations store.
 */
#include "platform/ui/Presentation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/FrameTime.h"
#include "platform/ui/View.h"

namespace ui {
namespace {

// A plain number is returned whatever the index. A missing or non-numeric element reads as 0, so
// an animation without a usable from value starts at 0.
double number(const base::Value& v, size_t index = 0) {
    if (v.is_number()) return v.get<double>();
    if (v.is_array() && v.size() > index && v[index].is_number()) return v[index].get<double>();
    return 0;
}

double lerp(double from, double to, double f) { return from + (to - from) * f; }

// Where an animation stands at time, as the fraction of the way along its timing
// curve: 0 until its delay has passed; its end value once it has run its course.
double fractionAt(const Layer& layer, const std::string& key, const LayerAnimation& a, double time) {
    const double elapsed = time - layer.beganAt(key) - a.delay;
    if (elapsed <= 0) return a.timing.valueAt(0);
    // Must come before the division below. Without a duration the animation stands at its to value
    // as soon as the delay is over.
    if (a.duration <= 0) return 1;
    const double cycles = elapsed / a.duration;
    // Cycles count single passes, so an autoreversing repeat takes two and ends back at the from
    // value. With duration 0.5, repeatCount 2 and autoreverses, the end comes after 4 cycles, 2
    // seconds past the delay.
    if (cycles >= a.repeatCount * (a.autoreverses ? 2 : 1)) return a.autoreverses ? 0 : 1;
    double p = std::fmod(cycles, a.autoreverses ? 2.0 : 1.0);
    // Folds the way back onto the way out: 1.3 cycles become 0.7, so the return follows the same
    // timing curve backwards.
    if (p > 1) p = 2 - p;
    return a.timing.valueAt(p);
}

// An affine transform as scale, shear, turn and move, so that a turn animates as a
// turn (a plain mix of the two matrices would shrink a half turn to nothing).
struct TransformParts {
    double sx = 1, sy = 1, shear = 0, angle = 0, tx = 0, ty = 0;

    // Splits the matrix by its rows: the length of (a, b) is sx and its direction the angle; the
    // part of (c, d) along that direction gives the shear, and what is left across it gives sy.
    static TransformParts of(const AffineTransform& t) {
        TransformParts parts;
        parts.tx = t.tx, parts.ty = t.ty;
        parts.sx = std::hypot(t.a, t.b);
        // A first row of zero length has no direction, so (1, 0) is used in place of a division by
        // zero.
        const double r0x = parts.sx > 0 ? t.a / parts.sx : 1, r0y = parts.sx > 0 ? t.b / parts.sx : 0;
        const double along = r0x * t.c + r0y * t.d;
        const double r1x = t.c - along * r0x, r1y = t.d - along * r0y;
        parts.sy = std::hypot(r1x, r1y);
        // A mirroring is kept as a negative sy. For {1, 0, 0, -1, 0, 0} the remainder is (0, -1)
        // and the cross product -1, so sy becomes -1 and the angle stays 0.
        if (r0x * r1y - r0y * r1x < 0) parts.sy = -parts.sy;
        // Divided by sy because transform() scales before it shears, which multiplies the shear by
        // sy again. For {1, 0, 3, 2, 0, 0}, along is 3 and sy is 2, so the shear is 1.5.
        parts.shear = parts.sy != 0 ? along / parts.sy : 0;
        parts.angle = std::atan2(r0y, r0x);
        return parts;
    }

    AffineTransform transform() const {
        AffineTransform t = AffineTransform::scale(sx, sy)
                                .concat(AffineTransform{1, 0, shear, 1, 0, 0})
                                .concat(AffineTransform::rotation(angle));
        // Set on the finished product, so the move is neither scaled nor turned.
        t.tx = tx, t.ty = ty;
        return t;
    }

    // Each part is mixed as a plain number: from angle 0 to a half turn, f = 0.5 gives a quarter
    // turn at full size.
    static TransformParts mix(const TransformParts& from, const TransformParts& to, double f) {
        return {lerp(from.sx, to.sx, f),       lerp(from.sy, to.sy, f), lerp(from.shear, to.shear, f),
                lerp(from.angle, to.angle, f), lerp(from.tx, to.tx, f), lerp(from.ty, to.ty, f)};
    }
};

AffineTransform transformOf(const base::Value& v) {
    return {number(v, 0), number(v, 1), number(v, 2), number(v, 3), number(v, 4), number(v, 5)};
}

// How wide a flipping layer shows along the axis it turns across: face-on at the
// start and the end, edge-on in the middle. Never quite 0, so the transform stays
// invertible for the painter.
double flipExtent(double f) { return std::max(std::abs(std::cos(M_PI * f)), 1e-3); }

// Only the flip has an effect here. From the top or bottom it squeezes the height; with any other
// side, or none, the width. At f = 0.25 the extent is cos 45°, about 0.71.
void applyTransition(Presentation& p, const LayerAnimation& a, double f) {
    if (!a.fromValue.is_string() || a.fromValue.get<std::string>() != LayerAnimation::kTransitionFlip) return;
    const std::string side = a.toValue.is_string() ? a.toValue.get<std::string>() : "";
    const bool vertical = side == LayerAnimation::kTransitionFromTop || side == LayerAnimation::kTransitionFromBottom;
    const double extent = flipExtent(f);
    p.layerTransform = p.layerTransform.scaled(vertical ? 1 : extent, vertical ? extent : 1);
}

}  // namespace

void Presentation::apply(const LayerAnimation& a, double f) {
    Presentation& p = *this;
    auto mixed = [&](size_t i) { return lerp(number(a.fromValue, i), number(a.toValue, i), f); };
    const std::string& path = a.keyPath;
    if (path == LayerAnimation::kTransitionKeyPath) {
        applyTransition(p, a, f);
    } else if (path == "transform.rotation.z" || path == "transform.rotation") {
        // Multiplied into layerTransform, so a keyed turn and a keyed scale running together both
        // show; the branches that assign replace what an earlier key left.
        p.layerTransform = p.layerTransform.rotated(mixed(0));
    } else if (path == "transform.scale") {
        p.layerTransform = p.layerTransform.scaled(mixed(0), mixed(0));
    } else if (path == "position") {
        p.center = {mixed(0), mixed(1)};
    } else if (path == "opacity") {
        p.alpha = mixed(0);
    } else if (path == "bounds") {
        // A spring that swings past a small size shows no size, not one below none.
        p.bounds = {mixed(0), mixed(1), std::max(0.0, mixed(2)), std::max(0.0, mixed(3))};
    } else if (path == "backgroundColor") {
        p.backgroundColor = {mixed(0), mixed(1), mixed(2), mixed(3)};
    } else if (path == "transform") {
        p.transform = TransformParts::mix(TransformParts::of(transformOf(a.fromValue)),
                                          TransformParts::of(transformOf(a.toValue)), f)
                          .transform();
    }
}

Presentation Presentation::model(const View& view) {
    Presentation p;
    p.bounds = view.bounds();
    p.center = view.center();
    p.transform = view.transform();
    p.alpha = view.alpha();
    p.backgroundColor = view.backgroundColor();
    return p;
}

Presentation Presentation::of(const View& view) {
    if (view.layer().animations().empty()) return model(view);
    return at(view, FrameTime::now());
}

Presentation Presentation::at(const View& view, double time) {
    Presentation p = model(view);
    const Layer& layer = view.layer();
    for (const auto& [key, a] : layer.animations()) p.apply(a, fractionAt(layer, key, a, time));
    return p;
}

// Moves the anchor to the origin, applies both transforms there and then moves it to center, so
// turns and scales pivot on the anchor. With bounds (0, 0, 100, 50) and anchor point (0.5, 0.5),
// the pivot is (50, 25).
AffineTransform Presentation::transformToSuperview(Point anchorPoint) const {
    const Point anchor{bounds.x() + anchorPoint.x * bounds.width(), bounds.y() + anchorPoint.y * bounds.height()};
    return AffineTransform::translation(-anchor.x, -anchor.y)
        .concat(transform)
        .concat(layerTransform)
        .concat(AffineTransform::translation(center.x, center.y));
}

// The element order has to match the indices that apply reads, since a value returned here can
// serve as the from value of a new animation.
base::Value Presentation::valueFor(std::string_view keyPath) const {
    if (keyPath == "position") return {center.x, center.y};
    if (keyPath == "opacity") return alpha;
    if (keyPath == "bounds") return {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
    if (keyPath == "backgroundColor") return {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
    if (keyPath == "transform") return {transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty};
    return nullptr;
}

}  // namespace ui
