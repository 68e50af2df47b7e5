#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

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
// border, shadow, a corner mask, the anchor point and the keyed animations. Lives
// inside its view; main thread.
class View;

class Layer {
    // What a change of a property repaints: the view's own painting (its look), or
    // all that it and its subviews paint (where they are, or which of them it clips).
    enum class Reach { Look, Subtree };

public:
    // A property of the look. It reads as its value (get() and -> reach the value
    // itself: layer.shadowOffset->width); setting another value marks what the view
    // paints before and after the change (ui::DirtyRegion), as the original
    // platform redisplays a layer whose property is set.
    template <typename T, Reach kReach = Reach::Look>
    class Property {
    public:
        Property(Layer& layer, T value) : value_(std::move(value)), layer_(layer) {}
        Property(const Property&) = delete;
        Property& operator=(const Property& other) { return *this = other.value_; }
        Property& operator=(const T& value) {
            if (value_ == value) return *this;
            layer_.markChange(kReach);
            value_ = value;
            layer_.markChange(kReach);
            return *this;
        }
        operator const T&() const { return value_; }
        const T& get() const { return value_; }
        const T* operator->() const { return &value_; }
        explicit operator bool() const
            requires std::is_constructible_v<bool, const T&>
        {
            return bool(value_);
        }

    private:
        T value_;
        Layer& layer_;
    };

    Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    Property<double> cornerRadius{*this, 0};
    Property<double> borderWidth{*this, 0};
    Property<Color> borderColor{*this, Color::black()};
    Property<Color> shadowColor{*this, Color::black()};
    Property<double> shadowOpacity{*this, 0};
    Property<double> shadowRadius{*this, 3};
    Property<Size> shadowOffset{*this, Size{0, -3}};
    // A rounded-rectangle mask on chosen corners (mask layer with a path); it clips
    // the subviews as clipsToBounds does.
    Property<std::optional<unsigned>, Reach::Subtree> maskedCorners{*this, std::nullopt};
    Property<Size> maskCornerRadii{*this, Size{}};
    Property<Point, Reach::Subtree> anchorPoint{*this, Point{0.5, 0.5}};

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
    // Lets the view mark what a property's change repaints, once before the change
    // and once after it.
    void markChange(Reach reach) const;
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
