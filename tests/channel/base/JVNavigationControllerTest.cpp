/*
 * Checks the navigation classes on a real window: the controller that styles its bar and gives
 * pushed screens a back button, the base screen that knows how to leave, and the navigation class
 * that takes its rotation answers from the screen on top. The tests push, pop and present screens,
 * let time run with advance(), and then look at the stack. The base screen's way out depends on
 * that stack, so it is tried both with a screen beneath it and without one.
 */
#include <gtest/gtest.h>

#include "channel/base/JVBaseNav.h"
#include "channel/base/JVBaseVC.h"
#include "channel/base/JVNavigationController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

class JVNavigationControllerTest : public testsupport::ChannelUiTest {
protected:
    // Puts a new navigation controller with the given root into the game window. The root is set
    // before the controller is shown, and drain() runs before the caller looks at the result.
    std::shared_ptr<JVNavigationController> showNavigation(std::shared_ptr<ui::ViewController> root) {
        auto navigation = std::make_shared<JVNavigationController>();
        navigation->initWithRootViewController(std::move(root));
        gameWindow->setRootViewController(navigation);
        drain();
        return navigation;
    }
};

TEST_F(JVNavigationControllerTest, OnlyPushedScreensGetTheBackButton) {
    auto first = std::make_shared<ui::ViewController>();
    auto navigation = showNavigation(first);
    // There is nothing to go back to from the root, so it gets no button.
    EXPECT_FALSE(first->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(navigation->navigationBar()->barTintColor(), ui::Color::white());
    ASSERT_TRUE(navigation->navigationBar()->shadowImage());

    auto second = std::make_shared<ui::ViewController>();
    navigation->pushViewController(second, false);
    advance(1);
    auto item = second->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item);
    auto button = std::dynamic_pointer_cast<ui::Button>(item->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame().size, ui::Size(25, 25));
    EXPECT_TRUE(button->currentImage()) << "JV_nav_back.png from the SDK bundle";
    EXPECT_TRUE(second->hidesBottomBarWhenPushed());
    // Fires the button's action directly instead of tapping at a point. The pop shows that the
    // button is wired to the controller and not just drawn.
    button->sendActions(ui::kControlEventTouchUpInside);
    advance(1);
    EXPECT_EQ(navigation->topViewController(), first);
}

TEST_F(JVNavigationControllerTest, BaseScreenPopsOrDismissesAndEndsEditingOnReturn) {
    auto root = std::make_shared<JVBaseVC>();
    auto navigation = showNavigation(root);
    auto pushed = std::make_shared<JVBaseVC>();
    navigation->pushViewController(pushed, true);
    advance(1);
    pushed->setTitle("用户协议");
    // The title is shown by the screen's own label. The label pointer is cast to ui::View so that
    // both sides compare as the same type.
    EXPECT_EQ(pushed->navigationItem()->titleView().get(), static_cast<ui::View*>(pushed->titlelable.get()));
    pushed->popAction();
    advance(1);
    EXPECT_EQ(navigation->topViewController(), root);

    auto presenter = std::make_shared<ui::ViewController>();
    // Replaces the window's root, so the second half starts without the first navigation
    // controller.
    gameWindow->setRootViewController(presenter);
    auto modal = std::make_shared<JVNavigationController>();
    auto only = std::make_shared<JVBaseVC>();
    modal->initWithRootViewController(only);
    presenter->presentViewController(modal, false);
    advance(1);
    // This screen is alone on its stack, so there is nothing to pop. The same call that popped a
    // screen above now has to dismiss the whole controller.
    only->popAction();
    advance(1);
    EXPECT_FALSE(presenter->presentedViewController()) << "the only screen dismisses its navigation controller";

    ui::TextField field;
    // The return key arrives as a change to "\n". The answer false keeps the line break out of the
    // text, while ordinary characters are let through.
    EXPECT_FALSE(only->textFieldShouldChangeCharacters(field, {0, 0}, "\n"));
    EXPECT_TRUE(only->textFieldShouldChangeCharacters(field, {0, 0}, "a"));
}

TEST_F(JVNavigationControllerTest, BaseNavAnswersWithTheTopScreen) {
    // A screen with fixed answers, so that what the navigation controller returns can be traced to
    // it.
    class Fixed : public ui::ViewController {
    public:
        bool shouldAutorotate() const override { return false; }
        unsigned supportedInterfaceOrientations() const override { return ui::kOrientationMaskPortrait; }
    };
    auto navigation = std::make_shared<JVBaseNav>();
    navigation->initWithRootViewController(std::make_shared<Fixed>());
    gameWindow->setRootViewController(navigation);
    drain();
    EXPECT_FALSE(navigation->shouldAutorotate());
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), ui::kOrientationMaskPortrait);
    EXPECT_EQ(navigation->navigationBar()->tintColor(), ui::Color::white());
    EXPECT_EQ(ui::BarButtonItem::appearanceTitleColor(), ui::Color::black());
    // The title colour is static and would carry over into later tests in the same process, so it
    // is reset here. The checks above are EXPECTs, which don't return early and so can't skip this
    // line.
    ui::BarButtonItem::setAppearanceTitleColor(std::nullopt);
}
