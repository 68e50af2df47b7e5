#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace ui {
class Button;
class ScrollView;
class View;
}  // namespace ui

// The root screen of an account-centre tab made of pages: a pill-shaped segment
// control (one button per page, tags 10 + index) above a horizontally paging scroll
// view that holds the child controllers' views, one page each. A page's view, and
// with it its first request, is built the first time the page comes into view; a
// tap on a segment scrolls there with animation, a swipe selects the page's segment.
// The back button of the navigation bar closes the account centre. A subclass
// names the title, the segments and the control's width, and adds the pages in
// segment order in addVcs. The view starts below the navigation bar and ends above
// the tab bar, so the control sits 21 points below its top and the pages fill the
// rest. Main queue.
class JVSuSegmentPagesVC : public ui::ViewController, public ui::ScrollViewDelegate {
public:
    static constexpr int kFirstSegmentTag = 10;
    static constexpr double kControlTop = 21;
    static constexpr double kControlHeight = 36;
    static constexpr double kPagesGap = 21;
    static constexpr char kBackground[] = "#F9F9F9";
    static constexpr char kSelectedColor[] = "6137E7";

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // In order: title, back button, background, segment control, pages, scroll view
    // (which loads page 0).
    void _initUI();
    // Adds the pages as child controllers, in segment order.
    virtual void addVcs() = 0;

    // Made on first use.
    const std::shared_ptr<ui::View>& topView();
    const std::shared_ptr<ui::ScrollView>& scrollView();
    const std::shared_ptr<ui::Button>& backBtn();

    // Selects the tapped segment and scrolls to its page; the selected one takes no tap.
    void doBtnClick(ui::Button& sender);
    // Closes the account centre; the floating button shows again unless the player
    // hid it.
    void goBack();

    // Loads the page in view when it is not yet.
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;
    // Loads the page in view and selects its segment.
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    std::weak_ptr<ui::Button> nowBtn;

protected:
    struct Segments {
        std::string title;                   // of the navigation bar
        std::vector<std::string> titles;     // of the segments, one per page
        std::optional<double> controlWidth;  // none: the view's width less 64
    };
    explicit JVSuSegmentPagesVC(Segments segments) : segments_(std::move(segments)) {}

private:
    double controlWidth();
    // The index of the page the scroll view shows.
    size_t pageInView() const;

    Segments segments_;
    std::shared_ptr<ui::View> topView_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::shared_ptr<ui::Button> backBtn_;
};
