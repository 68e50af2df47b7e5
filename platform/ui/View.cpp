#include "platform/ui/View.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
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
    return {bounds_.origin.x + layer_.anchorPoint.x * bounds_.size.width,
            bounds_.origin.y + layer_.anchorPoint.y * bounds_.size.height};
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
    const Point center{frame.origin.x + layer_.anchorPoint.x * frame.size.width,
                       frame.origin.y + layer_.anchorPoint.y * frame.size.height};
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
    const Rect frame = window->frame();
    const Rect bounds = window->bounds();
    return convertRectToView(rect, nullptr).offsetBy(frame.minX() - bounds.x(), frame.minY() - bounds.y());
}

Rect View::paintedArea(const Rect& bounds) const {
    const EdgeInsets overflow = paintOverflow();
    const Rect content = bounds.insetBy({-overflow.top, -overflow.left, -overflow.bottom, -overflow.right});
    if (layer_.shadowOpacity <= 0) return content;
    const double grow = std::max(0.0, layer_.shadowRadius);
    const Rect shadow(bounds.x() + layer_.shadowOffset.width - grow, bounds.y() + layer_.shadowOffset.height - grow,
                      bounds.width() + 2 * grow, bounds.height() + 2 * grow);
    return content.unionWith(shadow);
}

Rect View::coveredArea() const {
    Rect area = ownArea();
    if (clipsToBounds_) return area;
    for (const auto& sub : subviews_) {
        if (sub->hidden_) continue;
        area = area.unionWith(sub->transformToSuperview().apply(sub->coveredArea()));
    }
    return area;
}

void View::setNeedsDisplay() {
    // The look kept on the layer (shadow, corners) is changed before a call.
    reachChanged();
    DirtyRegion::add(screenArea(ownArea()));
}

void View::setNeedsDisplayInRect(const Rect& rect) { DirtyRegion::add(screenArea(rect.intersection(ownArea()))); }

void View::markCoveredArea() {
    reachChanged();
    if (isInVisibleWindow()) DirtyRegion::add(screenArea(coveredArea()));
}

bool View::showsOnScreen(const Rect& area) const {
    Rect shown = area.intersection(Screen::bounds());
    for (const View* v = superview_; v && !shown.isEmpty(); v = v->superview_) {
        if (v->clipsToBounds_ || v->layer_.maskedCorners) shown = shown.intersection(v->screenArea(v->bounds_));
    }
    return !shown.isEmpty();
}

bool View::markAnimationFrame() {
    if (!isInVisibleWindow()) return false;
    // The course of every running animation: turns sweep the circle about the
    // anchor, scales grow about it, moves shift the whole area.
    const Rect area = coveredArea();
    std::vector<Point> moves;
    const Rect onScreen = screenArea(turnsAndScalesCourse(area, moves));
    if (onScreen.isEmpty()) return false;
    std::vector<Rect> marks{onScreen};
    for (const Point move : moves) marks.push_back(onScreen.offsetBy(move.x, move.y));
    if (superview_) marks.push_back(superview_->screenArea(geometryCourse(area)));
    if (std::none_of(marks.begin(), marks.end(), [this](const Rect& mark) { return showsOnScreen(mark); })) {
        return false;
    }
    for (const Rect& mark : marks) DirtyRegion::add(mark);
    return true;
}

