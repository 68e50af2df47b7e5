#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/ScrollView.h"

namespace ui {

// A scroll view of items placed by its owner (a strip of prizes, a grid, a list of
// rule rows) that makes views only for the items in view, as a list makes cells:
// in view means the part of its bounds that can be seen, cut by the scroll views
// above it that clip and by its window (ScrollView::visibleContentRect). It follows
// its own scrolling and its scrolling ancestors': an item that comes into view gets
// a view (one that left the view before, else a new one) bound to it, and the view
// of one that leaves goes back among the spare ones. Item views lie below the
// scroll view's other subviews, in the order of their items. Main thread only.
class ItemScrollView : public ScrollView {
public:
    struct Items {
        size_t count = 0;
        // The item's frame in content coordinates.
        std::function<Rect(size_t index)> frame;
        // A new item view.
        std::function<std::shared_ptr<View>()> make;
        // Shows the item in the view (at its frame, which the scroll view sets).
        std::function<void(View& view, size_t index)> bind;
    };

    explicit ItemScrollView(Rect frame = {});

    // Shows these items from now on: every item view in view is bound again.
    void setItems(Items items);
    // Lets every item view go, shown or spare: the next items get new ones.
    void forgetItemViews();
    // The view of the item, when it is in view.
    std::shared_ptr<View> viewForItem(size_t index) const;

    void layoutSubviews() override;

protected:
    void visibleRectDidChange() override;
    void didMoveToSuperview() override;

private:
    // Gives the items in view their views and takes the others' back.
    void placeItems(bool rebind);

    Items items_;
    std::map<size_t, std::shared_ptr<View>> shown_;  // by item
    std::vector<std::shared_ptr<View>> spare_;
};

}  // namespace ui
