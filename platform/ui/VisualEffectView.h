#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace ui {

enum class BlurEffectStyle { Dark, Light, ExtraLight };

// A blur over what lies below, drawn as a translucent fill of the style's tint
// (the painter does not blur). Subviews go into contentView(), which fills it.
class VisualEffectView : public View {
public:
    explicit VisualEffectView(BlurEffectStyle style = BlurEffectStyle::Dark, Rect frame = {});

    BlurEffectStyle style() const { return style_; }
    // Made on first use, once the view is owned by a std::shared_ptr.
    const std::shared_ptr<View>& contentView();

    void layoutSubviews() override;
    void draw(cairo_t* cr) const override;
    // The tint's fill with its opacity times alpha: one fill, so that a painter may
    // fold the view's own opacity into it instead of painting it in a layer.
    void drawTint(cairo_t* cr, double alpha) const;

private:
    BlurEffectStyle style_;
    std::shared_ptr<View> contentView_;
};

}  // namespace ui
