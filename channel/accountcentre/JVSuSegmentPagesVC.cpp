/*
 * Builds a segment control over a paging scroll view and keeps the selected button, the scroll
 * offset and the loaded pages in step. A tap goes through doBtnClick, which marks the button and
 * starts an animated scroll; the end of that animation loads the page. A swipe runs the other way:
 * its end loads the page, then calls doBtnClick to move the mark. Both rest on one rule: a
 * button's tag less kFirstSegmentTag is the index of its page among the child controllers. nowBtn
 * holds the selection and also tells the layout pass where to scroll.
 */
#include "channel/accountcentre/JVSuSegmentPagesVC.h"

#include <cmath>

#include "channel/base/JVActions.h"
#include "channel/base/JVImage.h"
#include "channel/base/ShareVale.h"
#include "channel/login/HVJHelperBtn.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"

void JVSuSegmentPagesVC::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    _initUI();
}

void JVSuSegmentPagesVC::_initUI() {
    navigationItem()->setTitle(segments_.title);
    navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(backBtn()));
    view()->setBackgroundColor(ui::Color::fromHex(kBackground));
    view()->addSubview(topView());
    // The children must be in place before scrollView() is first called, because building it looks
    // up page 0 among them; added later, the first page would stay blank until a scroll ended.
    addVcs();
    view()->addSubview(scrollView());
}

// Without a set width, a view 375 wide gives 311, and one narrower than 64 gives 0 instead of a
// negative width.
double JVSuSegmentPagesVC::controlWidth() {
    return segments_.controlWidth.value_or(std::max(0.0, view()->bounds().width() - 64));
}

const std::shared_ptr<ui::View>& JVSuSegmentPagesVC::topView() {
    if (topView_) return topView_;
    const double width = controlWidth();
    topView_ = std::make_shared<ui::View>(ui::Rect{32, kControlTop, width, kControlHeight});
    topView_->setCenterX(view()->bounds().width() / 2);
    topView_->setBackgroundColor(ui::Color::white());
    topView_->layer().borderWidth = 1;
    topView_->layer().borderColor = ui::Color::fromHex(kSelectedColor);
    topView_->layer().cornerRadius = kControlHeight / 2;
    topView_->setClipsToBounds(true);
    auto self = std::static_pointer_cast<JVSuSegmentPagesVC>(shared_from_this());
    // Two titles in a control 240 wide give buttons of 120, at x 0 and 120; the test keeps an
    // empty list from dividing by zero.
    const double buttonWidth = segments_.titles.empty() ? 0 : width / static_cast<double>(segments_.titles.size());
    for (size_t i = 0; i < segments_.titles.size(); ++i) {
        auto button =
            std::make_shared<ui::Button>(ui::Rect{static_cast<double>(i) * buttonWidth, 0, buttonWidth, kControlHeight});
        button->setTitle(segments_.titles[i]);
        button->titleLabel()->setFont(ui::Font::systemFont(14));
        button->setTitleColor(ui::Color::fromHex("#333333"));
        button->setTitleColor(ui::Color::white(), ui::kControlStateSelected);
        button->setBackgroundImage(JVImage::imageWithColor(ui::Color::white()));
        button->setBackgroundImage(JVImage::imageWithColor(ui::Color::fromHex(kSelectedColor)),
                                   ui::kControlStateSelected);
        // The tag carries the page index, 10 for the first segment and 11 for the second, so the
        // titles and the children added in addVcs must keep the same order.
        button->setTag(kFirstSegmentTag + static_cast<int>(i));
        JVActions::connect(*button, self, &JVSuSegmentPagesVC::doBtnClick);
        topView_->addSubview(button);
        // Page 0 is the one loaded at the start, so its button begins selected and a first tap on
        // it does nothing. nowBtn is weak; topView_ owns the buttons.
        if (i == 0) {
            button->setSelected(true);
            nowBtn = button;
        }
    }
    return topView_;
}

const std::shared_ptr<ui::ScrollView>& JVSuSegmentPagesVC::scrollView() {
    if (scrollView_) return scrollView_;
    const ui::Rect bounds = view()->bounds();
    // The constants put the top of the pages at 78: 21 above the control, 36 for the control and
    // 21 below it.
    const double y = topView()->bottom() + kPagesGap;
    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect{0, y, bounds.width(), std::max(0.0, bounds.height() - y)});
    // One view width per page: two pages at 375 make 750. The height of 0 leaves no vertical range
    // to scroll.
    scrollView_->setContentSize({static_cast<double>(segments_.titles.size()) * bounds.width(), 0});
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setBackgroundColor(ui::Color::clear());
    scrollView_->setDelegate(std::static_pointer_cast<JVSuSegmentPagesVC>(shared_from_this()));
    // Called by hand, since no scroll has taken place yet: the offset is 0, so this loads page 0.
    // scrollView_ must already be set, because pageInView reads it.
    scrollViewDidEndScrollingAnimation(*scrollView_);
    return scrollView_;
}

