/*
 * Draws a spinner whose picture follows from the time: headSpoke() turns the time since
 * startAnimating() into a spoke number, and draw() fades the other spokes from there.
 * markAnimationFrame() compares that number with the last one it marked and asks for a redraw when
 * it changed. Starting and stopping set animating_ before they call animatesContentChanged(),
 * because animatesContent() answers from that flag.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Dispatch.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/FrameTime.h"

namespace ui {
namespace {

Color defaultColor(ActivityIndicatorStyle style) {
    return style == ActivityIndicatorStyle::Gray ? Color::gray() : Color::white();
}

double sideOf(ActivityIndicatorStyle style) { return style == ActivityIndicatorStyle::WhiteLarge ? 37 : 20; }

}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View({0, 0, sideOf(style), sideOf(style)}), style_(style), color_(defaultColor(style)) {
    setUserInteractionEnabled(false);
    setHidden(true);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
    // The style's own color replaces one given to setColor(), so a custom color has to be set
    // after the style. The frame stays as it is; only sizeThatFits() changes, say from 20 to 37.
    style_ = style;
    color_ = defaultColor(style);
    setNeedsDisplay();
}

void ActivityIndicatorView::setColor(const Color& color) {
    color_ = color;
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While the spinner runs, the flag is only remembered, and stopAnimating() acts on it.
    if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
    // A second start must not reset startedAt_, or the head would jump back to the top.
    if (animating_) return;
    animating_ = true;
    startedAt_ = base::Dispatch::dispatcher()->monotonicNow();
    markedHead_ = 0;
    animatesContentChanged();
    setHidden(false);
    setNeedsDisplay();
}

void ActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    setNeedsDisplay();
    animatesContentChanged();
    if (hidesWhenStopped_) setHidden(true);
}

int ActivityIndicatorView::headSpoke() const {
    if (!animating_) return 0;
    const double elapsed = FrameTime::now() - startedAt_;
    // A frame time before startedAt_ would give a negative count, so it is held at 0. After 1.3 s,
    // floor(15.6) is 15, and 15 % 12 makes spoke 3 the head.
    return static_cast<int>(std::max(0.0, std::floor(elapsed * kSpokes))) % kSpokes;
}

bool ActivityIndicatorView::markAnimationFrame() {
    const bool animationsShow = !layer().animations().empty() && View::markAnimationFrame();
    // Out of sight, markedHead_ keeps its old value, so the first visible frame repaints if the
    // head has moved on since.
    if (!showsOnScreen(screenArea(bounds()))) return animationsShow;
    const int head = headSpoke();
    if (head != markedHead_) {
        markedHead_ = head;
        setNeedsDisplay();
    }
    // Stays true between two steps as well: it tells that the spinner is running, not that this
    // frame repaints.
    return animating_ || animationsShow;
}

Size ActivityIndicatorView::sizeThatFits(Size) const { return {sideOf(style_), sideOf(style_)}; }

void ActivityIndicatorView::draw(cairo_t* cr) const {
    const Rect b = bounds();
    const double radius = std::min(b.width(), b.height()) / 2;
    if (radius <= 0) return;
    const Point c = b.center();
    const double width = std::max(1.0, radius * 0.2);
    const int head = headSpoke();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < kSpokes; ++i) {
        // The quarter turn taken off puts spoke 0 at the top; spoke 3 then has angle 0 and points
        // right.
        const double angle = 2 * M_PI * i / kSpokes - M_PI / 2;
        const double dx = std::cos(angle), dy = std::sin(angle);
        // The head spoke is solid; the ones behind it fade.
        const int behind = (head - i + kSpokes) % kSpokes;
        // With the head at 3, spoke 3 has alpha 1, spoke 2 is one behind with 0.9375, and spoke 4
        // is eleven behind with 0.3125.
        const double alpha = 1.0 - 0.75 * behind / double(kSpokes);
        // Half the line width is taken off the outer end, so that the round cap stops at the
        // radius and not past it.
        Drawing::line(cr, {c.x + dx * radius * 0.45, c.y + dy * radius * 0.45},
                      {c.x + dx * (radius - width / 2), c.y + dy * (radius - width / 2)}, color_.withAlpha(color_.a * alpha),
                      width);
    }
}

}  // namespace ui
