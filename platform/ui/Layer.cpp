/*
 * Keeps a layer's keyed animations in two maps under the same key: the description in animations_,
 * the start time and generation in running_. Adding one schedules its completion on the main queue
 * if it is finite; completion and removal clear both maps, notify the owning view and call didStop
 * last, so that the callback finds the animation gone and may add another under the same key.
 * Without a view the bookkeeping still runs.
 */
#include "platform/ui/Layer.h"

#include <cmath>

#include "platform/base/Dispatch.h"
#include "platform/ui/View.h"

namespace ui {

// A transition has no start and end values, so fromValue carries the effect and toValue the side
// it comes from.
LayerAnimation LayerAnimation::transition(const std::string& type, const std::string& subtype, double duration) {
    LayerAnimation animation;
    animation.keyPath = kTransitionKeyPath;
    animation.fromValue = type;
    animation.toValue = subtype;
    animation.duration = duration;
    return animation;
}

void Layer::addAnimation(LayerAnimation animation, const std::string& key) {
    // An animation replaced under its key gets didStop(false) before the new one is recorded.
    removeAnimation(key);
    const unsigned generation = ++generation_;
    running_[key] = Running{generation, base::Dispatch::dispatcher()->monotonicNow()};
    // Read before the move below empties the animation. A delay of 0.1 and a duration of 0.25,
    // repeated twice with autoreverse, give 0.1 + 0.25 * 2 * 2 = 1.1 seconds.
    const double total = animation.totalTime();
    animations_[key] = std::move(animation);
    animationsChanged();
    markAnimationArea();
    if (!std::isfinite(total)) return;
    // The layer outlives none of its views' blocks: the completion looks the
    // animation up again and does nothing when it was replaced or removed.
    base::Dispatch::main().after(total, [this, key, generation, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        auto it = running_.find(key);
        // If generation 1 was replaced by 2 under the same key, the block of 1 finds 2 here and
        // leaves it running.
        if (it == running_.end() || it->second.generation != generation) return;
        auto stop = animations_[key].didStop;
        markAnimationArea();
        animations_.erase(key);
        running_.erase(key);
        animationsChanged();
        if (stop) stop(true);
    });
}

void Layer::removeAnimation(const std::string& key) {
    auto it = animations_.find(key);
    if (it == animations_.end()) return;
    // Copied out because erasing the entry destroys the stored callback.
    auto stop = it->second.didStop;
    markAnimationArea();
    // key may be the map's own key (removeAllAnimations passes it): it is used up
    // before the node that holds it goes.
    running_.erase(key);
    animations_.erase(it);
    animationsChanged();
    if (stop) stop(false);
}

void Layer::removeAllAnimations() {
    while (!animations_.empty()) removeAnimation(animations_.begin()->first);
}

const LayerAnimation* Layer::animationForKey(const std::string& key) const {
    auto it = animations_.find(key);
    return it == animations_.end() ? nullptr : &it->second;
}

void Layer::markAnimationArea() const {
    if (view_) view_->markAnimationFrame();
}

void Layer::markChange(Reach reach) const {
    if (!view_) return;
    if (reach == Reach::Look) view_->setNeedsDisplay();
    else view_->markCoveredArea();
}

void Layer::animationsChanged() const {
    if (!view_) return;
    view_->reachChanged();
    view_->updateAnimating();
}

double Layer::beganAt(const std::string& key) const {
    auto it = running_.find(key);
    // 0 stands for a key with no animation.
    return it == running_.end() ? 0 : it->second.began;
}

}  // namespace ui
