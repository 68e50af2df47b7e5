/*
 * Draws a translucent tint chosen by the blur style and keeps one content view stretched over its
 * bounds. draw() is drawTint() at full strength; the content view is made by the first
 * contentView() call and resized on each layout pass.
 */
#include "platform/ui/VisualEffectView.h"

#include "platform/ui/Drawing.h"

namespace ui {

VisualEffectView::VisualEffectView(BlurEffectStyle style, Rect frame) : View(frame), style_(style) {}

const std::shared_ptr<View>& VisualEffectView::contentView() {
    if (!contentView_) {
        contentView_ = std::make_shared<View>(bounds());
        addSubview(contentView_);
    }
    return contentView_;
}

void VisualEffectView::layoutSubviews() {
    if (contentView_) contentView_->setFrame(bounds());
}

void VisualEffectView::draw(cairo_t* cr) const { drawTint(cr, 1); }

void VisualEffectView::drawTint(cairo_t* cr, double alpha) const {
    Color tint;
    switch (style_) {
        case BlurEffectStyle::Dark: tint = Color::rgb(28, 28, 28, 0.73); break;
        case BlurEffectStyle::Light: tint = Color::white(0.6); break;
        case BlurEffectStyle::ExtraLight: tint = Color::rgb(247, 247, 247, 0.8); break;
    }
    // Dark with alpha 0.5 fills at opacity 0.73 * 0.5 = 0.365.
    Drawing::fillRect(cr, bounds(), tint.withAlpha(tint.a * alpha), layer().cornerRadius);
}

}  // namespace ui
