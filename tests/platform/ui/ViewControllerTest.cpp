/*
 * Drives view controllers through a key window and checks what they record about loading,
 * appearing, presenting, dismissing and containment. The recording controllers of a test write
 * into one shared log, so the order of callbacks across controllers can be compared as one list. A
 * typical test shows a root, presents or dismisses, takes the log of the immediate part, then
 * advances the clock or drains pending work and takes the rest. Links and views are checked beside
 * the log, since some change at the call and others when the transition ends.
 */
#include <gtest/gtest.h>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/RecordingController.h"
#include "tests/support/UiTest.h"

using testsupport::RecordingController;
using testsupport::takeAppearanceLog;
using ui::ModalPresentationStyle;
using ui::Rect;
using ui::ViewController;
using Log = std::vector<std::string>;

namespace {

// A presenter whose own dismissViewControllerAnimated counts and can refuse.
class GuardedController : public RecordingController {
public:
    using RecordingController::RecordingController;
    // Passes the call on only if dismissal is allowed or something is presented on top; otherwise
    // the call is counted and dropped, and its completion does not run.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion) override {
        ++dismissCalls;
        if (allowDismiss || presentedViewController()) {
            ViewController::dismissViewControllerAnimated(animated, std::move(completion));
        }
    }
    int dismissCalls = 0;
    bool allowDismiss = false;
};

class CustomViewController : public ViewController {
public:
    void loadView() override {
        ++loads;
        setView(std::make_shared<ui::View>(Rect(0, 0, 10, 10)));
    }
    void viewDidLoad() override { ++didLoads; }
    int loads = 0;
    int didLoads = 0;
};

}  // namespace

class ViewControllerTest : public testsupport::UiTest {
protected:
    std::shared_ptr<RecordingController> make(const std::string& name) {
        return std::make_shared<RecordingController>(name, log_);
    }
    // A visible key window whose root is a, with the appearance log cleared.
    std::shared_ptr<ui::Window> showRoot(const std::shared_ptr<ViewController>& root) {
        auto window = makeKeyWindow();
        window->setRootViewController(root);
        // Pending work runs before the log is cleared, so nothing from showing the root can turn
        // up among the entries a test goes on to compare.
        drain();
        log_->clear();
        return window;
    }
    // Each call gives the entries since the last one, so a test can compare step after step
    // without clearing the log in between.
    Log takeLog() { return takeAppearanceLog(*log_); }

    std::shared_ptr<Log> log_ = std::make_shared<Log>();
};

TEST_F(ViewControllerTest, ViewLoadsOnceOnFirstUse) {
    auto vc = std::make_shared<CustomViewController>();
    EXPECT_FALSE(vc->isViewLoaded());
    auto v = vc->view();
    EXPECT_EQ(vc->view(), v);
    EXPECT_TRUE(vc->isViewLoaded());
    EXPECT_EQ(vc->loads, 1);
    EXPECT_EQ(vc->didLoads, 1);
    EXPECT_EQ(v->frame(), Rect(0, 0, 10, 10));

    auto plain = std::make_shared<ViewController>();
    EXPECT_EQ(plain->view()->frame(), ui::Screen::bounds());
}

// Loading leaves a layout pending, and so does a new frame. With none pending, layoutIfNeeded
// calls neither callback, which is why the log is cleared before the second call and must stay
// empty.
TEST_F(ViewControllerTest, LayoutCallbacksSurroundTheViewsLayoutPass) {
    auto a = make("A");
    a->view()->layoutIfNeeded();
    EXPECT_EQ(*log_, (Log{"A.didLoad", "A.willLayout", "A.didLayout"}));
    log_->clear();
    a->view()->layoutIfNeeded();  // nothing pending
    EXPECT_TRUE(log_->empty());
    a->view()->setFrame({0, 0, 100, 100});
    a->view()->layoutIfNeeded();
    EXPECT_EQ(*log_, (Log{"A.willLayout", "A.didLayout"}));
}

