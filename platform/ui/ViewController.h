#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;

// Interface orientations and their masks.
enum class InterfaceOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 4, LandscapeRight = 3 };
enum InterfaceOrientationMask : unsigned {
    kOrientationMaskPortrait = 1 << 1,
    kOrientationMaskPortraitUpsideDown = 1 << 2,
    kOrientationMaskLandscapeLeft = 1 << 4,
    kOrientationMaskLandscapeRight = 1 << 3,
    kOrientationMaskLandscape = (1 << 4) | (1 << 3),
    kOrientationMaskAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4),
    kOrientationMaskAllButUpsideDown = (1 << 1) | (1 << 3) | (1 << 4),
};

// How a presented controller covers its presenter. Full screen removes the
// presenter's view once the transition is over (the presenter disappears); the
// others leave it visible underneath (over current context covers only the
// presenter's view).
enum class ModalPresentationStyle { FullScreen, OverFullScreen, OverCurrentContext, Custom };
// Kept for the layers that ask; headless transitions are instant whatever the style.
enum class ModalTransitionStyle { CoverVertical, CrossDissolve };

// Owns one screen's view, made on first use: loadView() then viewDidLoad().
// Appearance callbacks fire when the controller's view goes on or off screen: when
// it becomes a visible window's root, on present and dismiss, push and pop, and
// tab switches; a container forwards them to the children whose views it shows.
//
// Transitions are instant headlessly: views move at once, the will-callbacks run
// at once, and the did-callbacks and the completion run on the main queue after
// kTransitionDuration when animated, else after the current event.
//
// Controllers are held by std::shared_ptr: a parent owns its children, a presenter
// what it presents; the links back up are weak.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    static constexpr double kTransitionDuration = 0.3;

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view);

    const std::string& title() const { return title_; }
    // Also the title of the navigation item and of the tab bar item.
    virtual void setTitle(const std::string& title);

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    // Around each layout pass of the view this controller made.
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}
    virtual bool prefersStatusBarHidden() const { return false; }

    virtual bool shouldAutorotate() const { return true; }
    virtual unsigned supportedInterfaceOrientations() const { return kOrientationMaskAllButUpsideDown; }
    virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
        return InterfaceOrientation::Portrait;
    }

    // Stored for the layers; nothing adjusts scroll views here.
    bool automaticallyAdjustsScrollViewInsets() const { return automaticallyAdjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { automaticallyAdjustsScrollViewInsets_ = adjusts; }
    // A navigation controller inside a tab bar controller hides the tab bar while a
    // pushed controller with this flag is on its stack.
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    // The view's bounds less its safe-area insets (the safe-area layout guide).
    Rect safeAreaLayoutGuideFrame();

    // Presentation. The presenter is the root of this controller's containment (a
    // child presents through its container). Presenting on a controller that
    // already presents something, presenting a controller that is already shown,
    // or presenting from a view that is on no window is refused and logged; the
    // completion then never runs.
    virtual void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                       std::function<void()> completion = nullptr);
    // Called on a presenter, dismisses what it presented and everything that one
    // presented in turn; called on a controller that presents nothing, hands the
    // request to its presenter's dismissViewControllerAnimated. With nothing to
    // dismiss nothing happens and the completion does not run.
    virtual void dismissViewControllerAnimated(bool animated, std::function<void()> completion = nullptr);
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { modalPresentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return modalTransitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { modalTransitionStyle_ = style; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    // Child controllers. Adding a child that has another parent moves it. The
    // child's view is the parent's to place.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }

    // The nearest navigation or tab bar controller among the ancestors.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    // Made on first use.
    std::shared_ptr<NavigationItem> navigationItem();
    virtual std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item) { tabBarItem_ = std::move(item); }

    // Runs the appearance callbacks around showing or hiding this controller's
    // view (used by windows, presentation and container controllers) and forwards
    // them to the children whose views are inside this one. Calls that would
    // repeat a state (appearing twice) are ignored.
    void beginAppearance(bool appearing, bool animated);
    void endAppearance(bool appearing, bool animated);
    // True between viewWillAppear and viewWillDisappear.
    bool isAppearing() const { return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared; }

protected:
    // Containers place their children's views here; runs inside the view's layout
    // pass, between viewWillLayoutSubviews and viewDidLayoutSubviews.
    virtual void layoutContentViews() {}
    // Called on a parent after a child was added or removed.
    virtual void childViewControllersDidChange() {}
    // Marks the view for layout and lays it out now (when loaded).
    void relayoutView();
    // Whether setTabBarItem() gave this controller an item or tabBarItem() made one.
    bool hasTabBarItem() const { return tabBarItem_ != nullptr; }
    // An appearance transition: the will-disappear callbacks of from (in order)
    // and the will-appear callback of to (may be null) at once, then
    // changeViews(); when the transition is over, cleanUp(), the did-callbacks in
    // the same order and completion.
    static void runTransition(const std::vector<std::shared_ptr<ViewController>>& from,
                              const std::shared_ptr<ViewController>& to,
                              bool animated, const std::function<void()>& changeViews,
                              std::function<void()> cleanUp, std::function<void()> completion);

private:
    class RootView;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewController* containmentRoot();
    const ViewController* containmentRoot() const;
    void dismissPresented(bool animated, std::function<void()> completion);
    void forwardAppearance(bool begin, bool appearing, bool animated);

    std::shared_ptr<View> view_;
    std::string title_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::weak_ptr<ViewController> parent_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;

    // Presentation: the presenter owns what it presents.
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    // Where the presenter's view sat before a full-screen presentation removed it.
    std::weak_ptr<View> coveredSuperview_;
    size_t coveredIndex_ = 0;
    ModalPresentationStyle modalPresentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle modalTransitionStyle_ = ModalTransitionStyle::CoverVertical;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;

    Appearance appearance_ = Appearance::Disappeared;
    bool automaticallyAdjustsScrollViewInsets_ = true;
    bool hidesBottomBarWhenPushed_ = false;
};

}  // namespace ui
