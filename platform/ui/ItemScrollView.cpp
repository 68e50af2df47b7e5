/*
 * Keeps views only for the items in sight and recycles the rest. New items, layout, scrolling and
 * a new superview all lead to placeItems, which compares the visible part with shown_ and moves
 * views between shown_ and spare_.
 */
#include "platform/ui/ItemScrollView.h"

namespace ui {

ItemScrollView::ItemScrollView(Rect frame) : ScrollView(frame) { followScrollingAncestors(); }

void ItemScrollView::setItems(Items items) {
    items_ = std::move(items);
    placeItems(true);
}

void ItemScrollView::forgetItemViews() {
    for (auto& [index, view] : shown_) view->removeFromSuperview();
    shown_.clear();
    spare_.clear();
}

std::shared_ptr<View> ItemScrollView::viewForItem(size_t index) const {
    const auto found = shown_.find(index);
    return found == shown_.end() ? nullptr : found->second;
}

void ItemScrollView::layoutSubviews() {
    ScrollView::layoutSubviews();
    placeItems(false);
}

void ItemScrollView::visibleRectDidChange() {
    placeItems(false);
    ScrollView::visibleRectDidChange();
}

void ItemScrollView::didMoveToSuperview() {
    ScrollView::didMoveToSuperview();
    if (superviewPointer()) placeItems(false);
}

void ItemScrollView::placeItems(bool rebind) {
    const std::optional<Rect> seen = visibleContentRect();
    std::map<size_t, Rect> wanted;
    if (seen && items_.frame) {
        // The frame of each item is asked for on every pass, scrolling included, so the owner's
        // function should be cheap.
        for (size_t i = 0; i < items_.count; ++i) {
            const Rect frame = items_.frame(i);
            if (frame.intersects(*seen)) wanted.emplace(i, frame);
        }
    }
    // Views are taken back before any are handed out, so one that just left can serve an item
    // arriving in the same pass.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        it->second->removeFromSuperview();
        spare_.push_back(std::move(it->second));
        it = shown_.erase(it);
    }
    size_t below = 0;  // item views below the next one
    for (const auto& [index, frame] : wanted) {
        auto found = shown_.find(index);
        const bool fresh = found == shown_.end();
        if (fresh) {
            std::shared_ptr<View> view;
            if (!spare_.empty()) {
                view = std::move(spare_.back());
                spare_.pop_back();
            } else if (items_.make) {
                view = items_.make();
            }
            if (!view) continue;
            // With items 3 and 4 shown, an arriving item 2 goes in at 0, beneath both. An item
            // without a view is skipped and does not raise the count.
            insertSubviewAt(view, below);
            found = shown_.emplace(index, std::move(view)).first;
        }
        View& view = *found->second;
        view.setFrame(frame);
        // Scrolling binds only newly placed views; setItems rebinds those already shown too.
        if ((fresh || rebind) && items_.bind) items_.bind(view, index);
        ++below;
    }
}

}  // namespace ui
