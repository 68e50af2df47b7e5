#include "platform/ui/View.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <typeinfo>
#include <utility>

#include "platform/base/Dispatch.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SubviewIndex.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

std::weak_ptr<View>& firstResponderSlot() {
    static std::weak_ptr<View> responder;
    return responder;
}

int& animationsDisabledDepth() {
    static int depth = 0;
    return depth;
}

// What the completion of one block animation learns from its animations.
struct AnimationGroup {
    bool finished = true;
    // Set for an endless group only: it completes when one of its animations ends.
    std::function<void(bool)> onEnd;
};

// A block animation whose changes are being recorded: the animation each change
// gets (without its values) and the group it belongs to. Nested blocks stack.
struct AnimationBlock {
    LayerAnimation animation;
    std::shared_ptr<AnimationGroup> group;
};

std::vector<AnimationBlock>& animationBlocks() {
    static std::vector<AnimationBlock> blocks;
    return blocks;
}

TimingFunction curveOf(unsigned options) {
    switch (options & View::kAnimationCurveLinear) {
        case View::kAnimationCurveEaseIn:
            return TimingFunction::easeIn();
        case View::kAnimationCurveEaseOut:
            return TimingFunction::easeOut();
        case View::kAnimationCurveLinear:
            return TimingFunction::linear();
        default:
            return TimingFunction::easeInEaseOut();
    }
}

// Runs animations, recording the changes they make as animations with timing, and
// then completion as View::animate describes.
void runAnimationBlock(double duration, double delay, unsigned options, const TimingFunction& timing,
                       const std::function<void()>& animations, std::function<void(bool)> completion) {
    duration = std::max(0.0, duration);
    delay = std::max(0.0, delay);
    if (!View::areAnimationsEnabled() || (duration <= 0 && delay <= 0)) {
        if (animations) animations();
        if (completion) base::Dispatch::main().async([completion = std::move(completion)] { completion(true); });
        return;
    }
    AnimationBlock block;
    block.animation.duration = duration;
    block.animation.delay = delay;
    block.animation.timing = timing;
    block.animation.autoreverses = (options & View::kAnimationAutoreverse) != 0;
    if (options & View::kAnimationRepeat) block.animation.repeatCount = LayerAnimation::kRepeatForever;
    block.group = std::make_shared<AnimationGroup>();
    const double total = block.animation.totalTime();
    std::shared_ptr<AnimationGroup> group = block.group;
    if (completion && !std::isfinite(total)) {
        group->onEnd = [completion = std::move(completion)](bool finished) { completion(finished); };
    }
    animationBlocks().push_back(std::move(block));
    if (animations) animations();
    animationBlocks().pop_back();
    if (!completion) return;
    base::Dispatch::main().after(total, [group, completion = std::move(completion)] { completion(group->finished); });
}

// The numbers from low to high.
struct Span {
    double low = 1, high = 1;

    Span times(const Span& o) const {
        const double p[4] = {low * o.low, low * o.high, high * o.low, high * o.high};
        return {*std::min_element(p, p + 4), *std::max_element(p, p + 4)};
    }
    Span with(double v) const { return {std::min(low, v), std::max(high, v)}; }
    double largest() const { return std::max(std::abs(low), std::abs(high)); }
};

// What a layer animation shows fraction of the way along.
Presentation shownAt(const View& view, const LayerAnimation& animation, double fraction) {
    Presentation shown = Presentation::model(view);
    shown.apply(animation, fraction);
    return shown;
}

// The smallest rectangle that holds both, flat ones too.
Rect hull(const Rect& a, const Rect& b) {
    const double x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

// Where a layer's shadow falls when its bounds are bounds, blur included (flat when
// they are flat and the shadow has no blur); nothing when it does not show.
std::optional<Rect> shadowArea(const Layer& layer, const Rect& bounds) {
    if (layer.shadowOpacity <= 0) return std::nullopt;
    const double grow = std::max(0.0, layer.shadowRadius.get());
    return Rect(bounds.x() + layer.shadowOffset->width - grow, bounds.y() + layer.shadowOffset->height - grow,
                bounds.width() + 2 * grow, bounds.height() + 2 * grow);
}

}  // namespace

