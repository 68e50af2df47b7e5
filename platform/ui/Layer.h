#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TimingFunction.h"

namespace ui {

// Which corners a rounded mask rounds.
enum Corner : unsigned {
    kCornerTopLeft = 1,
    kCornerTopRight = 2,
    kCornerBottomLeft = 4,
    kCornerBottomRight = 8,
    kCornerAll = 15,
};

// A keyed layer animation. There is no render clock headlessly: adding one records
// it, and a finite one calls didStop(true) after delay + duration * repeatCount on
// the main queue; removing it first calls didStop(false). The painter shows running
// animations at the current time of the loop (ui::Presentation): until its delay
// has passed an animation shows its fromValue. The block animations of ui::View
// record theirs here under the property's own name.
struct LayerAnimation {
    // "transform.rotation.z", "transform.scale", "position" ([x, y]), "opacity";
    // block animations also "bounds" ([x, y, w, h]), "transform" ([a, b, c, d, tx,
    // ty]) and "backgroundColor" ([r, g, b, a]); transitions kTransitionKeyPath.
    std::string keyPath;
    base::Value fromValue;
    base::Value toValue;
    double duration = 0.25;
    double delay = 0;
    double repeatCount = 1;  // kRepeatForever for endless
    bool autoreverses = false;
    TimingFunction timing;
    std::function<void(bool finished)> didStop;

    static constexpr double kRepeatForever = std::numeric_limits<double>::infinity();

    // A transition of the layer's content: what the layer shows changes with the
    // effect of type (kTransitionFlip) coming from the side subtype
    // (kTransitionFromRight, ...). The content's new state is set right after
    // adding it. The flip turns the layer edge-on by the middle of the duration and
    // back face-on by its end: about the vertical axis from the right or left,
    // about the horizontal one from the top or bottom.
    static constexpr char kTransitionKeyPath[] = "transition";
    static constexpr char kTransitionFlip[] = "oglFlip";
    static constexpr char kTransitionFromRight[] = "fromRight";
    static constexpr char kTransitionFromLeft[] = "fromLeft";
    static constexpr char kTransitionFromTop[] = "fromTop";
    static constexpr char kTransitionFromBottom[] = "fromBottom";
    static LayerAnimation transition(const std::string& type, const std::string& subtype, double duration);

    // delay with every cycle; infinite for an endless animation.
    double totalTime() const { return delay + duration * repeatCount * (autoreverses ? 2 : 1); }
};

// The look of a view that the original platform keeps on its layer: corners,
// border, shadow, a corner mask, the anchor point and the keyed animations.
class View;

class Layer {
public:
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::black();
    Color shadowColor = Color::black();
    double shadowOpacity = 0;
    double shadowRadius = 3;
    Size shadowOffset{0, -3};
    // A rounded-rectangle mask on chosen corners (mask layer with a path).
    std::optional<unsigned> maskedCorners;
    Size maskCornerRadii;
    Point anchorPoint{0.5, 0.5};

    void addAnimation(LayerAnimation animation, const std::string& key);
    void removeAnimation(const std::string& key);
    void removeAllAnimations();
    const LayerAnimation* animationForKey(const std::string& key) const;
    const std::map<std::string, LayerAnimation>& animations() const { return animations_; }
    // Loop time (monotonic seconds) at which each animation was added.
    double beganAt(const std::string& key) const;

private:
    friend class View;

    // Lets the view mark what the animation covers when one starts or ends.
    void markAnimationArea() const;
    // Tells the view that an animation was added or taken away: its painting reach
    // changes, and it may start or stop counting as animating.
    void animationsChanged() const;

    struct Running {
        unsigned generation;
        double began;
    };
    std::map<std::string, LayerAnimation> animations_;
    std::map<std::string, Running> running_;
    unsigned generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // guards pending completions
    View* view_ = nullptr;  // the view this layer belongs to (it lives inside it)
};

}  // namespace ui