TEST_F(ViewControllerTest, WindowRootAppearsWhenTheWindowShowsAndDisappearsWhenHidden) {
    auto a = make("A"), b = make("B");
    auto window = std::make_shared<ui::Window>();
    window->setRootViewController(a);
    EXPECT_FALSE(a->isViewLoaded());  // not before the window shows
    window->makeKeyAndVisible();
    EXPECT_EQ(takeLog(), (Log{"A.didLoad", "A.willAppear", "A.didAppear"}));
    EXPECT_EQ(a->view()->superview(), window);
    EXPECT_EQ(a->view()->frame(), window->bounds());

    window->setRootViewController(b);  // replacing the root of a visible window
    // The old root finishes disappearing before the new one even loads, all within the call: no
    // drain is needed before the log is read.
    EXPECT_EQ(takeLog(), (Log{"A.willDisappear", "A.didDisappear", "B.didLoad", "B.willAppear", "B.didAppear"}));
    EXPECT_EQ(a->view()->superview(), nullptr);

    window->setHidden(true);
    EXPECT_EQ(takeLog(), (Log{"B.willDisappear", "B.didDisappear"}));
    window->setHidden(false);
    EXPECT_EQ(takeLog(), (Log{"B.willAppear", "B.didAppear"}));
    window->makeKeyAndVisible();  // already visible: nothing repeats
    EXPECT_TRUE(takeLog().empty());
}

// The call itself loads B, links the two controllers, adds B's view and sends the two will
// callbacks; the did callbacks and then the completion wait for the end of the transition.
TEST_F(ViewControllerTest, FullScreenPresentationOrderAndTiming) {
    auto a = make("A"), b = make("B");
    auto window = showRoot(a);
    bool completed = false;
    a->presentViewController(b, true, [&] {
        completed = true;
        a->record("completion");
    });
    EXPECT_EQ(takeLog(), (Log{"B.didLoad", "A.willDisappear", "B.willAppear"}));
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_EQ(b->presentingViewController(), a);
    EXPECT_TRUE(b->isBeingPresented());
    EXPECT_EQ(b->view()->superview(), window);
    EXPECT_EQ(b->view()->frame(), window->bounds());

    // The transition is over by 0.3 seconds: 0.29 is just short of its end and 0.29 + 0.02 = 0.31
    // just past it.
    advance(0.29);
    EXPECT_FALSE(completed);
    EXPECT_EQ(a->view()->superview(), window);  // still under the transition
    advance(0.02);
    EXPECT_EQ(takeLog(), (Log{"A.didDisappear", "B.didAppear", "A.completion"}));
    EXPECT_EQ(a->view()->superview(), nullptr);  // a full-screen presentation removes the presenter's view
    EXPECT_FALSE(b->isBeingPresented());
}