Rect View::turnsAndScalesCourse(const Rect& area, std::vector<Point>& moves) const {
    const Point anchor = anchorInBounds();
    Rect course = area;
    for (const auto& [key, a] : layer_.animations()) {
        if (a.keyPath == "transform.rotation.z" || a.keyPath == "transform.rotation") {
            double radius = 0;
            for (const Point corner : {Point{area.minX(), area.minY()}, Point{area.maxX(), area.minY()},
                                       Point{area.minX(), area.maxY()}, Point{area.maxX(), area.maxY()}}) {
                radius = std::max(radius, std::hypot(corner.x - anchor.x, corner.y - anchor.y));
            }
            course = course.unionWith({anchor.x - radius, anchor.y - radius, 2 * radius, 2 * radius});
        } else if (a.keyPath == "transform.scale") {
            auto factor = [](const base::Value& v) { return v.is_number() ? std::abs(v.get<double>()) : 1.0; };
            const double s = std::max({factor(a.fromValue), factor(a.toValue), 1.0});
            course = course.unionWith(AffineTransform::translation(-anchor.x, -anchor.y)
                                          .concat(AffineTransform::scale(s, s))
                                          .concat(AffineTransform::translation(anchor.x, anchor.y))
                                          .apply(area));
        } else if (a.keyPath == "position") {
            for (const base::Value* v : {&a.fromValue, &a.toValue}) {
                if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
                    moves.push_back({(*v)[0].get<double>() - center_.x, (*v)[1].get<double>() - center_.y});
                }
            }
        }
    }
    return course;
}

Rect View::paintingReach() const {
    if (reachKnown_) return reach_;
    reachKnown_ = true;
    reach_ = {};
    if (hidden_) return reach_;
    Rect area = ownArea();
    if (!clipsToBounds_ && !layer_.maskedCorners) {
        for (const auto& sub : subviews_) area = area.unionWith(sub->paintingReach());
    }
    if (layer_.animations().empty()) {
        reach_ = transformToSuperview().apply(area);
        return reach_;
    }
    std::vector<Point> moves;
    const Rect swept = transformToSuperview().apply(turnsAndScalesCourse(area, moves));
    reach_ = swept.unionWith(geometryCourse(area));
    for (const Point move : moves) reach_ = reach_.unionWith(swept.offsetBy(move.x, move.y));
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

Rect View::geometryCourse(const Rect& area) const {
    // The places that moves, resizes and transforms pass through, sampled along
    // their whole course (a spring swings past its end), with a point to spare for
    // what lies between two samples. An endless one goes through all of its places
    // in its first cycle (there and back when it reverses), up to just before the
    // cycle's end, where it starts again.
    constexpr int kSamples = 24;
    constexpr double kSpare = 1;
    double start = std::numeric_limits<double>::infinity();
    double end = -start;
    for (const auto& [key, a] : layer_.animations()) {
        if (a.keyPath != "position" && a.keyPath != "bounds" && a.keyPath != "transform") continue;
        const double cycle = a.duration * (a.autoreverses ? 2 : 1);
        const double course = std::isfinite(a.totalTime()) ? a.totalTime() : a.delay + cycle * (1 - 1e-6);
        start = std::min(start, layer_.beganAt(key));
        end = std::max(end, layer_.beganAt(key) + course);
    }
    if (start > end) return {};
    Rect places;
    for (int i = 0; i <= kSamples; ++i) {
        const Presentation shown = Presentation::at(*this, start + (end - start) * i / kSamples);
        const Rect shownArea = area.unionWith(paintedArea(shown.bounds));
        places = places.unionWith(shown.transformToSuperview(layer_.anchorPoint).apply(shownArea));
    }
    return places.insetBy({-kSpare, -kSpare, -kSpare, -kSpare});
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
    if (it != list.end()) {
        auto keep = *it;  // keep this view alive while its old parent lets go of it
        parent->willRemoveSubview(this);
        list.erase(it);
    }
    parent->addAnimatingViews(-animatingViews_);
    parent->subviewsChanged();
    superview_ = nullptr;
}

void View::insertSubviewAt(const std::shared_ptr<View>& view, size_t index) {
    if (!view || view.get() == this || isDescendantOf(view.get())) return;
    auto keep = view;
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

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
    if (!view) return;
    view->detachFromSuperview();
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const auto& v) { return v.get() == sibling; });
    insertSubviewAt(view, it == subviews_.end() ? 0 : size_t(it - subviews_.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling) {
    if (!view) return;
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