Point Touch::locationInView(const View* view) const {
    return view ? view->convertPointFromView(windowLocation, nullptr) : windowLocation;
}

View::View(Rect frame) {
    layer_.view_ = this;
    setFrame(frame);
}

View::~View() {
    for (auto& sub : subviews_) sub->superview_ = nullptr;
    for (auto& r : recognizers_) r->attach(nullptr);
}

Point View::anchorInBounds() const {
    return {bounds_.origin.x + layer_.anchorPoint->x * bounds_.size.width,
            bounds_.origin.y + layer_.anchorPoint->y * bounds_.size.height};
}

// Maps this view's bounds coordinates into its superview's coordinates.
AffineTransform View::transformToSuperview() const {
    const Point anchor = anchorInBounds();
    return AffineTransform::translation(-anchor.x, -anchor.y)
        .concat(transform_)
        .concat(AffineTransform::translation(center_.x, center_.y));
}

Rect View::frame() const { return transformToSuperview().apply(bounds_); }

template <typename Change>
void View::changeAnimatable(const char* keyPath, const Change& change) {
    auto& blocks = animationBlocks();
    if (blocks.empty() || !areAnimationsEnabled()) {
        if (!layer_.animations_.empty()) layer_.removeAnimation(keyPath);
        change();
        return;
    }
    const base::Value from = Presentation::of(*this).valueFor(keyPath);
    change();
    base::Value to = Presentation::model(*this).valueFor(keyPath);
    if (from == to) {
        layer_.removeAnimation(keyPath);
        return;
    }
    const AnimationBlock& block = blocks.back();
    LayerAnimation animation = block.animation;
    animation.keyPath = keyPath;
    animation.fromValue = from;
    animation.toValue = std::move(to);
    animation.didStop = [group = block.group](bool finished) {
        if (finished) return;
        group->finished = false;
        if (auto onEnd = std::exchange(group->onEnd, nullptr)) onEnd(false);
    };
    layer_.addAnimation(std::move(animation), keyPath);
}

void View::setFrame(Rect frame) {
    const Point center{frame.origin.x + layer_.anchorPoint->x * frame.size.width,
                       frame.origin.y + layer_.anchorPoint->y * frame.size.height};
    if (bounds_.size != frame.size) {
        changeAnimatable("bounds", [&] {
            markCoveredArea();
            bounds_.size = frame.size;
            setNeedsLayout();
            markCoveredArea();
        });
    }
    if (center_ != center) {
        changeAnimatable("position", [&] {
            markCoveredArea();
            center_ = center;
            markCoveredArea();
        });
    }
}

void View::setBounds(Rect bounds) {
    if (bounds_ == bounds) return;
    changeAnimatable("bounds", [&] {
        markCoveredArea();
        if (bounds_.size != bounds.size) setNeedsLayout();
        bounds_ = bounds;
        markCoveredArea();
    });
}

void View::setCenter(Point center) {
    if (center_ == center) return;
    changeAnimatable("position", [&] {
        markCoveredArea();
        center_ = center;
        markCoveredArea();
    });
}

void View::setTransform(const AffineTransform& transform) {
    if (transform_ == transform) return;
    changeAnimatable("transform", [&] {
        markCoveredArea();
        transform_ = transform;
        markCoveredArea();
    });
}

void View::setHidden(bool hidden) {
    if (hidden_ == hidden) return;
    markCoveredArea();
    hidden_ = hidden;
    markCoveredArea();
}

void View::setAlpha(double alpha) {
    if (alpha_ == alpha) return;
    changeAnimatable("opacity", [&] {
        alpha_ = alpha;
        markCoveredArea();
    });
}

void View::setBackgroundColor(Color color) {
    if (backgroundColor_ == color) return;
    changeAnimatable("backgroundColor", [&] {
        backgroundColor_ = color;
        setNeedsDisplay();
    });
}

void View::setContentMode(ContentMode mode) {
    if (contentMode_ == mode) return;
    contentMode_ = mode;
    setNeedsDisplay();
}

