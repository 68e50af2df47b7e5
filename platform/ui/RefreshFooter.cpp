/*
 * Keeps a load-more strip under a scroll view's content and starts loading when the user gets
 * there. The scroll view's callbacks drive it: layout changes move the strip, while scrolling and
 * the end of a drag compare the offset with the content's end and call beginRefreshing from idle
 * only. State changes pass through setState, which brings the label and spinner into line.
 */
#include "platform/ui/RefreshFooter.h"

#include <algorithm>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ui {
namespace {

constexpr double kEpsilon = 1e-6;
constexpr double kGapBeforeText = 20;

}  // namespace

RefreshFooter::RefreshFooter(Action action) : RefreshComponent(kHeight, std::move(action)) {
    // Pulling has no title here, so its text is empty unless setTitle gives one.
    titles_ = {{State::Idle, kIdleTitle}, {State::Refreshing, kRefreshingTitle}, {State::NoMoreData, kNoMoreDataTitle}};
    stateLabel_ = std::make_shared<Label>();
    stateLabel_->setFont(Font::boldSystemFont(14));
    stateLabel_->setTextColor(Color::rgb(90, 90, 90));
    stateLabel_->setTextAlignment(TextAlignment::Center);
    loadingView_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    addSubview(stateLabel_);
    addSubview(loadingView_);
    // Comes last because setState uses the label and the spinner.
    setState(State::Idle);
}

void RefreshFooter::setTitle(const std::string& title, State state) {
    titles_[state] = title;
    if (this->state() == state) stateLabel_->setText(title);
    setNeedsLayout();
}

// Works from any state. If the action is still queued, it will not run, because the strip is no
// longer refreshing.
void RefreshFooter::endRefreshingWithNoMoreData() { setState(State::NoMoreData); }

void RefreshFooter::resetNoMoreData() {
    if (state() == State::NoMoreData) setState(State::Idle);
}

void RefreshFooter::setState(State state) {
    RefreshComponent::setState(state);
    stateLabel_->setText(titles_[state]);
    if (state == State::Refreshing) loadingView_->startAnimating();
    else loadingView_->stopAnimating();
    setNeedsLayout();
}

void RefreshFooter::didAttach(ScrollView& scroll) {
    scroll.setAlwaysBounceVertical(true);
    EdgeInsets insets = scroll.contentInset();
    // Added to whatever inset is there and subtracted again by the same amount on detaching, so
    // changes others make to the inset in between survive.
    insets.bottom += kHeight;
    scroll.setContentInset(insets);
    scrollViewLayoutDidChange(scroll);
}

void RefreshFooter::willDetach(ScrollView& scroll) {
    EdgeInsets insets = scroll.contentInset();
    insets.bottom -= kHeight;
    scroll.setContentInset(insets);
}

void RefreshFooter::scrollViewLayoutDidChange(ScrollView& scroll) {
    setFrame({0, scroll.contentSize().height, scroll.bounds().width(), kHeight});
}

bool RefreshFooter::contentFillsView(const ScrollView& scroll) {
    // The bottom inset is left out because it contains the footer's own height, which is not
    // content.
    return scroll.contentInset().top + scroll.contentSize().height > scroll.bounds().height();
}

void RefreshFooter::scrollViewDidScroll(ScrollView& scroll, Point oldOffset) {
    if (state() != State::Idle || !contentFillsView(scroll)) return;
    const double offset = scroll.contentOffset().y;
    if (offset <= oldOffset.y) return;  // only on the way down the list
    // The offset at which the end of the bottom inset meets the view's lower edge: content 1000,
    // inset 44 and view 600 give 444. kEpsilon lets an offset that rounding left just short of it
    // count.
    const double footerInView =
        scroll.contentSize().height + scroll.contentInset().bottom - scroll.bounds().height();
    if (offset >= footerInView - kEpsilon) beginRefreshing();
}

// Also catches a finger lifted at the end of the list without further downward movement, for which
// scrollViewDidScroll starts nothing.
void RefreshFooter::scrollViewWillEndDragging(ScrollView& scroll) {
    if (state() != State::Idle) return;
    const double offset = scroll.contentOffset().y;
    // A short list rests at minus the top inset: with an inset of 64, any offset above -64 by more
    // than kEpsilon counts as dragged upwards.
    if (!contentFillsView(scroll)) {
        // A short list: a drag upwards past its top asks for more.
        if (offset > -scroll.contentInset().top + kEpsilon) beginRefreshing();
        return;
    }
    if (offset >= scroll.contentSize().height + scroll.contentInset().bottom - scroll.bounds().height() - kEpsilon)
        beginRefreshing();
}

void RefreshFooter::layoutSubviews() {
    const double width = bounds().width();
    stateLabel_->setFrame({0, 0, width, kHeight});
    const double textWidth = stateLabel_->sizeThatFits({width, kHeight}).width;
    // Centres the spinner 20 to the left of the centred text, but at no less than x = 20. A width
    // of 320 and a text of 160 give 160 - 80 - 20 = 60.
    loadingView_->setCenter({std::max(20.0, width / 2 - textWidth / 2 - kGapBeforeText), kHeight / 2});
}

}  // namespace ui
