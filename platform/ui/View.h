#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"

namespace ui {

class GestureRecognizer;
class SubviewIndex;
class Window;

// A rectangle of the retained view tree. Views are held by std::shared_ptr; a view
// owns its subviews and points weakly to its superview. The geometry is the
// original platform's: bounds (origin and size in the view's own coordinates),
// centre and transform in the superview, about the layer's anchor point; frame is
// derived from them. Nothing here draws on its own: gfx::Painter walks the tree,
// paints each view's background, border and shadow and calls draw() for content.
class View : public std::enable_shared_from_this<View> {
public:
    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry.
    Rect frame() const;
    virtual void setFrame(Rect frame);
    Rect bounds() const { return bounds_; }
    virtual void setBounds(Rect bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& transform);

    // Frame accessors; each setter changes only its own value.
    double x() const { return frame().x(); }
    double y() const { return frame().y(); }
    double width() const { return frame().width(); }
    double height() const { return frame().height(); }
    double left() const { return frame().minX(); }
    double right() const { return frame().maxX(); }
    double top() const { return frame().minY(); }
    double bottom() const { return frame().maxY(); }
    double centerX() const { return center_.x; }
    double centerY() const { return center_.y; }
    Size size() const { return frame().size; }
    void setX(double v);
    void setY(double v);
    void setWidth(double v);
    void setHeight(double v);
    void setLeft(double v) { setX(v); }
    void setTop(double v) { setY(v); }
    void setRight(double v) { setX(v - width()); }
    void setBottom(double v) { setY(v - height()); }
    void setCenterX(double v) { setCenter({v, center_.y}); }
    void setCenterY(double v) { setCenter({center_.x, v}); }
    void setSize(Size s);
    // The centre point as it is, not moved to the pixel grid (the layers call it so).
    Point sharpCenter() const { return center_; }
    // Takes the origin and the width from frame and keeps the current height.
    void setFramePreservingHeight(Rect frame);

    // Hierarchy.
    // Adding a view that already has a superview moves it; re-adding a subview moves
    // it to the top.
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubviewAt(const std::shared_ptr<View>& view, size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // Empty while the superview is still being constructed.
    std::shared_ptr<View> superview() const { return superview_ ? superview_->weak_from_this().lock() : nullptr; }
    View* superviewPointer() const { return superview_; }
    bool isDescendantOf(const View* ancestor) const;
    // The window at the root of this view's tree, if any.
    Window* window() const;
    // Depth first, this view included.
    std::shared_ptr<View> viewWithTag(int tag);
    template <typename T>
    std::vector<std::shared_ptr<T>> subviewsOfType() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& v : subviews_)
            if (auto t = std::dynamic_pointer_cast<T>(v)) out.push_back(t);
        return out;
    }

