// What a view paints and marks, seen in frames of the incremental screen: its
// painted area with the overflow it declares, and its painting reach, which the
// frames' marks and the painter's partial repaints look by.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Presentation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/platform/support/PaintChecks.h"
#include "tests/platform/support/Swatch.h"
#include "tests/support/IncrementalScreen.h"
#include "tests/support/UiTest.h"

using testsupport::filledView;
using testsupport::screenPixelAt;
using testsupport::showsNoStalePaint;
using ui::Color;
using ui::Presentation;
using ui::Rect;
using ui::View;

namespace {

// Where the changed view shows after the change, in screen points.
const Rect kNewPlace(400, 200, 60, 40);
// The container of the changed view, in screen points; its own area lies apart
// from kNewPlace.
const Rect kContainer(20, 20, 200, 150);

// A window with a patch behind everything at kNewPlace and a container; each case
// puts the view it changes into it.
struct Scene {
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<View> patch;
    std::shared_ptr<View> container;
    std::shared_ptr<View> view;
};

// The changed view's colour as a painted pixel.
constexpr const char* kBlue = "ff0000ff";

// Puts a view at frame into the scene's container.
std::function<void(Scene&)> inContainer(Rect frame) {
    return [frame](Scene& s) {
        s.view = filledView(frame, Color::blue());
        s.container->addSubview(s.view);
    };
}

}  // namespace

class ViewPaintingTest : public testsupport::UiTest {};

// Every change that moves where a view paints forgets its painting reach and the
// reaches of its ancestors, whether the container looks its subviews up one by one
// or through its spatial index (64 subviews or more). The frame of the change
// repaints the old place with the new one, which hides a reach left behind; a
// repaint of the new place alone afterwards (the patch behind it changes colour)
// must still paint the view there. A reach that holds nothing of the view (left
// from while it was hidden) leaves it out of a full painting too, which the repaint
// check compares with: each step also finds the view's blue at its new place.
TEST_F(ViewPaintingTest, AChangeForgetsThePaintingReachUpTheTree) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> build;  // makes scene.view, in the tree or not
        std::function<void(Scene&)> change;
    };
    // kNewPlace in the container's coordinates: (380, 180, 60, 40).
    const Case cases[] = {
        {"moved by its centre", inContainer({10, 10, 60, 40}),
         [](Scene& s) { s.view->setCenter({410, 200}); }},
        {"moved by its frame", inContainer({10, 10, 60, 40}),
         [](Scene& s) { s.view->setFrame({380, 180, 60, 40}); }},
        {"resized by its bounds", inContainer({350, 190, 20, 20}),
         [](Scene& s) { s.view->setBounds({0, 0, 220, 60}); }},
        {"resized by its frame", inContainer({350, 190, 20, 20}),
         [](Scene& s) { s.view->setFrame({250, 170, 220, 60}); }},
        {"moved by its transform", inContainer({10, 10, 60, 40}),
         [](Scene& s) { s.view->setTransform(ui::AffineTransform::translation(370, 170)); }},
        {"shown again",
         [](Scene& s) {
             s.view = filledView({380, 180, 60, 40}, Color::blue());
             s.view->setHidden(true);
             s.container->addSubview(s.view);
         },
         [](Scene& s) { s.view->setHidden(false); }},
        {"no longer clipping a subview that lies outside it",
         [](Scene& s) {
             s.view = filledView({10, 10, 60, 40}, Color::blue());
             s.view->setClipsToBounds(true);
             s.view->addSubview(filledView({370, 170, 60, 40}, Color::blue()));
             s.container->addSubview(s.view);
         },
         [](Scene& s) { s.view->setClipsToBounds(false); }},
        {"added to the container", [](Scene& s) { s.view = filledView({380, 180, 60, 40}, Color::blue()); },
         [](Scene& s) { s.container->addSubview(s.view); }},
        {"moved to the container from another superview",
         [](Scene& s) {
             // The other superview lies off the screen; the view shows at (80, 80).
             auto other = std::make_shared<View>(Rect(-300, -100, 100, 100));
             s.window->addSubview(other);
             s.view = filledView({380, 180, 60, 40}, Color::blue());
             other->addSubview(s.view);
         },
         [](Scene& s) { s.container->addSubview(s.view); }},
    };
    for (const Case& c : cases) {
        for (const int others : {0, 80}) {
            const std::string what = std::string(c.what) + ", among " + std::to_string(others) + " other subviews";
            testsupport::closeAllWindows();
            Scene s;
            s.window = makeKeyWindow();
            s.patch = filledView(kNewPlace, Color::lightGray());
            s.window->addSubview(s.patch);
            s.container = filledView(kContainer, Color::rgb(250, 240, 200));
            s.window->addSubview(s.container);
            for (int i = 0; i < others; ++i) {
                s.container->addSubview(filledView({i % 10 * 20.0, i / 10 * 18.0, 10, 10}, Color::rgb(0, 150, 0)));
            }
            s.patch->setAccessibilityIdentifier("patch");
            c.build(s);
            s.view->setAccessibilityIdentifier("changed");
            testsupport::IncrementalScreen screen;

            c.change(s);
            screen.frame();
            EXPECT_TRUE(showsNoStalePaint(screen)) << what << ", the frame of the change";
            EXPECT_EQ(screenPixelAt(kNewPlace.center()), kBlue) << what << ", the frame of the change";
            s.patch->setBackgroundColor(Color::rgb(255, 128, 0));
            screen.frame();
            EXPECT_TRUE(showsNoStalePaint(screen)) << what << ", a repaint of its new place alone";
            EXPECT_EQ(screenPixelAt(kNewPlace.center()), kBlue) << what << ", a repaint of its new place alone";
        }
    }
}

