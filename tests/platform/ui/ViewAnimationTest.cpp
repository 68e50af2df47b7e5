#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/DirtyRegion.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

using ui::Point;
using ui::Presentation;
using ui::Rect;
using ui::TimingFunction;
using ui::View;

namespace {

// The frame a view shows now in its superview.
Rect shownFrame(const View& view) {
    const Presentation shown = Presentation::of(view);
    return shown.transformToSuperview(view.layer().anchorPoint).apply(shown.bounds);
}

}  // namespace

class ViewAnimationTest : public testsupport::UiTest {
protected:
    // A view of 100 x 50 at (100, 100) in a visible key window.
    std::shared_ptr<View> shownView() {
        window_ = makeKeyWindow();
        auto view = std::make_shared<View>(Rect(100, 100, 100, 50));
        view->setBackgroundColor(ui::Color::white());
        window_->addSubview(view);
        drain();
        ui::DirtyRegion::take();
        return view;
    }
    std::shared_ptr<ui::Window> window_;
};

// The getter reads the end value at once; what is shown waits for the delay, then
// follows the options' curve over the duration.
TEST_F(ViewAnimationTest, ShownValueFollowsTheCurveAfterTheDelay) {
    struct Case {
        const char* name;
        unsigned options;
        TimingFunction curve;
    };
    const Case cases[] = {
        {"ease in-out (no curve given)", View::kAnimationAllowUserInteraction, TimingFunction::easeInEaseOut()},
        {"ease in", View::kAnimationCurveEaseIn, TimingFunction::easeIn()},
        {"ease out", View::kAnimationCurveEaseOut, TimingFunction::easeOut()},
        {"linear", View::kAnimationCurveLinear, TimingFunction::linear()},
    };
    for (const Case& c : cases) {
        View view(Rect(0, 0, 10, 10));
        View::animate(1.0, 0.5, c.options, [&] { view.setAlpha(0); });
        EXPECT_EQ(view.alpha(), 0) << c.name;
        const double start = clock().now();
        // seconds after the call -> alpha shown
        const std::vector<std::pair<double, double>> table = {
            {0, 1},
            {0.25, 1},
            {0.5, 1},
            {0.75, 1 - c.curve.valueAt(0.25)},
            {1.0, 1 - c.curve.valueAt(0.5)},
            {1.25, 1 - c.curve.valueAt(0.75)},
            {1.5, 0},
        };
        for (const auto& [at, alpha] : table) {
            advance(start + at - clock().now());
            EXPECT_NEAR(Presentation::of(view).alpha, alpha, 1e-9) << c.name << " at " << at;
            EXPECT_EQ(view.alpha(), 0) << c.name << " at " << at;
        }
        EXPECT_TRUE(view.layer().animations().empty()) << c.name;
    }
}

// The completion runs at delay + duration; one that starts another animation
// starts it from the end value.
TEST_F(ViewAnimationTest, CompletionRunsAtTheEndAndChainsFromThere) {
    View view(Rect(0, 0, 10, 10));
    std::vector<std::string> events;
    View::animate(
        0.5, 0.2, View::kAnimationCurveLinear, [&] { view.setAlpha(0); },
        [&](bool finished) {
            events.push_back(finished ? "out" : "out cut");
            View::animate(
                1, 0, View::kAnimationCurveLinear, [&] { view.setAlpha(1); },
                [&](bool again) { events.push_back(again ? "in" : "in cut"); });
        });
    advance(0.69);
    EXPECT_TRUE(events.empty());
    advance(0.01);
    EXPECT_EQ(events, std::vector<std::string>{"out"});
    EXPECT_NEAR(Presentation::of(view).alpha, 0, 1e-9);
    EXPECT_EQ(view.alpha(), 1);
    advance(0.5);
    EXPECT_NEAR(Presentation::of(view).alpha, 0.5, 1e-9);
    advance(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"out", "in"}));
    EXPECT_TRUE(view.layer().animations().empty());
}

// A new animation of the same property starts from what is shown; the one it
// replaces completes, unfinished, at its own time. A change outside an animation
// shows at once.
TEST_F(ViewAnimationTest, ReplacedAnimationsStartFromWhatIsShown) {
    View view(Rect(0, 0, 10, 10));
    std::vector<std::string> events;
    auto record = [&](const std::string& name) {
        return [&events, name](bool finished) { events.push_back(name + (finished ? "" : " cut")); };
    };
    View::animate(1, 0, View::kAnimationCurveLinear, [&] { view.setAlpha(0); }, record("fade"));
    advance(0.25);
    EXPECT_NEAR(Presentation::of(view).alpha, 0.75, 1e-9);
    View::animate(1, 0, View::kAnimationCurveLinear, [&] { view.setAlpha(1); }, record("back"));
    EXPECT_NEAR(Presentation::of(view).alpha, 0.75, 1e-9) << "no jump";
    advance(0.5);
    EXPECT_NEAR(Presentation::of(view).alpha, 0.875, 1e-9);
    advance(0.25);
    EXPECT_EQ(events, std::vector<std::string>{"fade cut"});
    advance(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"fade cut", "back"}));

    View::animate(1, [&] { view.setCenter({50, 50}); }, record("move"));
    advance(0.5);
    view.setCenter({80, 80});
    EXPECT_EQ(Presentation::of(view).center, Point(80, 80));
    EXPECT_TRUE(view.layer().animations().empty());
    advance(0.5);
    EXPECT_EQ(events.back(), "move cut");
}