    // Appearance.
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    Color backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(Color color);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    // The text a person would read on this view (a label's text, a button's title);
    // test finders and logs use it.
    virtual std::string accessibilityLabel() const { return {}; }
    void setAccessibilityIdentifier(std::string id) { accessibilityIdentifier_ = std::move(id); }
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }

    // Layout.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Runs layoutSubviews on this view and its subtree where a layout is pending;
    // a subtree where none is pending is not walked (its ancestors know of every
    // pending one), so a frame costs nothing for views that did not change.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    // The window's safe-area insets where they overlap this view.
    EdgeInsets safeAreaInsets() const;

    // Responders and editing.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Resigns the first responder if it is this view or inside it.
    bool endEditing(bool force);
    static std::shared_ptr<View> currentFirstResponder();

    // Touches and hit testing.
    // The deepest visible, interactive view under point (in this view's
    // coordinates), front to back; hidden views, views with alpha below 0.01 and
    // views with interaction off take no touches, nor does anything inside them.
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;
    // By default a touch goes on to the superview, as a responder chain would.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    // A control that handles its own taps (buttons, text fields): a tap recognizer
    // of an ancestor does not take the tap from it.
    virtual bool handlesOwnTaps() const { return false; }

    // Coordinates.
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;
    Rect convertRectToView(const Rect& rect, const View* view) const;
    Rect convertRectFromView(const Rect& rect, const View* view) const;
    // This view's frame in the coordinates of its root (the window).
    Rect frameInWindow() const { return convertRectToView(bounds_, nullptr); }
    // Maps bounds coordinates to the superview's: about the anchor point, by the
    // transform, to the centre.
    AffineTransform transformToSuperview() const;

    // Painting hook: draws this view's own content in bounds coordinates, after the
    // painter has filled the background and before the subviews.
    virtual void draw(cairo_t* cr) const;
    // How far draw() paints beyond the bounds on each side (outwards). A view that
    // paints outside its bounds says so here, so that its marks and the painter's
    // partial repaints hold all that it paints.
    virtual EdgeInsets paintOverflow() const { return {}; }
    // Where the view paints itself when its bounds are bounds, in bounds
    // coordinates: the bounds, the overflow of its content and its shadow.
    Rect paintedArea(const Rect& bounds) const;
    // Marks this view's own area (bounds and shadow) for repainting, or a part of it
    // in bounds coordinates (ui::DirtyRegion), wherever the running animations of
    // the view and its ancestors show it. A view whose drawn content changes calls
    // it; the setters of geometry, visibility, colour, hierarchy and the layer's look
    // mark what they change on their own.
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect& rect);
    // Marks what the next frame of this view's running layer animations repaints;
    // by default everything its subtree may cover in the animations' course.
    // Returns whether any of that can show: an animation wholly out of sight (off
    // the screen, or outside an ancestor that clips) marks nothing and keeps no
    // frames coming.
    virtual bool markAnimationFrame();
    // Whether the drawn content changes with time on its own (an animated image):
    // such a view is marked on every frame as a running animation is. A view whose
    // answer changes calls animatesContentChanged().
    virtual bool animatesContent() const { return false; }
    // Whether this view or one below it runs a layer animation or animates its
    // content; the tree keeps count, so that a frame visits only where they run.
    bool animatesInSubtree() const { return animatingViews_ > 0; }

    // Everywhere this view and its subviews may paint while the running animations
    // of the subtree run, in the superview's coordinates (empty when hidden): their
    // own areas, each through the course of its view's animations (as
    // markAnimationFrame marks them) and cut by the views that clip. A bound for the
    // painting and the marks of the subtree, kept until something in it changes.
    Rect paintingReach() const;
    // Calls visit with each subview, back to front, whose painting reach meets area
    // (bounds coordinates), until visit returns false. Many subviews are looked up
    // in a spatial index of their reaches, so the cost follows what meets area.
    void forEachSubviewReaching(const Rect& area, const std::function<bool(View&)>& visit) const;

    // Block animations, as on the original platform: inside animations, the changes
    // of frame, bounds, centre, transform, alpha and background colour set the model
    // values at once (the getters read the end values) and each records an animation
    // on the layer from what the view shows at that moment (ui::Presentation: the
    // value of a running animation it replaces, else the old value) to the new
    // value, after delay, over duration, along the options' curve (ease in-out when
    // none is given) or the spring; the painter draws it frame by frame. A change of
    // such a value outside an animation ends the property's running animation, so
    // it shows at once. completion runs on the main queue after delay + duration
    // (twice the duration with kAnimationAutoreverse), with false when one of its
    // animations was replaced or ended before that; endless ones (kAnimationRepeat)
    // complete, with false, only when ended. When animations are disabled or neither
    // a duration nor a delay is given, the changes show at once and completion(true)
    // runs after the current event. Touches go by the model values, whatever the
    // options: an animated view takes them at its end place throughout (a cover
    // fading in must not let a tap through to the button under it).
    enum AnimationOption : unsigned {
        kAnimationAllowUserInteraction = 1 << 1,
        kAnimationBeginFromCurrentState = 1 << 2,
        kAnimationRepeat = 1 << 3,
        kAnimationAutoreverse = 1 << 4,
        kAnimationCurveEaseInOut = 0,
        kAnimationCurveEaseIn = 1 << 16,
        kAnimationCurveEaseOut = 2 << 16,
        kAnimationCurveLinear = 3 << 16,
    };
    static void animate(double duration, const std::function<void()>& animations,
                        std::function<void(bool)> completion = nullptr);
    static void animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                        std::function<void(bool)> completion = nullptr);
    // The curve is a spring of damping ratio damping (below 1 it swings past the end)
    // and initial velocity in whole ways per second; the options' curve is not used.
    static void animateWithSpring(double duration, double delay, double damping, double velocity, unsigned options,
                                  const std::function<void()>& animations,
                                  std::function<void(bool)> completion = nullptr);
    static void performWithoutAnimation(const std::function<void()>& actions);
    static bool areAnimationsEnabled();

    // Readable type name for tests and logs ("ui::Button").
    std::string typeName() const;