void View::setClipsToBounds(bool clips) {
    if (clipsToBounds_ == clips) return;
    markCoveredArea();
    clipsToBounds_ = clips;
    markCoveredArea();
}

bool View::isInVisibleWindow() const {
    const Window* root = window();
    return root && root->isVisible();
}

Rect View::screenArea(const Rect& rect) const {
    const Window* window = this->window();
    if (!window || !window->isVisible()) return {};
    // Up the tree: the views that animate through their courses, the others all at
    // once through their transforms, so that a rectangle turned twice is boxed once;
    // cut by each ancestor that clips.
    Rect area = rect;
    AffineTransform still;
    for (const View* v = this; v->superview_; v = v->superview_) {
        if (v->layer_.animations().empty()) {
            still = still.concat(v->transformToSuperview());
        } else {
            area = v->courseInSuperview(still.apply(area), false);
            still = {};
        }
        if (v->superview_->clipsSubviews()) {
            area = v->superview_->cutByClip(still.apply(area));
            still = {};
            if (area.isEmpty()) return {};
        }
    }
    const Rect frame = window->frame();
    const Rect bounds = window->bounds();
    return still.apply(area).offsetBy(frame.minX() - bounds.x(), frame.minY() - bounds.y());
}

bool View::clipsSubviews() const { return clipsToBounds_ || layer_.maskedCorners; }

Rect View::cutByClip(const Rect& area) const {
    if (!clipsSubviews()) return area;
    // While a resize runs, the bounds it shows clip: all from one end to the other.
    Rect clip = bounds_;
    for (const auto& [key, a] : layer_.animations()) {
        if (a.keyPath != "bounds") continue;
        const auto [low, high] = a.timing.valueRange();
        for (const double f : {low, high}) {
            const Rect shown = shownAt(*this, a, f).bounds;
            clip = hull(clip, shown);
        }
    }
    return area.intersection(clip);
}

Rect View::contentArea(const Rect& bounds) const {
    const EdgeInsets overflow = paintOverflow();
    return bounds.insetBy({-overflow.top, -overflow.left, -overflow.bottom, -overflow.right});
}

Rect View::paintedArea(const Rect& bounds) const {
    const Rect content = contentArea(bounds);
    const std::optional<Rect> shadow = shadowArea(layer_, bounds);
    return shadow ? content.unionWith(*shadow) : content;
}

Rect View::reachArea() const {
    Rect area = ownArea();
    if (clipsSubviews()) return area;
    for (const auto& sub : subviews_) area = area.unionWith(sub->paintingReach());
    return area;
}

Rect View::paintingOnScreen(const Rect& inSuperview) const {
    return superview_->screenArea(superview_->cutByClip(inSuperview));
}

void View::markPainting(const Rect& area, bool ownPainting) const {
    if (!isInVisibleWindow()) return;
    DirtyRegion::add(superview_ ? paintingOnScreen(courseInSuperview(area, ownPainting)) : screenArea(area));
}

void View::setNeedsDisplay() {
    // The look kept on the layer (shadow, corners) is changed before a call.
    reachChanged();
    markPainting(ownArea(), true);
}

void View::setNeedsDisplayInRect(const Rect& rect) { markPainting(rect.intersection(ownArea()), false); }

void View::markCoveredArea() {
    reachChanged();
    if (!hidden_) markPainting(reachArea(), true);
}

bool View::showsOnScreen(const Rect& area) { return area.intersects(Screen::bounds()); }

bool View::markAnimationFrame() {
    if (!isInVisibleWindow()) return false;
    // Everything the subtree may paint through the whole course of the running
    // animations, of this view and of its ancestors.
    const Rect mark = superview_ ? paintingOnScreen(paintingReach()) : screenArea(reachArea());
    if (!showsOnScreen(mark)) return false;
    DirtyRegion::add(mark);
    return true;
}