// Frame, transform and background colour move too; a half turn turns (a mix of
// the two matrices would shrink it to nothing half way).
TEST_F(ViewAnimationTest, GeometryTransformAndColourAreShownInBetween) {
    View view(Rect(0, 0, 100, 50));
    view.setBackgroundColor(ui::Color::black());
    View::animate(1, 0, View::kAnimationCurveLinear, [&] {
        view.setFrame({100, 200, 200, 100});
        view.setTransform(ui::AffineTransform::rotation(M_PI));
        view.setBackgroundColor(ui::Color::white());
    });
    advance(0.5);
    const Presentation shown = Presentation::of(view);
    EXPECT_EQ(shown.bounds, Rect(0, 0, 150, 75));
    EXPECT_EQ(shown.center, Point(125, 137.5));
    EXPECT_NEAR(shown.transform.a, 0, 1e-9);
    EXPECT_NEAR(shown.transform.b, 1, 1e-9) << "a quarter turn half way";
    EXPECT_EQ(shown.backgroundColor, (ui::Color{0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(view.center(), Point(200, 250)) << "the model is at the end";
    EXPECT_EQ(view.bounds(), Rect(0, 0, 200, 100));
    advance(0.5);
    EXPECT_TRUE(view.layer().animations().empty());
    EXPECT_EQ(Presentation::of(view).center, view.center());
}

// Nested blocks keep their own timing; inside performWithoutAnimation a change
// shows at once; a block that disables nothing and has no duration completes
// after the current event.
TEST_F(ViewAnimationTest, NestedAndDisabledBlocks) {
    View view(Rect(0, 0, 10, 10));
    std::vector<std::string> done;
    View::animate(
        1, 0, View::kAnimationCurveLinear,
        [&] {
            view.setCenter({105, 5});
            View::animate(
                0.5, 0, View::kAnimationCurveLinear, [&] { view.setAlpha(0); }, [&](bool) { done.push_back("inner"); });
            View::performWithoutAnimation([&] { view.setBackgroundColor(ui::Color::red()); });
        },
        [&](bool) { done.push_back("outer"); });
    View::animate(0, [] {}, [&](bool finished) { done.push_back(finished ? "none" : "none cut"); });
    EXPECT_EQ(Presentation::of(view).backgroundColor, ui::Color::red());
    drain();
    EXPECT_EQ(done, std::vector<std::string>{"none"});
    advance(0.5);
    EXPECT_EQ(done, (std::vector<std::string>{"none", "inner"}));
    EXPECT_NEAR(Presentation::of(view).alpha, 0, 1e-9);
    EXPECT_NEAR(Presentation::of(view).center.x, 55, 1e-9);
    advance(0.5);
    EXPECT_EQ(done, (std::vector<std::string>{"none", "inner", "outer"}));
}

// Every frame of a running animation marks at least what it paints, a spring's
// swing past its end included; a view removed half way marks nothing more and its
// completion still runs.
TEST_F(ViewAnimationTest, FramesMarkWhatTheAnimationPaints) {
    auto view = shownView();
    int completions = 0;
    View::animateWithSpring(
        0.5, 0, 0.5, 0, 0, [&] { view->setTransform(ui::AffineTransform::translation(0, 200)); },
        [&](bool) { ++completions; });
    double furthest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        ui::DirtyRegion::take();
        ASSERT_TRUE(ui::DirtyRegion::markAnimationFrames()) << frame;
        const Rect painted = shownFrame(*view);
        furthest = std::max(furthest, painted.minY() - 100);
        EXPECT_EQ(ui::DirtyRegion::bounds().unionWith(painted), ui::DirtyRegion::bounds()) << frame << " " << painted;
        advance(1.0 / 60);
    }
    EXPECT_GT(furthest, 200) << "the spring swings past its end";
    advance(0.01);
    ui::DirtyRegion::take();
    EXPECT_FALSE(ui::DirtyRegion::markAnimationFrames());
    EXPECT_EQ(completions, 1);

    View::animate(1, [&] { view->setAlpha(0); }, [&](bool) { ++completions; });
    advance(0.5);
    EXPECT_TRUE(ui::DirtyRegion::markAnimationFrames());
    view->removeFromSuperview();
    view.reset();
    ui::DirtyRegion::take();
    EXPECT_FALSE(ui::DirtyRegion::markAnimationFrames()) << "nothing runs on screen";
    advance(0.5);
    EXPECT_EQ(completions, 2);
}

// Autoreverse goes there and back (twice the duration) and then shows the model
// value; an endless repeat completes, unfinished, only when it is ended.
TEST_F(ViewAnimationTest, AutoreverseAndRepeat) {
    View view(Rect(0, 0, 10, 10));
    std::vector<std::string> done;
    View::animate(
        1, 0, View::kAnimationCurveLinear | View::kAnimationAutoreverse, [&] { view.setAlpha(0); },
        [&](bool finished) { done.push_back(finished ? "reversed" : "reversed cut"); });
    const double start = clock().now();
    for (const auto& [at, alpha] : std::vector<std::pair<double, double>>{{0.5, 0.5}, {1, 0}, {1.5, 0.5}}) {
        advance(start + at - clock().now());
        EXPECT_NEAR(Presentation::of(view).alpha, alpha, 1e-9) << at;
    }
    EXPECT_TRUE(done.empty());
    advance(0.5);
    EXPECT_EQ(done, std::vector<std::string>{"reversed"});
    EXPECT_EQ(Presentation::of(view).alpha, 0);

    View::animate(
        1, 0, View::kAnimationCurveLinear | View::kAnimationRepeat, [&] { view.setAlpha(1); },
        [&](bool finished) { done.push_back(finished ? "repeated" : "repeated cut"); });
    advance(10.25);
    EXPECT_NEAR(Presentation::of(view).alpha, 0.25, 1e-6);
    EXPECT_EQ(done.size(), 1u);
    view.setAlpha(0.5);
    EXPECT_EQ(done, (std::vector<std::string>{"reversed", "repeated cut"}));
}

// A keyed layer animation is shown along its own curve; a flip transition turns the
// layer edge-on by its middle, about the axis of the side it comes from, and leaves
// it face-on at its end.
TEST_F(ViewAnimationTest, LayerAnimationsAndFlipTransitionsAreShownInBetween) {
    struct Case {
        const char* side;
        double at;  // seconds after the start
        double width, height;  // of the shown frame
    };
    const Case cases[] = {
        {ui::LayerAnimation::kTransitionFromRight, 0, 100, 50},
        {ui::LayerAnimation::kTransitionFromRight, 0.0625, 100 * std::cos(M_PI / 4), 50},
        {ui::LayerAnimation::kTransitionFromRight, 0.125, 0.1, 50},
        {ui::LayerAnimation::kTransitionFromRight, 0.1875, 100 * std::cos(M_PI / 4), 50},
        {ui::LayerAnimation::kTransitionFromLeft, 0.0625, 100 * std::cos(M_PI / 4), 50},
        {ui::LayerAnimation::kTransitionFromBottom, 0.0625, 100, 50 * std::cos(M_PI / 4)},
        {ui::LayerAnimation::kTransitionFromTop, 0.125, 100, 0.05},
        {ui::LayerAnimation::kTransitionFromBottom, 0.25, 100, 50},
    };
    for (const Case& c : cases) {
        auto view = shownView();
        auto stopped = std::make_shared<std::vector<bool>>();
        auto flip = ui::LayerAnimation::transition(ui::LayerAnimation::kTransitionFlip, c.side, 0.25);
        flip.didStop = [stopped](bool finished) { stopped->push_back(finished); };
        view->layer().addAnimation(flip, "flip");
        advance(c.at);
        const Rect shown = shownFrame(*view);
        const std::string label = std::string(c.side) + " " + std::to_string(c.at);
        EXPECT_NEAR(shown.width(), c.width, 1e-6) << label;
        EXPECT_NEAR(shown.height(), c.height, 1e-6) << label;
        EXPECT_NEAR(shown.midX(), 150, 1e-6) << label;
        EXPECT_EQ(*stopped, std::vector<bool>(c.at >= 0.25 ? 1 : 0, true)) << label;
    }

    // A position animation eases in: a quarter of the time covers less than a
    // quarter of the way.
    auto view = shownView();
    ui::LayerAnimation move;
    move.keyPath = "position";
    move.fromValue = {150, 125};
    move.toValue = {250, 125};
    move.duration = 1;
    move.timing = TimingFunction::easeIn();
    view->layer().addAnimation(move, "positionAnimation");
    advance(0.25);
    EXPECT_NEAR(Presentation::of(*view).center.x, 150 + 100 * TimingFunction::easeIn().valueAt(0.25), 1e-9);
    EXPECT_LT(Presentation::of(*view).center.x, 175);
}

// A spring that swings past a size near none shows no size for a while, never a
// size below none (which Cairo would paint turned inside out, outside what the
// view marks and where the painter looks for it).
TEST_F(ViewAnimationTest, ASpringSwingingPastASmallSizeShowsNoSizeBelowNone) {
    View view(Rect(0, 0, 100, 100));
    View::animateWithSpring(1, 0, 0.2, 0, 0, [&] { view.setFrame({0, 0, 100, 2}); });
    double smallest = 100;
    for (int step = 0; step < 100; ++step) {
        advance(0.01);
        if (view.layer().animations().empty()) break;
        smallest = std::min(smallest, Presentation::of(view).bounds.height());
    }
    EXPECT_EQ(smallest, 0);
}
