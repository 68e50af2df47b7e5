#pragma once

#include "platform/ui/View.h"

namespace ui {

enum class ActivityIndicatorStyle { Gray, White, WhiteLarge };

// A spinner: twelve spokes fading round the circle, turned by a keyed rotation
// animation ("spin") while it animates, so the painter shows it turning. Stopped,
// it hides itself unless hidesWhenStopped is off.
class ActivityIndicatorView : public View {
public:
    static constexpr char kSpinAnimationKey[] = "spin";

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

    Size sizeThatFits(Size size) const override;
    void draw(cairo_t* cr) const override;
    // The spokes lie in the disc inside the bounds, and the spin turns them about the
    // centre: a frame of the spin repaints the bounds alone.
    void markAnimationFrame() override;

private:
    ActivityIndicatorStyle style_;
    Color color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

}  // namespace ui