protected:
    // rect (bounds coordinates) on the screen, in points, wherever the running
    // animations of this view and its ancestors take it, cut by the ancestors that
    // clip; empty when this view is in no visible window, as nothing of it is
    // painted then.
    Rect screenArea(const Rect& rect) const;
    // Marks everything this view and its shown subviews may paint, wherever the
    // running animations of the view, of its subtree and of its ancestors show it
    // (nothing when it is hidden). The setters mark so before and after a change.
    void markCoveredArea();
    // Whether anything drawn in area (screen points, as screenArea gives it: cut by
    // the ancestors that clip) can show: it meets the screen.
    static bool showsOnScreen(const Rect& area);
    // Tells the tree that animatesContent() may answer otherwise now.
    void animatesContentChanged() { updateAnimating(); }
    // Called when this view moves into another superview (or none).
    virtual void didMoveToSuperview() {}
    virtual void willRemoveSubview(View*) {}
    virtual void didAddSubview(View*) {}
    Point anchorInBounds() const;

private:
    friend class Layer;

    void detachFromSuperview();
    bool isInVisibleWindow() const;
    // Forgets the painting reach of this view and of its ancestors, whose reaches
    // hold it, and tells the spatial index of each that holds one of them.
    void reachChanged();
    // The subviews were added, removed or reordered.
    void subviewsChanged();
    // Counts this view among the animating ones of its ancestors' subtrees while it
    // runs a layer animation or animates its content.
    void updateAnimating();
    // Adds count animating views to this view's and its ancestors' counts.
    void addAnimatingViews(long count);
    // Sets an animatable property (keyPath as in ui::LayerAnimation) by change():
    // records a block animation of it, or ends its running one (see animate).
    template <typename Change>
    void changeAnimatable(const char* keyPath, const Change& change);
    // The area this view paints itself, in bounds coordinates.
    Rect ownArea() const { return paintedArea(bounds_); }
    // bounds with the overflow of the content (paintOverflow).
    Rect contentArea(const Rect& bounds) const;
    // area (bounds coordinates) in the superview's coordinates, wherever the running
    // layer animations of this view take it (through its transform when none runs);
    // with ownPainting, also what the view paints of itself in any bounds that a
    // resize shows.
    Rect courseInSuperview(const Rect& area, bool ownPainting) const;
    // ownArea with the painting reaches of the subviews, unless this view clips them.
    Rect reachArea() const;
    // Marks area (bounds coordinates) wherever this view may show it
    // (courseInSuperview, then paintingOnScreen).
    void markPainting(const Rect& area, bool ownPainting) const;
    // What this view paints in inSuperview (its superview's coordinates), on the
    // screen: cut by the superview's clip, then as screenArea places it.
    Rect paintingOnScreen(const Rect& inSuperview) const;
    // Whether the view clips its subviews (to its bounds, or to its corner mask).
    bool clipsSubviews() const;
    // area (bounds coordinates) where the subviews can show: cut by the bounds when
    // this view clips them, by all the bounds a running resize shows.
    Rect cutByClip(const Rect& area) const;

    Rect bounds_;
    Point center_;
    AffineTransform transform_;
    std::vector<std::shared_ptr<View>> subviews_;
    // The owner of this view: a parent outlives its membership of its children
    // (its destructor and removal clear this), so a plain pointer is safe and
    // lets views build their subviews in their constructors.
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    Layer layer_;
    Color backgroundColor_ = Color::clear();
    std::string accessibilityIdentifier_;
    double alpha_ = 1;
    int tag_ = 0;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    bool hidden_ = false;
    bool opaque_ = true;
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    bool needsLayout_ = true;
    // A view of the subtree below (not this one) has a layout pending.
    bool subtreeNeedsLayout_ = false;
    bool animates_ = false;     // counted in animatingViews_
    long animatingViews_ = 0;   // in the subtree, this view included
    mutable bool reachKnown_ = false;
    mutable Rect reach_;
    // Made when many subviews are looked up by area.
    mutable std::unique_ptr<SubviewIndex> index_;
};

}  // namespace ui