const std::shared_ptr<ui::Button>& JVSuSegmentPagesVC::backBtn() {
    if (backBtn_) return backBtn_;
    backBtn_ = std::make_shared<ui::Button>(ui::Rect{0, 0, 25, 25});
    backBtn_->setImage(JVImage::sdkImageNamed("JV_nav_back.png"));
    backBtn_->setAccessibilityIdentifier("JVSuSegmentPagesVC.backBtn");
    JVActions::connect(*backBtn_, std::static_pointer_cast<JVSuSegmentPagesVC>(shared_from_this()),
                       &JVSuSegmentPagesVC::goBack);
    return backBtn_;
}

void JVSuSegmentPagesVC::viewWillLayoutSubviews() {
    ui::ViewController::viewWillLayoutSubviews();
    // The view may change size after it loaded (the centre is laid out once it is
    // shown): the control, the scroll view and the loaded pages follow, and the
    // selected page stays in view. A pass without a change of size leaves the
    // scroll view alone, so that it never cuts a swipe short.
    const ui::Rect bounds = view()->bounds();
    const double width = controlWidth();
    // topView_ and scrollView_ are used directly here, not through their accessors, so _initUI
    // must have built both before the first layout pass.
    topView_->setFrame({(bounds.width() - width) / 2, kControlTop, width, kControlHeight});
    const double buttonWidth = segments_.titles.empty() ? 0 : width / static_cast<double>(segments_.titles.size());
    for (size_t i = 0; i < segments_.titles.size(); ++i) {
        if (auto button = topView_->viewWithTag(kFirstSegmentTag + static_cast<int>(i)))
            button->setFrame({static_cast<double>(i) * buttonWidth, 0, buttonWidth, kControlHeight});
    }
    const double y = topView_->bottom() + kPagesGap;
    const ui::Rect frame{0, y, bounds.width(), std::max(0.0, bounds.height() - y)};
    if (frame == scrollView_->frame()) return;
    scrollView_->setFrame(frame);
    scrollView_->setContentSize({static_cast<double>(segments_.titles.size()) * frame.width(), 0});
    const auto& pages = childViewControllers();
    for (size_t i = 0; i < pages.size(); ++i) {
        // isViewLoaded is asked first because view() would build the page and start its request; a
        // page not yet seen gets its frame when it loads.
        if (pages[i]->isViewLoaded())
            pages[i]->view()->setFrame({static_cast<double>(i) * frame.width(), 0, frame.width(), frame.height()});
    }
    // The old offset means another place at the new width. With page 1 selected and the width
    // going from 375 to 400, an offset left at 375 would count as page 0 (375 / 400 rounds down);
    // it is set to 400.
    if (auto selected = nowBtn.lock())
        scrollView_->setContentOffset({frame.width() * (selected->tag() - kFirstSegmentTag), 0});
}

// Rounds down to the page at the left edge: offset 375 at width 375 is page 1, offset 370 still
// page 0. A width of 0 or a negative offset gives 0. There is no upper limit, so callers must cope
// with an index past the last page.
size_t JVSuSegmentPagesVC::pageInView() const {
    const double width = scrollView_->width();
    if (width <= 0) return 0;
    return static_cast<size_t>(std::max(0.0, std::floor(scrollView_->contentOffset().x / width)));
}

void JVSuSegmentPagesVC::scrollViewDidEndScrollingAnimation(ui::ScrollView& scroll) {
    const size_t index = pageInView();
    const auto& pages = childViewControllers();
    // A loaded page is already a subview and keeps its frame; an index past the children is
    // ignored, which also covers a screen without pages.
    if (index >= pages.size() || pages[index]->isViewLoaded()) return;
    const auto& page = pages[index];
    // view() builds the page at this point. The content offset serves as its x: at rest on page 1
    // of width 375, both are 375.
    page->view()->setFrame({scroll.contentOffset().x, 0, scroll.width(), scroll.height()});
    scroll.addSubview(page->view());
}

void JVSuSegmentPagesVC::scrollViewDidEndDecelerating(ui::ScrollView& scroll) {
    scrollViewDidEndScrollingAnimation(scroll);
    // doBtnClick returns at once when the swipe ended on the page it began on. Otherwise it moves
    // the mark and scrolls to an offset the swipe has already reached. A missing button gives null
    // and is skipped.
    if (auto button = std::dynamic_pointer_cast<ui::Button>(
            topView()->viewWithTag(kFirstSegmentTag + static_cast<int>(pageInView()))))
        doBtnClick(*button);
}

void JVSuSegmentPagesVC::doBtnClick(ui::Button& sender) {
    auto previous = nowBtn.lock();
    if (previous.get() == &sender) return;
    auto tapped = std::static_pointer_cast<ui::Button>(sender.shared_from_this());
    tapped->setSelected(true);
    if (previous) previous->setSelected(false);
    nowBtn = tapped;
    // The page is not loaded here but in scrollViewDidEndScrollingAnimation, so pages passed on
    // the way to a distant segment are not built.
    scrollView()->setContentOffset(
        {scrollView()->width() * (tapped->tag() - kFirstSegmentTag), scrollView()->contentOffset().y}, true);
}

void JVSuSegmentPagesVC::goBack() {
    auto navigation = navigationController();
    if (!navigation) return;
    // The completion captures nothing of this screen, so it can run after the controller is gone.
    navigation->dismissViewControllerAnimated(true, [] {
        if (!ShareVale::sharedInstance().isHideSuspend()) HVJHelperBtn::show();
    });
}