TEST_F(ViewControllerTest, UnanimatedPresentationCompletesAfterTheCurrentEvent) {
    auto a = make("A"), b = make("B");
    showRoot(a);
    bool completed = false;
    a->presentViewController(b, false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    drain();
    EXPECT_TRUE(completed);
}

TEST_F(ViewControllerTest, OnlyFullScreenTakesThePresenterOffScreen) {
    struct Case {
        ModalPresentationStyle style;
        bool presenterDisappears;
    };
    const Case cases[] = {
        {ModalPresentationStyle::FullScreen, true},
        {ModalPresentationStyle::OverFullScreen, false},
        {ModalPresentationStyle::OverCurrentContext, false},
        {ModalPresentationStyle::Custom, false},
    };
    for (const auto& c : cases) {
        ui::Window::resetAll();
        auto a = make("A"), b = make("B");
        auto window = showRoot(a);
        b->setModalPresentationStyle(c.style);
        a->presentViewController(b, true);
        advance(0.3);
        // Full screen sends A through a whole disappearance interleaved with B's appearance; for
        // the other styles A's view stays in the window and A hears nothing.
        const Log expected = c.presenterDisappears
                                 ? Log{"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}
                                 : Log{"B.didLoad", "B.willAppear", "B.didAppear"};
        EXPECT_EQ(takeLog(), expected) << int(c.style);
        EXPECT_EQ(a->view()->superview() == window, !c.presenterDisappears) << int(c.style);

        a->dismissViewControllerAnimated(false);
        drain();
        const Log back = c.presenterDisappears
                             ? Log{"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}
                             : Log{"B.willDisappear", "B.didDisappear"};
        EXPECT_EQ(takeLog(), back) << int(c.style);
        EXPECT_EQ(a->view()->superview(), window);
        // After a full-screen presentation A's view was out of the window and has to come back at
        // the bottom of the subviews; for the other styles it must still be there.
        EXPECT_EQ(window->subviews().front(), a->view());
    }
}

// Bare is not the window's root: its view is added straight to the window and is smaller, so
// taking the frame of the presenter's view (200 x 100 at 100, 50) can be told from filling the
// window.
TEST_F(ViewControllerTest, OverCurrentContextCoversThePresentersView) {
    auto host = make("Host");
    auto window = showRoot(host);
    auto bare = make("Bare");
    bare->view()->setFrame({100, 50, 200, 100});
    window->addSubview(bare->view());
    auto b = make("B");
    b->setModalPresentationStyle(ModalPresentationStyle::OverCurrentContext);
    bare->presentViewController(b, false);
    EXPECT_EQ(b->view()->frame(), Rect(100, 50, 200, 100));
    EXPECT_EQ(window->subviews().back(), b->view());
}

// A refused call changes nothing: no link is made, no view is loaded and the completion is dropped
// rather than called. The one presentation that succeeds passes no completion, so the count must
// stay at 0.
TEST_F(ViewControllerTest, PresentingIsRefusedWhileAlreadyPresentingOrOffScreen) {
    auto a = make("A"), b = make("B"), c = make("C");
    showRoot(a);
    a->presentViewController(b, false);
    int completions = 0;
    a->presentViewController(c, false, [&] { ++completions; });  // already presenting
    b->presentViewController(b, false, [&] { ++completions; });  // itself
    a->presentViewController(nullptr, false, [&] { ++completions; });
    auto offScreen = make("Off");
    offScreen->presentViewController(c, false, [&] { ++completions; });  // its view is on no window
    auto other = make("Other");
    showRoot(other);
    other->presentViewController(b, false, [&] { ++completions; });  // b is presented elsewhere
    drain();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_EQ(c->presentingViewController(), nullptr);
    EXPECT_FALSE(c->isViewLoaded());
}

// Both entry points must unlink the controllers and swap their views inside the call, although the
// dismissal is animated. isBeingDismissed, the did callbacks and the completion wait for the
// transition's end. Presenting differs: there the presenter's view stays in the window until the
// end.
TEST_F(ViewControllerTest, DismissOnThePresenterOrOnThePresentedGivesTheSameResult) {
    for (bool onPresented : {false, true}) {
        ui::Window::resetAll();
        auto a = make("A"), b = make("B");
        auto window = showRoot(a);
        a->presentViewController(b, false);
        drain();
        log_->clear();
        bool completed = false;
        (onPresented ? b : a)->dismissViewControllerAnimated(true, [&] {
            completed = true;
            a->record("completion");
        });
        EXPECT_EQ(takeLog(), (Log{"B.willDisappear", "A.willAppear"})) << onPresented;
        EXPECT_EQ(a->presentedViewController(), nullptr);
        EXPECT_EQ(b->presentingViewController(), nullptr);
        EXPECT_TRUE(b->isBeingDismissed());
        EXPECT_EQ(b->view()->superview(), nullptr);
        EXPECT_EQ(a->view()->superview(), window);
        advance(0.3);
        EXPECT_EQ(takeLog(), (Log{"B.didDisappear", "A.didAppear", "A.completion"})) << onPresented;
        EXPECT_FALSE(b->isBeingDismissed());
    }
}

// b presents nothing, so its own dismissal is handed to its presenter through the virtual method.
// Root still has allowDismiss false, but it presents b, and that lets the call through.
TEST_F(ViewControllerTest, DismissFromThePresentedGoesThroughThePresentersOverride) {
    auto root = std::make_shared<GuardedController>("Root", log_);
    showRoot(root);
    auto b = make("B");
    root->presentViewController(b, false);
    drain();
    b->dismissViewControllerAnimated(false);
    EXPECT_EQ(root->dismissCalls, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ViewControllerTest, APresentedControllerCanRefuseItsOwnDismissal) {
    auto a = make("A");
    auto window = showRoot(a);
    auto centre = std::make_shared<GuardedController>("Centre", log_);
    auto tab = make("Tab");
    centre->addChildViewController(tab);
    a->presentViewController(centre, false);
    drain();

    bool completed = false;
    centre->dismissViewControllerAnimated(false, [&] { completed = true; });  // refused by its override
    drain();
    EXPECT_FALSE(completed);
    EXPECT_EQ(a->presentedViewController(), centre);

    // A controller inside the centre presents through the centre; the centre's
    // override lets the dismissal of what it presents through.
    auto alert = make("Alert");
    alert->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    tab->presentViewController(alert, false);
    EXPECT_EQ(alert->presentingViewController(), centre);
    // alert names centre as its presenter, yet tab, a child of centre, reports alert as presented
    // too.
    EXPECT_EQ(tab->presentedViewController(), alert);
    EXPECT_EQ(testsupport::presentedController(*window), alert);
    alert->dismissViewControllerAnimated(false);
    EXPECT_EQ(centre->presentedViewController(), nullptr);
    EXPECT_EQ(a->presentedViewController(), centre);
    EXPECT_EQ(testsupport::presentedController(*window), centre);

    // A child's request goes to the presenter of its container, past the centre's override.
    const int before = centre->dismissCalls;
    tab->dismissViewControllerAnimated(false, [&] { completed = true; });
    drain();
    // Earlier steps have already raised the counter, the refused call for one, so it is compared
    // with the value taken just before.
    EXPECT_EQ(centre->dismissCalls, before);
    EXPECT_TRUE(completed);
    EXPECT_EQ(a->presentedViewController(), nullptr);
}

TEST_F(ViewControllerTest, DismissingAPresenterRemovesTheWholeChainAbove) {
    auto a = make("A"), b = make("B"), c = make("C");
    auto window = showRoot(a);
    a->presentViewController(b, false);
    drain();
    // OverFullScreen keeps B's view in the window under C, so B still has a disappearance of its
    // own to go through when the chain is dismissed.
    c->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    b->presentViewController(c, false);
    drain();
    EXPECT_EQ(testsupport::presentedController(*window), c);
    log_->clear();
    a->dismissViewControllerAnimated(false);
    drain();
    EXPECT_EQ(testsupport::presentedController(*window), nullptr);
    // The topmost controller goes first in both rounds: C, B, then A. The will callbacks all come
    // before the first did callback, and A appears again because B had covered it full screen.
    EXPECT_EQ(takeLog(), (Log{"C.willDisappear", "B.willDisappear", "A.willAppear", "C.didDisappear", "B.didDisappear",
                              "A.didAppear"}));
    EXPECT_EQ(b->presentedViewController(), nullptr);
    EXPECT_EQ(c->presentingViewController(), nullptr);
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(ViewControllerTest, NothingToDismissAndASecondDismissalAreIgnored) {
    auto a = make("A"), b = make("B");
    showRoot(a);
    int completions = 0;
    a->dismissViewControllerAnimated(false, [&] { ++completions; });
    drain();
    EXPECT_EQ(completions, 0);

    a->presentViewController(b, false);
    drain();
    b->dismissViewControllerAnimated(true, [&] { ++completions; });
    // The first call has already unlinked b from a, though its transition is still running, so
    // this one finds nothing to dismiss and only one completion is counted.
    b->dismissViewControllerAnimated(true, [&] { ++completions; });  // b is on its way out
    advance(0.3);
    EXPECT_EQ(completions, 1);
}

TEST_F(ViewControllerTest, ChildControllers) {
    auto parent = make("P"), other = make("O"), child = make("C");
    parent->addChildViewController(child);
    parent->addChildViewController(child);
    EXPECT_EQ(parent->childViewControllers().size(), 1u);
    EXPECT_EQ(child->parentViewController(), parent);
    other->addChildViewController(child);  // moves
    EXPECT_TRUE(parent->childViewControllers().empty());
    EXPECT_EQ(child->parentViewController(), other);
    child->removeFromParentViewController();
    EXPECT_TRUE(other->childViewControllers().empty());
    EXPECT_EQ(child->parentViewController(), nullptr);
}

TEST_F(ViewControllerTest, AppearanceReachesChildrenWhoseViewsAreInside) {
    auto parent = make("P"), inside = make("In"), outside = make("Out");
    parent->addChildViewController(inside);
    parent->addChildViewController(outside);
    parent->view()->addSubview(inside->view());
    // Both child views are loaded before the log is cleared, so no didLoad shows up later, and Out
    // differs from In only in that its view lies outside the parent's view.
    outside->view();
    log_->clear();
    auto window = makeKeyWindow();
    window->setRootViewController(parent);
    // Callbacks go parent first in each round; Out is a child too, but without its view inside the
    // parent's it hears nothing.
    EXPECT_EQ(takeLog(), (Log{"P.willAppear", "In.willAppear", "P.didAppear", "In.didAppear"}));
}

TEST_F(ViewControllerTest, TitleSetsTheNavigationAndTabBarItems) {
    auto a = make("A");
    a->setTitle("标题");
    EXPECT_EQ(a->title(), "标题");
    EXPECT_EQ(a->navigationItem()->title(), "标题");
    EXPECT_EQ(a->tabBarItem()->title(), "标题");
}

TEST_F(ViewControllerTest, SafeAreaLayoutGuideIsTheBoundsLessTheInsets) {
    ui::Screen::setSafeAreaInsets({0, 44, 21, 44});
    auto a = make("A");
    showRoot(a);
    const Rect b = a->view()->bounds();
    // The left and right insets of 44 move the origin to x = 44 and take 88 off the width; the
    // bottom inset of 21 shortens the height, and the top one is 0.
    EXPECT_EQ(a->safeAreaLayoutGuideFrame(), Rect(44, 0, b.width() - 88, b.height() - 21));
}
