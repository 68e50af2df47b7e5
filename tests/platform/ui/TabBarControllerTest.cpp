/*
 * Runs a tab bar controller in a key window and follows its child controllers through an
 * appearance log they share. Selecting a tab swaps the views at once, while the closing callbacks
 * arrive only when pending work is drained, so the tests read the log on both sides of a drain.
 * The other tests cover the bar itself: which items it shows, when a pushed controller hides it,
 * and which setting decides a title's colour.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/RecordingController.h"
#include "tests/support/UiTest.h"

using testsupport::RecordingController;
using ui::Color;
using ui::Rect;
using ui::TabBar;
using ui::TabBarController;
using Log = std::vector<std::string>;

class TabBarControllerTest : public testsupport::UiTest {
protected:
    // The name serves twice: as the prefix of the controller's log entries and as the title by
    // which itemLabel finds its tab.
    std::shared_ptr<RecordingController> make(const std::string& name) {
        auto vc = std::make_shared<RecordingController>(name, log_);
        vc->setTitle(name);
        return vc;
    }
    // Drains and then clears the log, so a test starts with the first tab fully shown and its
    // callbacks forgotten. A test about that first appearance has to build the controller itself.
    std::shared_ptr<TabBarController> showTabs(std::vector<std::shared_ptr<ui::ViewController>> tabs) {
        auto controller = std::make_shared<TabBarController>();
        controller->setViewControllers(std::move(tabs));
        makeKeyWindow()->setRootViewController(controller);
        drain();
        log_->clear();
        return controller;
    }
    std::shared_ptr<ui::Label> itemLabel(const std::shared_ptr<TabBarController>& tabs, const std::string& title) {
        return testsupport::findView<ui::Label>(tabs->tabBar(), [&](const ui::Label& l) { return l.text() == title; });
    }
    // Taking the entries also empties the log: a second call returns just what happened since the
    // first.
    Log takeLog() { return testsupport::takeAppearanceLog(*log_); }

    std::shared_ptr<Log> log_ = std::make_shared<Log>();
};

TEST_F(TabBarControllerTest, TheFirstTabIsSelectedAboveTheTabBar) {
    auto a = make("A"), b = make("B");
    auto tabs = std::make_shared<TabBarController>();
    EXPECT_EQ(tabs->selectedIndex(), TabBarController::kNoSelection);
    tabs->setViewControllers({a, b});
    makeKeyWindow()->setRootViewController(tabs);
    EXPECT_EQ(takeLog(), (Log{"A.didLoad", "A.willAppear", "A.didAppear"}));
    // A tab's view is loaded when the tab is first selected, not when it is added.
    EXPECT_FALSE(b->isViewLoaded());
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(a->tabBarController(), tabs);
    tabs->view()->layoutIfNeeded();
    const Rect screen = ui::Screen::bounds();
    // The bar takes the bottom 49 points of the screen, and the selected tab's view ends where the
    // bar begins instead of running beneath it.
    EXPECT_EQ(tabs->tabBar()->frame(), Rect(0, screen.height() - 49, screen.width(), 49));
    EXPECT_EQ(a->view()->frame(), Rect(0, 0, screen.width(), screen.height() - 49));
    EXPECT_EQ(tabs->tabBar()->items().size(), 2u);
    EXPECT_EQ(tabs->tabBar()->items()[1]->title(), "B");
}

TEST_F(TabBarControllerTest, SwitchingTabsRunsTheAppearanceCallbacks) {
    auto a = make("A"), b = make("B");
    auto tabs = showTabs({a, b});
    tabs->setSelectedIndex(1);
    // Before the drain the log has just the will half, with B loaded first as this is its first
    // showing. The superviews checked next have already changed by then.
    EXPECT_EQ(takeLog(), (Log{"B.didLoad", "A.willDisappear", "B.willAppear"}));
    EXPECT_EQ(tabs->selectedViewController(), b);
    EXPECT_EQ(b->view()->superview(), tabs->view());
    EXPECT_EQ(a->view()->superview(), nullptr);
    drain();
    EXPECT_EQ(takeLog(), (Log{"A.didDisappear", "B.didAppear"}));
    tabs->setSelectedIndex(1);  // already selected
    // An index past the last tab is ignored, not clamped: the selection stays at 1 and no callback
    // runs.
    tabs->setSelectedIndex(5);  // no such tab
    drain();
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(tabs->selectedIndex(), 1u);
}

TEST_F(TabBarControllerTest, RemovingTheSelectedTabShowsTheNextOne) {
    auto a = make("A"), b = make("B");
    auto tabs = showTabs({a, b});
    // The removal itself selects B, which now stands where A was; no call to setSelectedIndex is
    // needed. B has never been shown, so its view is loaded on the way.
    a->removeFromParentViewController();
    EXPECT_EQ(tabs->selectedViewController(), b);
    EXPECT_EQ(a->view()->superview(), nullptr);
    EXPECT_EQ(b->view()->superview(), tabs->view());
    drain();
    EXPECT_EQ(takeLog(), (Log{"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}));
    tabs->setViewControllers({});
    EXPECT_EQ(tabs->selectedIndex(), TabBarController::kNoSelection);
    EXPECT_EQ(b->view()->superview(), nullptr);
}

TEST_F(TabBarControllerTest, TappingAnItemSelectsItsTab) {
    auto a = make("我的"), b = make("福利");
    auto tabs = showTabs({a, b});
    testsupport::tap(itemLabel(tabs, "福利"));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    // The controller and the bar each report a selection, and a tap must leave the two equal.
    EXPECT_EQ(tabs->tabBar()->selectedIndex(), 1u);
}

TEST_F(TabBarControllerTest, AddedChildrenBecomeTabsAndNavigationControllersShowTheirRootsItem) {
    auto tabs = showTabs({});
    auto screen = make("Screen");
    // Changes the item but not the controller's title, so finding this text in the bar shows that
    // the item's title is used.
    screen->tabBarItem()->setTitle("攻略");
    auto nav = std::make_shared<ui::NavigationController>();
    nav->initWithRootViewController(screen);
    tabs->addChildViewController(nav);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(nav->view()->superview(), tabs->view());
    ASSERT_EQ(tabs->tabBar()->items().size(), 1u);
    // The very same item object, not a copy. That is why a title set on the screen's item later
    // still reaches the bar.
    EXPECT_EQ(tabs->tabBar()->items()[0], screen->tabBarItem());
    EXPECT_NE(itemLabel(tabs, "攻略"), nullptr);
    screen->tabBarItem()->setTitle("攻略2");  // the bar follows its items
    EXPECT_NE(itemLabel(tabs, "攻略2"), nullptr);
}

TEST_F(TabBarControllerTest, APushedControllerCanHideTheTabBar) {
    auto root = make("Root");
    auto nav = std::make_shared<ui::NavigationController>();
    nav->initWithRootViewController(root);
    auto tabs = showTabs({nav, make("Other")});
    auto plain = make("Plain"), hiding = make("Hiding");
    hiding->setHidesBottomBarWhenPushed(true);

    // A push alone leaves the bar in place; the flag on the pushed controller is what hides it.
    nav->pushViewController(plain, false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    nav->pushViewController(hiding, false);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    // With the bar hidden the navigation controller gets the whole height. Popping back to the
    // plain controller takes TabBar::kHeight off again.
    EXPECT_EQ(nav->view()->frame(), tabs->view()->bounds());
    nav->popViewControllerAnimated(false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    EXPECT_EQ(nav->view()->frame().height(), tabs->view()->bounds().height() - TabBar::kHeight);
}

TEST_F(TabBarControllerTest, TitleColoursFollowItemAppearanceAndTint) {
    auto a = make("A"), b = make("B");
    auto tabs = showTabs({a, b});
    auto bar = tabs->tabBar();
    const Color blue = Color::fromHex("#4988FD");
    bar->setTintColor(Color::red());
    // With no appearance set, the tint colours the selected title and the others are grey.
    EXPECT_EQ(itemLabel(tabs, "A")->textColor(), Color::red());
    EXPECT_EQ(itemLabel(tabs, "B")->textColor(), Color::systemGray());

    ui::TabBarAppearance look;
    look.backgroundColor = Color::white();
    look.selectedTitleColor = blue;
    look.shadowImage = ui::Image::withColor(Color::rgb(250, 250, 250));
    bar->setStandardAppearance(look);
    bar->setScrollEdgeAppearance(look);
    // The tint is still red: a selected title colour in the appearance takes precedence over it.
    EXPECT_EQ(itemLabel(tabs, "A")->textColor(), blue);
    ASSERT_TRUE(bar->scrollEdgeAppearance().has_value());

    // A colour set on the item itself replaces the grey that B had as an unselected tab.
    b->tabBarItem()->setTitleColor(Color::black());
    EXPECT_EQ(itemLabel(tabs, "B")->textColor(), Color::black());
}

TEST_F(TabBarControllerTest, ScreenshotOfTheTabBar) {
    auto red = ui::Image::withColor(Color::red(), {25, 25})->withRenderingMode(ui::Image::RenderingMode::AlwaysOriginal);
    auto square = ui::Image::withColor(Color::black(), {25, 25});
    std::vector<std::shared_ptr<ui::ViewController>> children;
    for (const char* title : {"我的", "福利", "任务", "攻略", "客服"}) {
        auto vc = make(title);
        vc->setTabBarItem(std::make_shared<ui::TabBarItem>(title, square, red));
        children.push_back(vc);
    }
    auto tabs = showTabs(children);
    ui::TabBarAppearance look;
    look.backgroundColor = Color::white();
    look.selectedTitleColor = Color::fromHex("#4988FD");
    tabs->tabBar()->setStandardAppearance(look);
    // Checks that a picture was written; its pixels are not compared.
    EXPECT_TRUE(std::filesystem::exists(testsupport::screenshot("TabBarControllerTest-tabbar")));
}