// A move whose both ends lie off the screen crosses it: each frame marks and
// paints the view where it passes, as its reach holds the whole course, not only
// the places where the move starts and ends. (A reach that misses the screen
// leaves the view out of the full painting as well: its pixel is looked at too.)
TEST_F(ViewPaintingTest, AMoveWhoseEndsLieOffTheScreenIsPaintedWhileItCrossesIt) {
    struct Case {
        const char* what;
        std::function<void(View&)> move;  // from (760, 150), off the right edge
    };
    const Case cases[] = {
        {"by its centre", [](View& v) { v.setCenter({-100, 170}); }},
        {"by its transform", [](View& v) { v.setTransform(ui::AffineTransform::translation(-900, 0)); }},
    };
    for (const Case& c : cases) {
        testsupport::closeAllWindows();
        auto window = makeKeyWindow();
        auto mover = filledView({760, 150, 40, 40}, Color::blue());
        window->addSubview(mover);
        testsupport::IncrementalScreen screen;
        View::animate(1.0, 0, View::kAnimationCurveLinear, [&] { c.move(*mover); });
        for (int frame = 1; frame <= 33; ++frame) {
            advance(1.0 / 30);
            screen.frame();
            EXPECT_TRUE(showsNoStalePaint(screen)) << c.what << ", frame " << frame;
            const Presentation shown = Presentation::of(*mover);
            const ui::Point centre = shown.transformToSuperview(mover->layer().anchorPoint).apply(shown.bounds.center());
            if (ui::Screen::bounds().contains(centre)) {
                EXPECT_EQ(screenPixelAt(centre), kBlue) << c.what << ", frame " << frame << ", at " << centre;
            }
        }
    }
}

// A view with a shadow that shrinks by an animation paints its shadow at the size
// it shows, larger than its model: every frame of the course marks that shadow too,
// so none of it is left behind as the view shrinks.
TEST_F(ViewPaintingTest, AShrinkingViewLeavesNothingOfItsShadowBehind) {
    struct Case {
        const char* what;
        std::function<void(View&)> shrink;
    };
    const Case cases[] = {
        {"by its bounds", [](View& v) { v.setBounds({0, 0, 40, 40}); }},
        {"by its frame, towards a corner", [](View& v) { v.setFrame({40, 30, 40, 40}); }},
    };
    for (const Case& c : cases) {
        testsupport::closeAllWindows();
        auto window = makeKeyWindow();
        auto view = filledView({160, 80, 320, 200}, Color::blue());
        view->layer().shadowOpacity = 1;
        view->layer().shadowRadius = 8;
        view->layer().shadowOffset = {6, 10};
        window->addSubview(view);
        testsupport::IncrementalScreen screen;
        View::animate(1.0, 0, View::kAnimationCurveLinear, [&] { c.shrink(*view); });
        for (int frame = 1; frame <= 33; ++frame) {
            advance(1.0 / 30);
            screen.frame();
            EXPECT_TRUE(showsNoStalePaint(screen)) << c.what << ", frame " << frame;
        }
    }
}

// A view that paints beyond its bounds, by a different amount on each side, marks
// all of that and nothing less whatever changes: its content, its place, its
// visibility.
TEST_F(ViewPaintingTest, AViewMarksTheOverflowItDeclaresOnEachSide) {
    struct Case {
        const char* what;
        std::function<void(testsupport::Swatch&)> change;
    };
    const Case cases[] = {
        {"its content",
         [](testsupport::Swatch& s) {
             s.color = Color::blue();
             s.setNeedsDisplay();
         }},
        {"its place", [](testsupport::Swatch& s) { s.setCenter({400, 250}); }},
        {"its visibility", [](testsupport::Swatch& s) { s.setHidden(true); }},
    };
    for (const Case& c : cases) {
        testsupport::closeAllWindows();
        auto window = makeKeyWindow();
        auto swatch = std::make_shared<testsupport::Swatch>(Rect(200, 100, 100, 60));
        swatch->overflow = {12, 3, 1, 7};
        window->addSubview(swatch);
        EXPECT_EQ(swatch->paintedArea(swatch->bounds()), Rect(-3, -12, 110, 73)) << c.what;
        testsupport::IncrementalScreen screen;
        c.change(*swatch);
        screen.frame();
        EXPECT_TRUE(showsNoStalePaint(screen)) << c.what;
    }
}
