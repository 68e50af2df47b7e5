/*
 * Exercises a navigation controller's stack, the bar that follows it and the appearance callbacks
 * its screens get. Most tests make recording controllers that write to one shared log, show the
 * first as the root of a key window, then push or pop and compare what was logged since. The
 * "will" callbacks run inside the push or pop; the "did" callbacks follow when the transition
 * ends, after drain() without animation or advance() with it. Other tests use small controllers
 * that change the bar or the title from their own callbacks, to check that the layout takes such
 * late changes in.
 */
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/RecordingController.h"
#include "tests/support/UiTest.h"

using testsupport::RecordingController;
using ui::NavigationBar;
using ui::NavigationController;
using ui::Rect;
using Log = std::vector<std::string>;

class NavigationControllerTest : public testsupport::UiTest {
protected:
    void TearDown() override {
        // The title colour is static, shared by the bar items of all tests, so one left set here
        // would colour the buttons of later tests.
        ui::BarButtonItem::setAppearanceTitleColor(std::nullopt);
        UiTest::TearDown();
    }
    std::shared_ptr<RecordingController> make(const std::string& name) {
        return std::make_shared<RecordingController>(name, log_);
    }
    // A navigation controller with root, shown as the root of a key window.
    std::shared_ptr<NavigationController> showNav(const std::shared_ptr<ui::ViewController>& root) {
        auto nav = std::make_shared<NavigationController>();
        nav->initWithRootViewController(root);
        window_ = makeKeyWindow();
        window_->setRootViewController(nav);
        // Lets the root finish appearing before the log is cleared, so that a test's log starts
        // with its own first push or pop.
        drain();
        log_->clear();
        return nav;
    }
    // Gives the entries since the last take, so successive steps can be compared without clearing
    // the log between them.
    Log takeLog() { return testsupport::takeAppearanceLog(*log_); }

    // Shared by the controllers make() creates, so that the order of callbacks between two screens
    // can be read from one list.
    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    std::shared_ptr<ui::Window> window_;
};

TEST_F(NavigationControllerTest, RootShowsBelowTheBar) {
    auto a = make("A");
    auto nav = showNav(a);
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>>{a}));
    EXPECT_EQ(a->navigationController(), nav);
    nav->view()->layoutIfNeeded();
    const Rect screen = ui::Screen::bounds();
    EXPECT_EQ(nav->navigationBar()->frame(), Rect(0, 0, screen.width(), 44));
    EXPECT_EQ(a->view()->frame(), Rect(0, 44, screen.width(), screen.height() - 44));
    EXPECT_EQ(nav->navigationBar()->backgroundColor(), ui::Color::white());
    EXPECT_EQ(nav->view()->subviews().back(), nav->navigationBar());

    // Hidden with animation, yet checked with no time passed: the hidden state and the content's
    // full height apply at once.
    nav->setNavigationBarHidden(true, true);
    EXPECT_TRUE(nav->navigationBar()->isHidden());
    EXPECT_EQ(a->view()->frame(), nav->view()->bounds());
}

// A root that hides the bar while it shows and shows it again as it leaves.
class BarHidingController : public ui::ViewController {
public:
    void viewWillAppear(bool) override { navigationController()->setNavigationBarHidden(true, false); }
    // Runs inside the push, before the incoming screen's viewWillAppear, so the room for the
    // content changes while the transition is already under way.
    void viewWillDisappear(bool) override { navigationController()->setNavigationBarHidden(false, false); }
};

TEST_F(NavigationControllerTest, APushedScreenShowsBelowTheBarItsPredecessorShowsAgain) {
    auto root = std::make_shared<BarHidingController>();
    auto nav = showNav(root);
    ASSERT_TRUE(nav->isNavigationBarHidden());
    auto pushed = make("B");
    // Both passes push the same controller. The pop at the end brings the root back, whose
    // viewWillAppear hides the bar again, so the second pass also starts without a bar.
    for (bool animated : {false, true}) {
        nav->pushViewController(pushed, animated);
        advance(1);
        EXPECT_FALSE(nav->isNavigationBarHidden());
        EXPECT_EQ(pushed->view()->frame().y(), 44) << animated;
        nav->popViewControllerAnimated(false);
        advance(1);
    }
}

TEST_F(NavigationControllerTest, TheBarSitsBelowTheTopSafeArea) {
    // Set before the controller is shown. The bar then starts at 20 and, being 44 high, puts the
    // content at 64.
    ui::Screen::setSafeAreaInsets({20, 0, 0, 0});
    auto a = make("A");
    auto nav = showNav(a);
    nav->view()->layoutIfNeeded();
    EXPECT_EQ(nav->navigationBar()->frame().y(), 20);
    EXPECT_EQ(a->view()->frame().y(), 64);
}

// A screen that hides the bar while it is shown, as a full-page root screen does.
class BarlessController : public ui::ViewController {
public:
    void viewWillAppear(bool) override { navigationController()->setNavigationBarHidden(true, false); }
    void viewWillDisappear(bool) override { navigationController()->setNavigationBarHidden(false, false); }
};

