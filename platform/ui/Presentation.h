#pragma once

#include <string_view>

#include "platform/base/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {

class View;
struct LayerAnimation;

// What a view shows at a moment: its model values (what the getters read) with
// the running animations of its layer applied, each at its progress along its
// timing curve. Animations on the same property: the last by key wins. Block
// animations move bounds, position, transform, opacity and background colour;
// keyed layer animations also turn and scale about the anchor point. The painter
// draws this; an animation that replaces another starts from it.
struct Presentation {
    Rect bounds;
    Point center;
    AffineTransform transform;
    // The turns and scales of keyed layer animations, after transform.
    AffineTransform layerTransform;
    double alpha = 1;
    Color backgroundColor;

    // The model values alone.
    static Presentation model(const View& view);
    // At the loop's current time.
    static Presentation of(const View& view);
    // At time (loop seconds).
    static Presentation at(const View& view, double time);
    // Applies animation as it shows fraction of the way from its from value to its
    // to value (the value of its timing curve).
    void apply(const LayerAnimation& animation, double fraction);
    // Maps bounds coordinates to the superview's, as View::transformToSuperview does.
    AffineTransform transformToSuperview(Point anchorPoint) const;
    // The value of a block-animated property in its layer-animation form (keyPath as
    // in ui::LayerAnimation); null for any other key path.
    base::Value valueFor(std::string_view keyPath) const;
};

}  // namespace ui
