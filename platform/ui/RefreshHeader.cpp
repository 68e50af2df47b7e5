/*
 * Turns scroll positions into header states and applies each state to the views. While a finger
 * drags, scrollViewDidScroll switches between Idle and Pulling, and letting go in Pulling starts
 * the refresh. Every change goes through setState, which updates text, arrow and spinner, then
 * lends or takes back the extra top inset. insetAdded_ remembers the amount on loan, so that
 * leaving Refreshing and being detached can both call giveInsetBack without subtracting twice.
 */
#include "platform/ui/RefreshHeader.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Dates.h"
#include "platform/base/Dispatch.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ui {
namespace {

constexpr double kArrowAnimation = 0.25;
constexpr double kGapBeforeText = 20;
const Color kTextColor = Color::rgb(90, 90, 90);

// A thin downward arrow, 15 x 40 points, drawn once.
std::shared_ptr<const Image> arrowImage() {
    // Built on the first call and shared by every header after that.
    static const std::shared_ptr<const Image> image = [] {
        constexpr double kScale = 2, kWidth = 15, kHeight = 40;
        // The surface is 30 x 80 pixels; with the context scaled by 2, the drawing below stays in
        // points.
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth * kScale), int(kHeight * kScale));
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, kScale, kScale);
        const Color colour = Color::rgb(150, 150, 150);
        Drawing::line(cr, {kWidth / 2, 2}, {kWidth / 2, kHeight - 2}, colour, 2);
        Drawing::line(cr, {2, kHeight - 9}, {kWidth / 2, kHeight - 2}, colour, 2);
        Drawing::line(cr, {kWidth - 2, kHeight - 9}, {kWidth / 2, kHeight - 2}, colour, 2);
        cairo_destroy(cr);
        return Image::fromSurface(surface, kScale, "refresh_arrow");
    }();
    return image;
}

std::shared_ptr<Label> makeLabel() {
    auto label = std::make_shared<Label>();
    label->setFont(Font::boldSystemFont(14));
    label->setTextColor(kTextColor);
    label->setTextAlignment(TextAlignment::Center);
    return label;
}