TEST_F(NavigationControllerTest, AScreenPushedOverABarlessRootStartsBelowTheBarItShows) {
    auto root = std::make_shared<BarlessController>();
    auto nav = showNav(root);
    nav->view()->layoutIfNeeded();
    EXPECT_EQ(root->view()->frame(), nav->view()->bounds());
    auto pushed = make("B");
    nav->pushViewController(pushed, true);
    advance(1);
    EXPECT_FALSE(nav->navigationBar()->isHidden());
    EXPECT_EQ(pushed->view()->frame().y(), 44);
    // The way back has to undo the offset: the root hides the bar again as it appears and must get
    // the full bounds, not the area below 44.
    nav->popViewControllerAnimated(true);
    advance(1);
    EXPECT_EQ(root->view()->frame(), nav->view()->bounds());
}

// A screen whose title view is given first and sized later while its view loads.
class SizedTitleController : public ui::ViewController {
public:
    void viewDidLoad() override {
        ui::ViewController::viewDidLoad();
        title = std::make_shared<ui::Label>();
        // Handed over before it has its text or its size, so a position worked out at this moment
        // would be wrong once sizeToFit() has run.
        navigationItem()->setTitleView(title);
        title->setText("我的预约");
        title->sizeToFit();
    }
    std::shared_ptr<ui::Label> title;
};

TEST_F(NavigationControllerTest, ATitleViewSizedWhileTheViewLoadsIsCentred) {
    auto nav = showNav(make("A"));
    auto pushed = std::make_shared<SizedTitleController>();
    nav->pushViewController(pushed, true);
    advance(1);
    // The centre is compared, not the frame, so the check holds whatever width the font gives the
    // title.
    EXPECT_DOUBLE_EQ(pushed->title->centerX(), nav->navigationBar()->bounds().width() / 2);
    EXPECT_DOUBLE_EQ(pushed->title->centerY(), nav->navigationBar()->bounds().height() / 2);
}

TEST_F(NavigationControllerTest, PushAndPopRunTheAppearanceCallbacks) {
    auto a = make("A"), b = make("B");
    auto nav = showNav(a);
    nav->pushViewController(b, true);
    // The pushed view loads first, then the old screen is told before the new one; the "did" pair
    // waits for the animation.
    EXPECT_EQ(takeLog(), (Log{"B.didLoad", "A.willDisappear", "B.willAppear"}));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->view()->superview(), nav->view());
    advance(0.3);
    EXPECT_EQ(takeLog(), (Log{"A.didDisappear", "B.didAppear"}));
    // The covered view leaves the hierarchy by the end of the transition, though its controller
    // stays on the stack.
    EXPECT_EQ(a->view()->superview(), nullptr);

    // Without animation the popped controller is returned at once, but the "did" callbacks still
    // wait for the main queue.
    EXPECT_EQ(nav->popViewControllerAnimated(false), b);
    EXPECT_EQ(takeLog(), (Log{"B.willDisappear", "A.willAppear"}));
    drain();
    EXPECT_EQ(takeLog(), (Log{"B.didDisappear", "A.didAppear"}));
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_EQ(b->view()->superview(), nullptr);
    EXPECT_EQ(a->view()->superview(), nav->view());

    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);  // the root stays
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(NavigationControllerTest, OffScreenStacksChangeWithoutCallbacks) {
    auto a = make("A"), b = make("B");
    auto nav = std::make_shared<NavigationController>();
    nav->initWithRootViewController(a);
    // Loads the view while it is in no window, so the push below has no appearance to report.
    nav->view();
    nav->pushViewController(b, true);
    drain();
    EXPECT_EQ(takeLog(), (Log{"A.didLoad", "B.didLoad"}));
    // The views are swapped all the same: the stack is right when it is shown later.
    EXPECT_EQ(b->view()->superview(), nav->view());
    EXPECT_EQ(a->view()->superview(), nullptr);
}

TEST_F(NavigationControllerTest, PopToRootAndPopToAController) {
    auto a = make("A"), b = make("B"), c = make("C"), d = make("D");
    auto nav = showNav(a);
    for (const auto& vc : {b, c, d}) nav->pushViewController(vc, false);
    // Ignored: the stack keeps its four controllers and D stays on top, as the callbacks of the
    // next pop show.
    nav->pushViewController(c, false);  // already on the stack
    drain();
    EXPECT_EQ(nav->viewControllers().size(), 4u);
    log_->clear();

    // The removed controllers come back in stack order, lowest first. Only D, which was showing,
    // and B, which returns, get callbacks; C was covered and hears nothing.
    EXPECT_EQ(nav->popToViewController(b, false), (std::vector<std::shared_ptr<ui::ViewController>>{c, d}));
    drain();
    EXPECT_EQ(takeLog(), (Log{"D.willDisappear", "B.willAppear", "D.didDisappear", "B.didAppear"}));
    // A controller that is not on the stack pops nothing, so B is still there for the pop to the
    // root to remove.
    EXPECT_TRUE(nav->popToViewController(make("X"), false).empty());
    EXPECT_EQ(nav->popToRootViewControllerAnimated(false), (std::vector<std::shared_ptr<ui::ViewController>>{b}));
    EXPECT_TRUE(nav->popToRootViewControllerAnimated(false).empty());
    EXPECT_EQ(nav->topViewController(), a);
}

