#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/RefreshComponent.h"

namespace ui {

class ActivityIndicatorView;
class Label;

// The load-more footer: a strip of kHeight right below the content of its scroll
// view (ScrollView::setRefreshFooter), inside a bottom inset it adds while
// attached. It loads on its own: when the content is scrolled down far enough for
// the whole footer to show (or, when the content is shorter than the view, when a
// drag upwards ends), an idle footer starts refreshing, shows a spinner and runs
// its action. Ended, it is idle again; ended with no more data it shows its
// no-more-data title and loads nothing until resetNoMoreData. Attaching it lets its
// scroll view bounce vertically even when the content is short.
class RefreshFooter : public RefreshComponent {
public:
    static constexpr double kHeight = 44;
    static constexpr char kIdleTitle[] = "上拉加载更多";
    static constexpr char kRefreshingTitle[] = "正在加载更多的数据...";
    static constexpr char kNoMoreDataTitle[] = "已经全部加载完毕";

    explicit RefreshFooter(Action action = nullptr);

    void setTitle(const std::string& title, State state);
    const std::shared_ptr<Label>& stateLabel() const { return stateLabel_; }
    const std::shared_ptr<ActivityIndicatorView>& loadingView() const { return loadingView_; }

    void endRefreshingWithNoMoreData();
    // From the no-more-data state back to idle; nothing in another state.
    void resetNoMoreData();

    void layoutSubviews() override;

protected:
    void setState(State state) override;

private:
    void didAttach(ScrollView& scrollView) override;
    void willDetach(ScrollView& scrollView) override;
    void scrollViewLayoutDidChange(ScrollView& scrollView) override;
    void scrollViewDidScroll(ScrollView& scrollView, Point oldOffset) override;
    void scrollViewWillEndDragging(ScrollView& scrollView) override;
    // Whether the content with the top inset fills the scroll view.
    static bool contentFillsView(const ScrollView& scrollView);

    std::shared_ptr<Label> stateLabel_;
    std::shared_ptr<ActivityIndicatorView> loadingView_;
    std::map<State, std::string> titles_;
};

}  // namespace ui
