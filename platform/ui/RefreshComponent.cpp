/*
 * Keeps the state of a refresh strip and defers its action. Beginning changes the state at once,
 * so a repeated call returns early, and posts the action to the main queue; the state is checked
 * again when that turn comes.
 */
#include "platform/ui/RefreshComponent.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/ScrollView.h"

namespace ui {

RefreshComponent::RefreshComponent(double height, Action action) : View({0, 0, 0, height}), action_(std::move(action)) {}

ScrollView* RefreshComponent::scrollView() const { return dynamic_cast<ScrollView*>(superviewPointer()); }

void RefreshComponent::beginRefreshing() {
    if (state_ == State::Refreshing) return;
    setState(State::Refreshing);
    // Weak, so a queued action does not keep a discarded strip alive; if refreshing has ended by
    // then, the action is skipped.
    std::weak_ptr<View> weak = weak_from_this();
    base::Dispatch::main().async([weak] {
        auto self = std::static_pointer_cast<RefreshComponent>(weak.lock());
        if (!self || !self->isRefreshing() || !self->action_) return;
        auto action = self->action_;  // the action may replace or drop the strip
        action();
    });
}

void RefreshComponent::endRefreshing() {
    if (state_ != State::Refreshing) return;
    setState(State::Idle);
}

void RefreshComponent::setState(State state) { state_ = state; }

}  // namespace ui
