#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/RefreshComponent.h"

namespace ui {

class ActivityIndicatorView;
class ImageView;
class Label;

// The pull-to-refresh header: a strip of kHeight above the content of its scroll
// view (ScrollView::setRefreshHeader) with an arrow, a spinner, a state text and the
// time of the last update. Pulled down by more than its height, the arrow turns
// and the text says to let go; let go there, it refreshes: the spinner turns, the
// scroll view's top inset grows by the header's height so the header stays in view,
// and the action runs. endRefreshing gives the inset back, moves the content home,
// and notes the time as the last update (kept by this header only). Attaching it
// lets its scroll view bounce vertically even when the content is short, so a
// short list can be pulled too.
class RefreshHeader : public RefreshComponent {
public:
    static constexpr double kHeight = 54;
    static constexpr char kIdleTitle[] = "下拉可以刷新";
    static constexpr char kPullingTitle[] = "松开立即刷新";
    static constexpr char kRefreshingTitle[] = "正在刷新数据中...";
    static constexpr char kLastUpdatedPrefix[] = "最后更新：";
    static constexpr char kNoRecordText[] = "无记录";

    explicit RefreshHeader(Action action = nullptr);

    void setTitle(const std::string& title, State state);
    const std::shared_ptr<Label>& stateLabel() const { return stateLabel_; }
    const std::shared_ptr<Label>& lastUpdatedTimeLabel() const { return timeLabel_; }
    const std::shared_ptr<ImageView>& arrowView() const { return arrowView_; }
    const std::shared_ptr<ActivityIndicatorView>& loadingView() const { return loadingView_; }
    // When refreshing last ended (Dispatch::now()); none before the first time.
    const std::optional<double>& lastUpdatedTime() const { return lastUpdatedTime_; }

    void layoutSubviews() override;

protected:
    void setState(State state) override;

private:
    void didAttach(ScrollView& scrollView) override;
    void willDetach(ScrollView& scrollView) override;
    void scrollViewLayoutDidChange(ScrollView& scrollView) override;
    void scrollViewDidScroll(ScrollView& scrollView, Point oldOffset) override;
    void scrollViewWillEndDragging(ScrollView& scrollView) override;
    void showLastUpdatedTime();
    // The top inset the header added while refreshing, given back when it ends.
    void giveInsetBack(ScrollView& scrollView);

    std::shared_ptr<Label> stateLabel_;
    std::shared_ptr<Label> timeLabel_;
    std::shared_ptr<ImageView> arrowView_;
    std::shared_ptr<ActivityIndicatorView> loadingView_;
    std::map<State, std::string> titles_;
    std::optional<double> lastUpdatedTime_;
    double insetAdded_ = 0;
};

}  // namespace ui