Rect View::courseInSuperview(const Rect& area, bool ownPainting) const {
    if (layer_.animations().empty()) return transformToSuperview().apply(area);
    // Each geometric property shows its model value and, while the animation that
    // shows it runs (the last of its key path), any value along that animation's
    // whole course, which its timing curve bounds. Moves and resizes go in straight
    // lines, so the ends of the course hold all of it; a transform's course is
    // sampled, with room to spare for what lies between two samples. As the
    // animations need not keep step, every place is taken with every size and every
    // transform. Keyed turns, scales and flips come after the transform, about the
    // anchor: a turn sweeps the circle through the farthest corner, scales and flips
    // stretch each axis by any factor they pass through.
    constexpr int kTransformSamples = 24;
    const LayerAnimation* move = nullptr;
    const LayerAnimation* resize = nullptr;
    const LayerAnimation* reshape = nullptr;
    bool turns = false;
    Span scaleX, scaleY;
    for (const auto& [key, a] : layer_.animations()) {
        if (a.keyPath == "position") {
            move = &a;
        } else if (a.keyPath == "bounds") {
            resize = &a;
        } else if (a.keyPath == "transform") {
            reshape = &a;
        } else if (a.keyPath == "transform.rotation.z" || a.keyPath == "transform.rotation") {
            turns = true;
        } else if (a.keyPath == "transform.scale") {
            const auto [low, high] = a.timing.valueRange();
            const Span factor = Span{1, 1}
                                    .with(shownAt(*this, a, low).layerTransform.a)
                                    .with(shownAt(*this, a, high).layerTransform.a);
            scaleX = scaleX.times(factor);
            scaleY = scaleY.times(factor);
        } else if (a.keyPath == LayerAnimation::kTransitionKeyPath) {
            // A flip narrows one axis on its way edge-on and back.
            const AffineTransform edgeOn = shownAt(*this, a, 0.5).layerTransform;
            if (edgeOn.a < 1) scaleX = scaleX.times({0, 1});
            if (edgeOn.d < 1) scaleY = scaleY.times({0, 1});
        }
    }
    Span centreX{center_.x, center_.x}, centreY{center_.y, center_.y};
    std::vector<Rect> sizes{bounds_};
    std::vector<AffineTransform> transforms{transform_};
    if (move) {
        const auto [low, high] = move->timing.valueRange();
        for (const double f : {low, high}) {
            const Point c = shownAt(*this, *move, f).center;
            centreX = centreX.with(c.x), centreY = centreY.with(c.y);
        }
    }
    if (resize) {
        const auto [low, high] = resize->timing.valueRange();
        for (const double f : {low, high}) sizes.push_back(shownAt(*this, *resize, f).bounds);
    }
    if (reshape) {
        const auto [low, high] = reshape->timing.valueRange();
        for (int i = 0; i <= kTransformSamples; ++i) {
            transforms.push_back(shownAt(*this, *reshape, low + (high - low) * i / kTransformSamples).transform);
        }
    }
    const double stretch = std::max(scaleX.largest(), scaleY.largest());
    double spare = 0;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    Span courseX{kInfinity, -kInfinity}, courseY = courseX;
    for (const Rect& b : sizes) {
        // The corners of what shows in these bounds, about the anchor. A resize's
        // ends count even when they are flat: the sizes between them are not.
        std::vector<Point> corners;
        const Point anchor{b.x() + layer_.anchorPoint->x * b.width(), b.y() + layer_.anchorPoint->y * b.height()};
        auto addCorners = [&](const Rect& r) {
            for (const Point p : {Point{r.minX(), r.minY()}, Point{r.maxX(), r.minY()}, Point{r.minX(), r.maxY()},
                                  Point{r.maxX(), r.maxY()}}) {
                corners.push_back({p.x - anchor.x, p.y - anchor.y});
            }
        };
        if (!area.isEmpty()) addCorners(area);
        if (ownPainting) {
            // The content's and the shadow's corners each apart: a union of the two
            // (paintedArea) leaves out a flat one, as a flat end's are.
            addCorners(contentArea(b));
            if (const std::optional<Rect> shadow = shadowArea(layer_, b)) addCorners(*shadow);
        }
        if (corners.empty()) continue;
        std::vector<Point> last;
        for (size_t i = 0; i < transforms.size(); ++i) {
            Span xs{kInfinity, -kInfinity}, ys = xs;
            double farthest = 0;
            std::vector<Point> mapped;
            for (const Point corner : corners) {
                const Point p = transforms[i].apply(corner);
                xs = xs.with(p.x), ys = ys.with(p.y);
                farthest = std::max(farthest, std::hypot(p.x, p.y));
                // Between two samples of a transform's course a corner strays from the
                // line between them by far less than an eighth of the way (and a point).
                if (i > 1) {
                    const Point before = last[mapped.size()];
                    spare = std::max(spare, 1 + stretch * std::hypot(p.x - before.x, p.y - before.y) / 8);
                }
                mapped.push_back(p);
            }
            last = std::move(mapped);
            if (turns) {
                const double r = farthest * stretch;
                xs = {-r, r}, ys = {-r, r};
            } else {
                xs = scaleX.times(xs), ys = scaleY.times(ys);
            }
            courseX = courseX.with(xs.low).with(xs.high), courseY = courseY.with(ys.low).with(ys.high);
        }
    }
    const Rect course(courseX.low, courseY.low, courseX.high - courseX.low, courseY.high - courseY.low);
    // Flat, or nothing: nothing shows.
    if (!(course.width() > 0 && course.height() > 0)) return {};
    return Rect(course.x() + centreX.low, course.y() + centreY.low, course.width() + centreX.high - centreX.low,
                course.height() + centreY.high - centreY.low)
        .insetBy({-spare, -spare, -spare, -spare});
}