TEST_F(NavigationControllerTest, BarShowsTheTopItem) {
    auto a = make("A"), b = make("B");
    a->setTitle("首页");
    auto nav = showNav(a);
    nav->view()->layoutIfNeeded();
    auto bar = nav->navigationBar();
    EXPECT_EQ(bar->titleLabel()->text(), "首页");
    EXPECT_EQ(bar->titleLabel()->superview(), bar);
    EXPECT_NEAR(bar->titleLabel()->center().x, bar->bounds().midX(), 0.5);

    // A title view with a tag, left and right custom views.
    auto titleView = std::make_shared<ui::View>(Rect(0, 0, 120, 30));
    titleView->setTag(10001);
    auto left = std::make_shared<ui::View>(Rect(15, 0, 70, 30));
    auto right = std::make_shared<ui::View>(Rect(0, 0, 25, 25));
    b->navigationItem()->setTitleView(titleView);
    b->navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(left));
    b->navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(right));
    nav->pushViewController(b, false);
    // Read without a drain: the bar takes the new item's views within the push itself.
    EXPECT_EQ(bar->viewWithTag(10001), titleView);
    EXPECT_EQ(bar->titleLabel()->superview(), nullptr);
    const double w = bar->bounds().width();
    // The bar keeps a custom view's size and sets its place: centred across, 60 being half of 120,
    // and centred in the height of 44, (44 - 30) / 2 = 7.
    EXPECT_EQ(titleView->frame(), Rect(w / 2 - 60, 7, 120, 30));
    EXPECT_EQ(left->frame(), Rect(NavigationBar::kMargin, 7, 70, 30));
    // Placed from the right edge by the margin and its own width of 25; (44 - 25) / 2 gives 9.5,
    // which is not rounded.
    EXPECT_EQ(right->frame(), Rect(w - NavigationBar::kMargin - 25, 9.5, 25, 25));

    // The layers remove the title view from the bar by its tag.
    bar->viewWithTag(10001)->removeFromSuperview();
    EXPECT_EQ(bar->viewWithTag(10001), nullptr);

    // Changing the shown item updates the bar at once.
    b->navigationItem()->setTitleView(nullptr);
    // With no title view the label has to come back to the bar, which it left when the item with
    // the title view was pushed.
    b->navigationItem()->setTitle("详情");
    EXPECT_EQ(bar->titleLabel()->text(), "详情");
    EXPECT_EQ(bar->titleLabel()->superview(), bar);
}

TEST_F(NavigationControllerTest, APushedControllerWithoutALeftItemGetsABackItem) {
    auto a = make("A"), b = make("B");
    auto nav = showNav(a);
    nav->pushViewController(b, false);
    drain();
    // The item has no left button of its own, so this one comes from the controller; the search is
    // kept to the bar.
    auto back = testsupport::findByText("返回", nav->navigationBar());
    ASSERT_NE(back, nullptr);
    testsupport::tap(back);
    EXPECT_EQ(nav->topViewController(), a);
    // The root has nothing below it to go back to, so the button goes with the pop.
    EXPECT_EQ(testsupport::findByText("返回", nav->navigationBar()), nullptr);
}

TEST_F(NavigationControllerTest, BarButtonTitlesFollowTheAppearanceColour) {
    auto a = make("A"), b = make("B");
    auto nav = showNav(a);
    nav->navigationBar()->setTintColor(ui::Color::white());
    // Differs from the bar's white tint, so the label's colour tells which of the two wins.
    ui::BarButtonItem::setAppearanceTitleColor(ui::Color::black());
    bool tapped = false;
    b->navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>("完成", [&] { tapped = true; }));
    nav->pushViewController(b, false);
    auto done = testsupport::findView<ui::Label>(nav->navigationBar(),
                                                 [](const ui::Label& l) { return l.text() == "完成"; });
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->textColor(), ui::Color::black());
    testsupport::tap(done);
    EXPECT_TRUE(tapped);
}

TEST_F(NavigationControllerTest, ScreenshotOfTheBar) {
    auto a = make("A");
    auto nav = showNav(a);
    a->view()->setBackgroundColor(ui::Color::rgb(240, 240, 240));
    auto b = make("B");
    b->view()->setBackgroundColor(ui::Color::rgb(240, 240, 240));
    b->setTitle("账号中心");
    // No action is needed, as the button is drawn here but not tapped.
    b->navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>("完成", nullptr));
    nav->navigationBar()->setShadowImage(ui::Image::withColor(ui::Color::fromHex("#f0f0f0")));
    nav->pushViewController(b, false);
    drain();
    const auto path = testsupport::screenshot("NavigationControllerTest-bar");
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(NavigationControllerTest, InteractivePopGestureDelegateIsKept) {
    auto nav = showNav(make("A"));
    // The controller serves as its own delegate; the test checks that it is kept and makes no
    // gesture.
    nav->setInteractivePopGestureDelegate(nav);
    EXPECT_EQ(nav->interactivePopGestureDelegate(), nav);
}
