#pragma once

#include "platform/ui/View.h"

namespace ui {

enum class ActivityIndicatorStyle { Gray, White, WhiteLarge };

// A spinner: twelve spokes fading round the circle. While it animates, the solid
// spoke steps on one place clockwise every twelfth of a second, a turn a second;
// a frame between two steps repaints nothing. Stopped, it hides itself unless
// hidesWhenStopped is off.
class ActivityIndicatorView : public View {
public:
    static constexpr int kSpokes = 12;

    // 20 x 20 points (37 x 37 for the large style), stopped.
    explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);

    ActivityIndicatorStyle style() const { return style_; }
    void setStyle(ActivityIndicatorStyle style);
    const Color& color() const { return color_; }
    void setColor(const Color& color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    // The spoke drawn solid, 0 at the top counting clockwise.
    int headSpoke() const;

    Size sizeThatFits(Size size) const override;
    void draw(cairo_t* cr) const override;
    bool animatesContent() const override { return animating_; }
    // A frame in which the solid spoke stepped on repaints the spinner; its own
    // layer animations, if any, are marked as any view's. A spinner out of sight
    // marks nothing.
    bool markAnimationFrame() override;

private:
    ActivityIndicatorStyle style_;
    Color color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    double startedAt_ = 0;  // monotonic time of startAnimating
    int markedHead_ = 0;    // the solid spoke of the last frame marked
};

}  // namespace ui