Rect View::paintingReach() const {
    if (reachKnown_) return reach_;
    reachKnown_ = true;
    reach_ = hidden_ ? Rect{} : courseInSuperview(reachArea(), true);
    return reach_;
}

void View::forEachSubviewReaching(const Rect& area, const std::function<bool(View&)>& visit) const {
    // Below this many subviews, looking at each costs less than keeping an index.
    constexpr size_t kIndexedSubviews = 64;
    if (subviews_.size() < kIndexedSubviews) {
        index_.reset();
        for (const auto& sub : subviews_) {
            if (sub->paintingReach().intersects(area) && !visit(*sub)) return;
        }
        return;
    }
    if (!index_) index_ = std::make_unique<SubviewIndex>();
    std::vector<View*> found;
    index_->find(subviews_, area, found);
    for (View* sub : found) {
        if (!visit(*sub)) return;
    }
}

void View::reachChanged() {
    // This view always, as its reach may have been left unknown while it was hidden
    // or inside a view that clips; then each ancestor up to one that knows already.
    for (View* v = this; v; v = v->superview_) {
        if (v != this && !v->reachKnown_) break;
        v->reachKnown_ = false;
        if (v->superview_ && v->superview_->index_) v->superview_->index_->reachChanged(v);
    }
}

void View::subviewsChanged() {
    if (index_) index_->subviewsChanged();
    reachChanged();
}

void View::updateAnimating() {
    const bool animates = !layer_.animations_.empty() || animatesContent();
    if (animates == animates_) return;
    animates_ = animates;
    addAnimatingViews(animates ? 1 : -1);
}

void View::addAnimatingViews(long count) {
    if (count == 0) return;
    for (View* v = this; v; v = v->superview_) v->animatingViews_ += count;
}

void View::setX(double v) {
    Rect f = frame();
    f.origin.x = v;
    setFrame(f);
}

void View::setY(double v) {
    Rect f = frame();
    f.origin.y = v;
    setFrame(f);
}

void View::setWidth(double v) {
    Rect f = frame();
    f.size.width = v;
    setFrame(f);
}

void View::setHeight(double v) {
    Rect f = frame();
    f.size.height = v;
    setFrame(f);
}

void View::setSize(Size s) { setFrame({frame().origin, s}); }

void View::setFramePreservingHeight(Rect frame) { setFrame({frame.origin, {frame.width(), height()}}); }

void View::detachFromSuperview() {
    View* parent = superview_;
    if (!parent) return;
    markCoveredArea();
    auto& list = parent->subviews_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& v) { return v.get() == this; });
    std::shared_ptr<View> keep;  // this view, alive until its old parent has let go of it
    if (it != list.end()) {
        keep = *it;
        parent->willRemoveSubview(this);
        list.erase(it);
    }
    parent->addAnimatingViews(-animatingViews_);
    parent->subviewsChanged();
    superview_ = nullptr;
}

