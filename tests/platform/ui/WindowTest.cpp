/*
 * Checks how windows are ordered, which one is key, which one takes a touch, and how a window
 * treats its background and root view. The list of visible windows and the key window are reached
 * through static calls, so showing or hiding one window changes what the others see.
 */
#include <gtest/gtest.h>

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

using ui::Color;
using ui::Rect;
using ui::Window;

class WindowTest : public testsupport::UiTest {};

TEST_F(WindowTest, VisibleWindowsAreListedBackToFrontByLevelThenOrder) {
    auto a = std::make_shared<Window>(), b = std::make_shared<Window>(), top = std::make_shared<Window>();
    top->setWindowLevel(Window::kLevelStatusBar + 1);
    top->setHidden(false);
    a->makeKeyAndVisible();
    b->setHidden(false);  // visible without becoming key
    // top was shown first but is listed last, because its higher level outweighs the order of
    // showing.
    EXPECT_EQ(Window::windows(), (std::vector<std::shared_ptr<Window>>{a, b, top}));
    EXPECT_EQ(Window::keyWindow(), a);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isKeyWindow());

    a->setHidden(false);  // shown again: in front of its level
    EXPECT_EQ(Window::windows(), (std::vector<std::shared_ptr<Window>>{b, a, top}));

    a->setHidden(true);  // hiding the key window leaves no key window
    EXPECT_EQ(Window::windows(), (std::vector<std::shared_ptr<Window>>{b, top}));
    EXPECT_EQ(Window::keyWindow(), nullptr);
    EXPECT_FALSE(a->isVisible());

    b->makeKeyAndVisible();
    b->resignKeyWindow();
    EXPECT_EQ(Window::keyWindow(), nullptr);
}

TEST_F(WindowTest, TouchesGoToTheFrontmostWindowWithAViewThere) {
    auto back = std::make_shared<Window>();
    back->makeKeyAndVisible();
    auto front = std::make_shared<Window>(Rect(100, 100, 100, 100));
    front->setHidden(false);
    struct Case {
        ui::Point screenPoint;
        Window* expected;
    };
    // The front window covers 100 to 200 both ways. (250, 150) matches its height but not its
    // width, so the touch passes to the window behind.
    const Case cases[] = {{{150, 150}, front.get()}, {{50, 50}, back.get()}, {{250, 150}, back.get()}};
    for (const auto& c : cases) {
        EXPECT_EQ(testsupport::tapAt(c.screenPoint).get(), c.expected) << c.screenPoint.x;
    }
}

TEST_F(WindowTest, BackgroundColourAnimatesToItsEndStateAtOnce) {
    auto window = std::make_shared<Window>();
    window->setBackgroundColor(Color::black(0));
    window->setHidden(false);
    bool done = false;
    ui::View::animate(0.5, [&] { window->setBackgroundColor(Color::black(0.5)); }, [&](bool) { done = true; });
    EXPECT_EQ(window->backgroundColor(), Color::black(0.5));
    // The completion waits for the full 0.5 seconds although the colour already reads as its end
    // value.
    advance(0.49);
    EXPECT_FALSE(done);
    advance(0.01);
    EXPECT_TRUE(done);
}

TEST_F(WindowTest, RootViewStaysBehindViewsAddedToTheWindowAndFillsIt) {
    auto window = makeKeyWindow();
    auto overlay = std::make_shared<ui::View>(Rect(0, 0, 10, 10));
    // The overlay is added before there is a root view, so the root view has to be inserted at the
    // back, not appended.
    window->addSubview(overlay);
    auto root = std::make_shared<ui::ViewController>();
    window->setRootViewController(root);
    EXPECT_EQ(window->subviews().front(), root->view());
    EXPECT_EQ(window->subviews().back(), overlay);
    // Resized after the root view was installed, so its frame has to follow the window's.
    window->setFrame({0, 0, 300, 200});
    window->layoutIfNeeded();
    EXPECT_EQ(root->view()->frame(), Rect(0, 0, 300, 200));
}
