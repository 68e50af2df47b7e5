#pragma once

#include <functional>
#include <string>

#include "platform/ui/View.h"

namespace ui {

class ScrollView;

// What the pull-to-refresh header and the load-more footer share: a strip that a
// scroll view carries above (RefreshHeader) or below (RefreshFooter) its content,
// its state and its refreshing action. The scroll view tells its strips when its
// content moves, changes size or a drag ends; the strip decides when to start
// refreshing. The action runs on the main queue after the state has changed (a
// later turn, so the scroll that started it is over), and only while the strip is
// still refreshing then. Main queue.
class RefreshComponent : public View {
public:
    enum class State { Idle, Pulling, Refreshing, NoMoreData };
    using Action = std::function<void()>;

    State state() const { return state_; }
    bool isRefreshing() const { return state_ == State::Refreshing; }
    void setRefreshingAction(Action action) { action_ = std::move(action); }

    // Refreshing as if the player had pulled; nothing when already refreshing.
    void beginRefreshing();
    // Back to idle; nothing unless refreshing.
    void endRefreshing();

    // The scroll view the strip is attached to; nullptr when none.
    ScrollView* scrollView() const;

protected:
    RefreshComponent(double height, Action action);

    // Moves to a state and shows it; subclasses add their own look and insets.
    virtual void setState(State state);

private:
    friend class ScrollView;

    virtual void didAttach(ScrollView&) {}
    virtual void willDetach(ScrollView&) {}
    // The scroll view's size or content size changed.
    virtual void scrollViewLayoutDidChange(ScrollView&) {}
    virtual void scrollViewDidScroll(ScrollView&, Point oldOffset) = 0;
    // The finger lifts; the content has not settled yet.
    virtual void scrollViewWillEndDragging(ScrollView&) {}

    State state_ = State::Idle;
    Action action_;
};

}  // namespace ui