void View::insertSubviewAt(const std::shared_ptr<View>& given, size_t index) {
    if (!given || given.get() == this || isDescendantOf(given.get())) return;
    // given may be an element of a list that the detaching below changes (a
    // superview's own subviews): a copy keeps the view and its place in the call.
    const std::shared_ptr<View> view = given;
    const bool sameParent = view->superview_ == this;
    view->detachFromSuperview();
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<long>(index), view);
    view->superview_ = this;
    addAnimatingViews(view->animatingViews_);
    subviewsChanged();
    view->markCoveredArea();
    didAddSubview(view.get());
    if (!sameParent) {
        view->setNeedsLayout();
        view->didMoveToSuperview();
    }
}

void View::addSubview(const std::shared_ptr<View>& view) {
    if (!view) return;
    const bool sameParent = view->superview_ == this;
    insertSubviewAt(view, sameParent ? subviews_.size() - 1 : subviews_.size());
}

void View::insertSubviewBelow(const std::shared_ptr<View>& given, const View* sibling) {
    if (!given) return;
    const std::shared_ptr<View> view = given;  // as in insertSubviewAt
    view->detachFromSuperview();
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    insertSubviewAt(view, it == subviews_.end() ? 0 : size_t(it - subviews_.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& given, const View* sibling) {
    if (!given) return;
    const std::shared_ptr<View> view = given;  // as in insertSubviewAt
    view->detachFromSuperview();
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    insertSubviewAt(view, it == subviews_.end() ? subviews_.size() : size_t(it - subviews_.begin()) + 1);
}

void View::removeFromSuperview() {
    if (!superview_) return;
    if (auto responder = firstResponderSlot().lock(); responder && responder->isDescendantOf(this)) {
        responder->resignFirstResponder();
    }
    auto keep = weak_from_this().lock();
    detachFromSuperview();
    didMoveToSuperview();
}

void View::bringSubviewToFront(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto v = *it;
    subviews_.erase(it);
    subviews_.push_back(v);
    subviewsChanged();
    v->markCoveredArea();
}

void View::sendSubviewToBack(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    auto v = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), v);
    subviewsChanged();
    v->markCoveredArea();
}

bool View::isDescendantOf(const View* ancestor) const {
    for (const View* v = this; v; v = v->superview_) {
        if (v == ancestor) return true;
    }
    return false;
}

Window* View::window() const {
    const View* v = this;
    while (v->superview_) v = v->superview_;
    return dynamic_cast<Window*>(const_cast<View*>(v));
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    if (tag_ == tag) return weak_from_this().lock();
    for (const auto& sub : subviews_) {
        if (auto hit = sub->viewWithTag(tag)) return hit;
    }
    return nullptr;
}

void View::setNeedsLayout() {
    needsLayout_ = true;
    // Every ancestor up to one that knows already.
    for (View* v = superview_; v && !v->subtreeNeedsLayout_; v = v->superview_) v->subtreeNeedsLayout_ = true;
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    if (!subtreeNeedsLayout_) return;
    // Cleared first: a layout below that asks for another marks it again.
    subtreeNeedsLayout_ = false;
    // layoutSubviews may add or remove subviews: walk a copy.
    const auto children = subviews_;
    for (const auto& sub : children) {
        if (sub->needsLayout_ || sub->subtreeNeedsLayout_) sub->layoutIfNeeded();
    }
}

Size View::sizeThatFits(Size) const { return bounds_.size; }

void View::sizeToFit() {
    const Size fit = sizeThatFits(bounds_.size);
    Rect f = frame();
    f.size = fit;
    setFrame(f);
}

EdgeInsets View::safeAreaInsets() const {
    Window* w = window();
    if (!w) return {};
    const EdgeInsets wi = w->windowSafeAreaInsets();
    const Rect r = frameInWindow();
    const Rect wb = w->bounds();
    return {std::max(0.0, wi.top - r.minY()), std::max(0.0, wi.left - r.minX()),
            std::max(0.0, r.maxY() - (wb.height() - wi.bottom)), std::max(0.0, r.maxX() - (wb.width() - wi.right))};
}

