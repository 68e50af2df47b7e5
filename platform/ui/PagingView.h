#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PagingViewDelegate.h"
#include "platform/ui/PagingViewPage.h"
#include "platform/ui/ScrollView.h"

namespace ui {

// A horizontal scroll view that shows one page at a time, each as large as the
// view, without knowing how many pages there are: it holds the focused page and
// the pages before and after it, which its delegate gives as the focus reaches
// them. A swipe settles on a neighbour (paging), which becomes the focused page;
// the page that is then two away leaves the view and, when reusable, waits in the
// pool for dequeueReusablePage. The view keeps its own content size. Main queue.
class PagingView : public ScrollView {
public:
    explicit PagingView(Rect frame = {});

    std::shared_ptr<PagingViewDelegate> pagingDelegate() const { return pagingDelegate_.lock(); }
    void setPagingDelegate(std::weak_ptr<PagingViewDelegate> delegate) { pagingDelegate_ = std::move(delegate); }

    // Shows page alone as the focused page (every page shown before leaves) and
    // asks for its neighbours; the delegate is not told.
    void displayPage(std::shared_ptr<PagingViewPage> page);
    const std::shared_ptr<PagingViewPage>& focusedPage() const { return focused_; }
    // The loaded pages in order: before, focused, after, where there are such.
    std::vector<std::shared_ptr<PagingViewPage>> loadedPages() const;
    // A page of identifier from the pool, else nullptr.
    std::shared_ptr<PagingViewPage> dequeueReusablePage(const std::string& identifier);

protected:
    void visibleRectDidChange() override;

private:
    void loadNeighbours();
    void layOutPages();
    void moveFocusTo(std::shared_ptr<PagingViewPage> page);
    void letGo(std::shared_ptr<PagingViewPage> page);

    std::weak_ptr<PagingViewDelegate> pagingDelegate_;
    std::shared_ptr<PagingViewPage> before_;
    std::shared_ptr<PagingViewPage> focused_;
    std::shared_ptr<PagingViewPage> after_;
    std::map<std::string, std::vector<std::shared_ptr<PagingViewPage>>> pool_;
    Size laidOutSize_;
    bool layingOut_ = false;
};

}  // namespace ui