bool sameDay(const base::CivilDate& a, const base::CivilDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

RefreshHeader::RefreshHeader(Action action) : RefreshComponent(kHeight, std::move(action)) {
    titles_ = {{State::Idle, kIdleTitle}, {State::Pulling, kPullingTitle}, {State::Refreshing, kRefreshingTitle}};
    stateLabel_ = makeLabel();
    timeLabel_ = makeLabel();
    arrowView_ = std::make_shared<ImageView>(arrowImage());
    loadingView_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    addSubview(stateLabel_);
    addSubview(timeLabel_);
    addSubview(arrowView_);
    addSubview(loadingView_);
    // Needs the titles and all four views in place, since setState writes to them. During
    // construction the call reaches this class's own override.
    setState(State::Idle);
    showLastUpdatedTime();
}

void RefreshHeader::setTitle(const std::string& title, State state) {
    titles_[state] = title;
    // The label changes at once only if this state is showing; otherwise the title waits in
    // titles_ until setState picks it.
    if (this->state() == state) stateLabel_->setText(title);
    setNeedsLayout();
}

void RefreshHeader::setState(State state) {
    // Read before the base class stores the new state: entering and leaving Refreshing are told
    // apart by the old one.
    const State old = this->state();
    RefreshComponent::setState(state);
    stateLabel_->setText(titles_[state]);
    ScrollView* scroll = scrollView();
    if (state == State::Refreshing) {
        arrowView_->setHidden(true);
        // Reset while hidden, so the arrow points down again when refreshing ends, with no turn to
        // animate.
        arrowView_->setTransform(AffineTransform::identity());
        loadingView_->startAnimating();
        // Only on entry to Refreshing; setting the same state again must not add the height twice.
        if (scroll && old != State::Refreshing) {
            EdgeInsets insets = scroll->contentInset();
            insets.top += kHeight;
            insetAdded_ = kHeight;
            scroll->setContentInset(insets);
            // The finger still on the screen settles the content itself when it lifts.
            if (!scroll->isDragging()) scroll->setContentOffset({scroll->contentOffset().x, -insets.top}, true);
        }
    } else {
        loadingView_->stopAnimating();
        arrowView_->setHidden(false);
        // Just short of half a turn, so that one way round is shorter and the direction is not a
        // tie.
        const AffineTransform turn =
            state == State::Pulling ? AffineTransform::rotation(M_PI - 1e-6) : AffineTransform::identity();
        // Skipped when the arrow already stands right. The block holds turn by reference, so it
        // has to run before this scope ends.
        if (!(arrowView_->transform() == turn)) View::animate(kArrowAnimation, [&] { arrowView_->setTransform(turn); });
        if (old == State::Refreshing) {
            lastUpdatedTime_ = base::Dispatch::now();
            showLastUpdatedTime();
            // Without a scroll view there is nothing to return: willDetach has already done it.
            if (scroll) giveInsetBack(*scroll);
        }
    }
    setNeedsLayout();
}

void RefreshHeader::giveInsetBack(ScrollView& scroll) {
    if (insetAdded_ == 0) return;
    EdgeInsets insets = scroll.contentInset();
    // Subtracts only the header's share from the current inset, so changes made by others
    // meanwhile survive: 64 became 118 on entry and returns to 64 here.
    insets.top -= insetAdded_;
    // Cleared before the scroll view is touched, so a nested call finds nothing left to give back.
    insetAdded_ = 0;
    scroll.setContentInset(insets);
    // Moves the content only if it rests above its new top, as at -118 with an inset of 64; a
    // reader further down the list is not disturbed.
    if (!scroll.isDragging() && scroll.contentOffset().y < -insets.top)
        scroll.setContentOffset({scroll.contentOffset().x, -insets.top}, true);
}

void RefreshHeader::showLastUpdatedTime() {
    if (!lastUpdatedTime_) {
        timeLabel_->setText(std::string(kLastUpdatedPrefix) + kNoRecordText);
        return;
    }
    const base::CivilDate then = base::localDate(*lastUpdatedTime_);
    const base::CivilDate now = base::localDate(base::Dispatch::now());
    // The shortest form that is still unambiguous: time alone for today, month and day within the
    // same year, otherwise the full date.
    const char* pattern = sameDay(then, now) ? "今天 HH:mm" : then.year == now.year ? "MM-dd HH:mm" : "yyyy-MM-dd HH:mm";
    timeLabel_->setText(kLastUpdatedPrefix + base::formatLocalDate(*lastUpdatedTime_, pattern));
}

void RefreshHeader::didAttach(ScrollView& scroll) {
    scroll.setAlwaysBounceVertical(true);
    scrollViewLayoutDidChange(scroll);
}

void RefreshHeader::willDetach(ScrollView& scroll) { giveInsetBack(scroll); }

void RefreshHeader::scrollViewLayoutDidChange(ScrollView& scroll) {
    // Sits directly above the content's origin, from y = -54 to 0, and takes a new width whenever
    // the scroll view's size changes.
    setFrame({0, -kHeight, scroll.bounds().width(), kHeight});
}

void RefreshHeader::scrollViewDidScroll(ScrollView& scroll, Point) {
    // Only a finger can arm the header; offsets set by code or while settling leave the state
    // alone.
    if (!scroll.isDragging() || isRefreshing()) return;
    // How far the header shows below the top inset.
    const double shown = -scroll.contentInset().top - scroll.contentOffset().y;
    // With a top inset of 64, an offset of -120 shows 56 points and arms the header; dragging back
    // to -118 shows 54 and disarms it.
    if (state() == State::Idle && shown > kHeight) setState(State::Pulling);
    else if (state() == State::Pulling && shown <= kHeight) setState(State::Idle);
}

void RefreshHeader::scrollViewWillEndDragging(ScrollView&) {
    // ScrollView calls this while it still counts as dragging, before it works out the resting
    // offset, so the inset added here is part of that result.
    if (state() == State::Pulling) beginRefreshing();
}

void RefreshHeader::layoutSubviews() {
    const double width = bounds().width();
    const bool stateShown = !stateLabel_->isHidden();
    const bool timeShown = !timeLabel_->isHidden();
    if (stateShown && timeShown) {
        stateLabel_->setFrame({0, 0, width, kHeight / 2});
        timeLabel_->setFrame({0, kHeight / 2, width, kHeight / 2});
    } else {
        // With at most one label showing, both get the full height; the frame of a hidden one does
        // not matter.
        stateLabel_->setFrame({0, 0, width, kHeight});
        timeLabel_->setFrame({0, 0, width, kHeight});
    }
    double textWidth = 0;
    if (stateShown) textWidth = std::max(textWidth, stateLabel_->sizeThatFits({width, kHeight}).width);
    if (timeShown) textWidth = std::max(textWidth, timeLabel_->sizeThatFits({width, kHeight}).width);
    // Keeps the arrow left of the wider text: at width 320 and text 100 the centre is 160 - 50 -
    // 20 = 90. Text of 300 would give -10, so 20 is the least.
    const double centreX = std::max(20.0, width / 2 - textWidth / 2 - kGapBeforeText);
    const Size arrow = arrowView_->image() ? arrowView_->image()->size() : Size{15, 40};
    // Bounds and centre rather than a frame, because the arrow may be carrying its rotation.
    arrowView_->setBounds({0, 0, arrow.width, arrow.height});
    arrowView_->setCenter({centreX, kHeight / 2});
    loadingView_->setCenter({centreX, kHeight / 2});
}

}  // namespace ui