bool View::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    auto current = firstResponderSlot().lock();
    if (current.get() == this) return true;
    if (current && !current->resignFirstResponder()) return false;
    firstResponderSlot() = weak_from_this();
    setNeedsDisplay();
    return true;
}

bool View::resignFirstResponder() {
    if (firstResponderSlot().lock().get() == this) {
        firstResponderSlot().reset();
        setNeedsDisplay();
    }
    return true;
}

bool View::isFirstResponder() const { return firstResponderSlot().lock().get() == this; }

bool View::endEditing(bool) {
    auto responder = firstResponderSlot().lock();
    if (!responder || !responder->isDescendantOf(this)) return false;
    return responder->resignFirstResponder();
}

std::shared_ptr<View> View::currentFirstResponder() { return firstResponderSlot().lock(); }

std::shared_ptr<View> View::hitTest(Point point) {
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01) return nullptr;
    if (!pointInside(point)) return nullptr;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& sub = *it;
        const Point local = sub->transformToSuperview().inverted().apply(point);
        if (auto hit = sub->hitTest(local)) return hit;
    }
    return shared_from_this();
}

bool View::pointInside(Point point) const { return bounds_.contains(point); }

void View::touchesBegan(const Touch& touch) {
    if (superview_) superview_->touchesBegan(touch);
}

void View::touchesMoved(const Touch& touch) {
    if (superview_) superview_->touchesMoved(touch);
}

void View::touchesEnded(const Touch& touch) {
    if (superview_) superview_->touchesEnded(touch);
}

void View::touchesCancelled(const Touch& touch) {
    if (superview_) superview_->touchesCancelled(touch);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    recognizers_.push_back(recognizer);
    recognizer->attach(this);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    std::erase_if(recognizers_, [&](const auto& r) {
        if (r.get() != recognizer) return false;
        r->attach(nullptr);
        return true;
    });
}

Point View::convertPointToView(Point point, const View* view) const {
    Point p = point;
    for (const View* v = this; v; v = v->superview_) {
        if (v == view) return p;
        if (!v->superview_) break;  // the root's coordinates are the window's
        p = v->transformToSuperview().apply(p);
    }
    return view ? view->convertPointFromView(p, nullptr) : p;
}

Point View::convertPointFromView(Point point, const View* view) const {
    // Into root coordinates first, then down the chain from the root to this view.
    const Point inRoot = view ? view->convertPointToView(point, nullptr) : point;
    std::vector<const View*> chain;
    for (const View* v = this; v; v = v->superview_) chain.push_back(v);
    Point p = inRoot;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!(*it)->superview_) continue;  // the root's own coordinates
        p = (*it)->transformToSuperview().inverted().apply(p);
    }
    return p;
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
    const Point corners[4] = {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()},
                              {rect.minX(), rect.maxY()}, {rect.maxX(), rect.maxY()}};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Point& c : corners) {
        const Point p = convertPointToView(c, view);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
    const Point corners[4] = {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()},
                              {rect.minX(), rect.maxY()}, {rect.maxX(), rect.maxY()}};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Point& c : corners) {
        const Point p = convertPointFromView(c, view);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void View::draw(cairo_t*) const {}

void View::animate(double duration, const std::function<void()>& animations, std::function<void(bool)> completion) {
    animate(duration, 0, 0, animations, std::move(completion));
}

void View::animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
    runAnimationBlock(duration, delay, options, curveOf(options), animations, std::move(completion));
}

void View::animateWithSpring(double duration, double delay, double damping, double velocity, unsigned options,
                             const std::function<void()>& animations, std::function<void(bool)> completion) {
    runAnimationBlock(duration, delay, options, TimingFunction::spring(damping, velocity, duration), animations,
                      std::move(completion));
}

void View::performWithoutAnimation(const std::function<void()>& actions) {
    ++animationsDisabledDepth();
    if (actions) actions();
    --animationsDisabledDepth();
}

bool View::areAnimationsEnabled() { return animationsDisabledDepth() == 0; }

std::string View::typeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

}  // namespace ui
