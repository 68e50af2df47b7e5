#pragma once

#include <memory>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class ScrollView;
}  // namespace ui

// The account centre's second tab, "福利": a pill-shaped segment control of four
// titles ("福利", "活动", "礼包", "开服") above a horizontally paging scroll view with
// one page per segment: the welfare page, the activity list, the gift-pack list and
// the server-opening list. Each page is built the first time it comes into view
// (after the scrolling animation a segment starts, or a swipe), which starts its
// first request; a page seen before stays as it is. The back button closes the
// whole account centre. Made in code; the shell finds it in the storyboard
// "JVSuTabBarVC" as "JVSuWelfareVC". Main queue.
class JVSuWelfareVC : public ui::ViewController, public ui::ScrollViewDelegate {
public:
    static constexpr double kTopGap = 21;  // above the segment control and between it and the pages
    static constexpr double kSegmentHeight = 36;
    static constexpr int kFirstSegmentTag = 10;
    static constexpr char kSelectedColor[] = "6137E7";

    void viewDidLoad() override;
    // Fits the segment control, the scroll view and the pages built so far to the
    // view's size, keeping the selected page in view.
    void viewWillLayoutSubviews() override;
    // Title, back button, background, segment control, pages, scroll view.
    void _initUI();
    // The four pages as children, in segment order.
    void addVcs();

    // Made on first use.
    const std::shared_ptr<ui::View>& topView();
    const std::shared_ptr<ui::ScrollView>& scrollView();
    const std::shared_ptr<ui::Button>& backBtn();

    // Selects the segment and scrolls, animated, to its page; the selected segment
    // takes no tap.
    void doBtnClick(ui::Button& sender);
    // Closes the account centre; the floating button shows again unless the player
    // hid it.
    void goBack();

    // Loads the page in view.
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;
    // Loads the page in view and selects its segment.
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    std::weak_ptr<ui::Button> nowBtn;

private:
    std::shared_ptr<ui::View> topView_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Button> backBtn_;
};
