/*
 * Exercises the view layer through its public calls: geometry, the subview tree, hit testing,
 * coordinate conversion, animations, gestures, windows, the first responder and layout. Tests
 * build small trees of tagged views, change them, and read the result back as tags, frames or
 * recorded callbacks. Callbacks append to local lists or counters, so the order and number of
 * calls can be compared exactly. Timed behaviour is driven by the fixture's drain and advance
 * between steps, so the place of those calls among the checks is part of each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/UiTest.h"

using ui::Point;
using ui::Rect;
using ui::View;

namespace {

// The tag identifies the view in later checks, where a tree or a hit is compared as plain numbers.
std::shared_ptr<View> makeView(Rect frame, int tag) {
    auto v = std::make_shared<View>(frame);
    v->setTag(tag);
    return v;
}

// Converted points pass through floating-point transforms, so they are compared within 1e-9
// instead of exactly.
void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

}  // namespace

class ViewTest : public testsupport::UiTest {};

// Each step starts from the frame the previous one left. Setting the width keeps the left edge;
// the other setters move the origin and keep the size: right 200 with width 80 gives x = 120,
// centre 100 with height 50 gives y = 75, and bottom 60 gives y = 10.
TEST_F(ViewTest, FrameAccessorsChangeOnlyTheirOwnValue) {
    View v(Rect(10, 20, 100, 50));
    v.setWidth(80);
    EXPECT_EQ(v.frame(), Rect(10, 20, 80, 50));
    v.setRight(200);
    EXPECT_EQ(v.frame(), Rect(120, 20, 80, 50));
    v.setCenterY(100);
    EXPECT_EQ(v.frame(), Rect(120, 75, 80, 50));
    v.setBottom(60);
    EXPECT_EQ(v.frame(), Rect(120, 10, 80, 50));
    EXPECT_EQ(v.bounds(), Rect(0, 0, 80, 50));
}

TEST_F(ViewTest, HierarchyMovesReaddedAndReparentedViews) {
    auto root = makeView({0, 0, 100, 100}, 1);
    auto a = makeView({}, 2), b = makeView({}, 3), other = makeView({}, 4);
    root->addSubview(a);
    root->addSubview(b);
    root->addSubview(a);  // re-adding moves it to the top
    EXPECT_EQ(root->subviews().back(), a);
    other->addSubview(a);  // adding elsewhere re-parents it
    EXPECT_EQ(root->subviews().size(), 1u);
    EXPECT_EQ(a->superview(), other);
    root->addSubview(root);  // a view cannot contain itself
    b->addSubview(root);     // nor its own ancestor
    EXPECT_EQ(root->superview(), nullptr);
    // The two refused adds must leave the tree searchable. The search includes the view it starts
    // from, so root finds itself by tag 1, and an absent tag gives null.
    EXPECT_EQ(root->viewWithTag(3), b);
    EXPECT_EQ(root->viewWithTag(1), root);
    EXPECT_EQ(root->viewWithTag(9), nullptr);
    // a already went to other, so b is the last child and its removal leaves the list empty.
    b->removeFromSuperview();
    EXPECT_TRUE(root->subviews().empty());
}

// A view to move may be given as an element of its superview's own list, which the
// move changes: the view that moves is the one given, and it stays alive.
TEST_F(ViewTest, AViewGivenFromItsSuperviewsOwnListMovesWhole) {
    struct Case {
        const char* what;
        std::function<void(View& root, View& other)> move;
        std::vector<int> rootTags;   // root's subviews after the move, back to front
        std::vector<int> otherTags;  // other's subviews
    };
    // Each case starts from root holding 2, 3, 4 from back to front. Moving the front() element to
    // the top gives 3, 4, 2, and moving the back() element to the bottom gives 4, 2, 3.
    const Case cases[] = {
        {"re-added to the top", [](View& root, View&) { root.addSubview(root.subviews().front()); }, {3, 4, 2}, {}},
        {"inserted at the bottom", [](View& root, View&) { root.insertSubviewAt(root.subviews().back(), 0); },
         {4, 2, 3}, {}},
        {"inserted below another",
         [](View& root, View&) { root.insertSubviewBelow(root.subviews().back(), root.subviews().front().get()); },
         {4, 2, 3}, {}},
        {"inserted above another",
         [](View& root, View&) { root.insertSubviewAbove(root.subviews().front(), root.subviews().back().get()); },
         {3, 4, 2}, {}},
        {"added to another superview", [](View& root, View& other) { other.addSubview(root.subviews().back()); },
         {2, 3}, {4}},
    };
    auto tags = [](const View& view) {
        std::vector<int> out;
        for (const auto& sub : view.subviews()) out.push_back(sub->tag());
        return out;
    };
    for (const Case& c : cases) {
        // Both trees are rebuilt for each case, since a move changes the very list the next case
        // would start from.
        auto root = makeView({0, 0, 100, 100}, 1);
        auto other = makeView({0, 0, 100, 100}, 5);
        for (int tag : {2, 3, 4}) root->addSubview(makeView({}, tag));
        c.move(*root, *other);
        EXPECT_EQ(tags(*root), c.rootTags) << c.what;
        EXPECT_EQ(tags(*other), c.otherTags) << c.what;
        // The list alone does not prove a full move: the view's link to its superview must name
        // the new one too. In the cases that stay inside root this loop has nothing to visit.
        for (const auto& sub : other->subviews()) EXPECT_EQ(sub->superviewPointer(), other.get()) << c.what;
    }
}

TEST_F(ViewTest, HitTestingRespectsVisibilityInteractionOrderAndTransforms) {
    auto root = makeView({0, 0, 300, 300}, 1);
    auto back = makeView({0, 0, 100, 100}, 2);
    auto front = makeView({50, 50, 100, 100}, 3);
    auto rotated = makeView({200, 0, 100, 20}, 4);
    // The centre (250, 10) stays put, so the view now covers x 240 to 260 and y -40 to 60. That
    // puts (250, 50) inside it and (290, 10) outside, the reverse of what the untransformed frame
    // would give.
    rotated->setTransform(ui::AffineTransform::rotation(M_PI / 2));  // now 20 wide, 100 tall about its centre
    root->addSubview(back);
    root->addSubview(front);
    root->addSubview(rotated);

    struct Case {
        Point point;
        int tag;
    };
    // A miss is reported as 0, which no view here uses as its tag. The stage name and the point go
    // into the failure message because one check covers several points.
    auto check = [&](std::initializer_list<Case> cases, const char* stage) {
        for (const auto& c : cases) {
            auto hit = root->hitTest(c.point);
            EXPECT_EQ(hit ? hit->tag() : 0, c.tag) << stage << " at " << c.point.x << "," << c.point.y;
        }
    };
    // (60, 60) lies in both back and front, and the later sibling wins. (290, 10) falls through to
    // root itself, while (350, 10) is outside root and hits nothing.
    check({{{10, 10}, 2}, {{60, 60}, 3}, {{250, 50}, 4}, {{290, 10}, 1}, {{350, 10}, 0}}, "plain");
    front->setHidden(true);
    check({{{60, 60}, 2}}, "hidden");
    front->setHidden(false);
    // An alpha just above zero is already enough to take the view out of hit testing.
    front->setAlpha(0.005);
    check({{{60, 60}, 2}}, "transparent");
    // Alpha is restored first, so that the interaction flag alone explains the next result.
    front->setAlpha(1);
    front->setUserInteractionEnabled(false);
    check({{{60, 60}, 2}}, "no interaction");
    root->bringSubviewToFront(back.get());
    front->setUserInteractionEnabled(true);
    // The second point proves that front takes touches again: it lies outside back, which ends at
    // 100. Without it, a front that was still disabled would give the same answer at (60, 60).
    check({{{60, 60}, 2}, {{120, 120}, 3}}, "reordered");
}

TEST_F(ViewTest, ConvertsPointsThroughTransformsAndScrolledBounds) {
    auto window = makeKeyWindow();
    auto parent = makeView({100, 50, 200, 200}, 1);
    auto child = makeView({10, 10, 40, 40}, 2);
    window->addSubview(parent);
    parent->addSubview(child);
    // With no transform the offsets simply add up: 100 + 10 across and 50 + 10 down.
    expectNear(child->convertPointToView({0, 0}, nullptr), {110, 60});
    // The bounds origin is subtracted from the positions of subviews, so the child's y becomes 50
    // + 10 - 30 = 30.
    parent->setBounds(Rect(0, 30, 200, 200));  // scrolled down by 30
    expectNear(child->convertPointToView({0, 0}, nullptr), {110, 30});
    parent->setTransform(ui::AffineTransform::scale(2, 2));  // about the centre (200, 150)
    const Point p = child->convertPointToView({5, 5}, window.get());
    // The round trip shows that the two directions undo each other, but not that either is right
    // by itself; the next check pins an absolute value.
    expectNear(child->convertPointFromView(p, window.get()), {5, 5});
    // Scaling leaves the centre where it is, so (200, 150) maps to the middle of the bounds: 0 +
    // 100 across and 30 + 100 down, the scrolled origin included.
    expectNear(parent->convertPointFromView({200, 150}, nullptr), {100, 130});
}

// A view as large as the window gets the screen's insets in full, while one lying clear of the
// inset edges gets none.
TEST_F(ViewTest, SafeAreaInsetsAreTheWindowsWhereTheyOverlap) {
    ui::Screen::setSafeAreaInsets({0, 44, 21, 44});
    auto window = makeKeyWindow();
    auto full = makeView(window->bounds(), 1);
    auto inner = makeView({100, 100, 100, 100}, 2);
    window->addSubview(full);
    window->addSubview(inner);
    EXPECT_EQ(full->safeAreaInsets(), (ui::EdgeInsets{0, 44, 21, 44}));
    EXPECT_EQ(inner->safeAreaInsets(), (ui::EdgeInsets{}));
}

TEST_F(ViewTest, AnimationsSetValuesAtOnceAndCompleteAfterTheirDuration) {
    View v(Rect(0, 0, 10, 10));
    std::vector<std::string> done;
    // The first number is the duration and the second the delay, so the completion is due at 0.5 +
    // 0.2 = 0.7 seconds.
    View::animate(0.5, 0.2, 0, [&] { v.setAlpha(0); }, [&](bool finished) { done.push_back(finished ? "a" : "-"); });
    View::performWithoutAnimation([&] { View::animate(1, [] {}, [&](bool) { done.push_back("b"); }); });
    // The property already reads as its end value although no time has passed, yet neither
    // completion may run inside the call that started it.
    EXPECT_EQ(v.alpha(), 0);
    EXPECT_TRUE(done.empty());
    drain();
    EXPECT_EQ(done, std::vector<std::string>{"b"});  // no animation: completes after the current event
    // 0.69 is just short of the 0.7 that are due, and the following 0.01 reaches it. Together the
    // two steps pin the moment from both sides.
    advance(0.69);
    EXPECT_EQ(done.size(), 1u);
    advance(0.01);
    EXPECT_EQ(done, (std::vector<std::string>{"b", "a"}));
}

// didStop receives true when an animation has run its course and false when it was cut short; the
// recorded texts keep the two apart.
TEST_F(ViewTest, LayerAnimationsCompleteOrStopWhenRemoved) {
    View v;
    std::vector<std::string> events;
    ui::LayerAnimation spin;
    spin.keyPath = "transform.rotation.z";
    spin.toValue = -2 * M_PI;
    spin.duration = 1;
    spin.repeatCount = ui::LayerAnimation::kRepeatForever;
    spin.didStop = [&](bool f) { events.push_back(f ? "spin done" : "spin stopped"); };
    ui::LayerAnimation move;
    move.keyPath = "position";
    move.toValue = {10, 0};
    move.duration = 0.25;
    move.repeatCount = 5;
    move.didStop = [&](bool f) { events.push_back(f ? "move done" : "move stopped"); };
    v.layer().addAnimation(spin, "rotation");
    v.layer().addAnimation(move, "move");
    // Five repeats of 0.25 seconds end exactly here. The spin is past its first one-second turn by
    // now, but it repeats forever and so must not have reported anything.
    advance(1.25);
    EXPECT_EQ(events, std::vector<std::string>{"move done"});
    v.layer().addAnimation(spin, "rotation");  // the same key replaces the running one
    v.layer().removeAllAnimations();
    // The first "spin stopped" comes from the replacement under the same key, the second from
    // removing everything. The move had finished before and must not report again. Nothing is
    // drained in between, so the stops are reported during the calls themselves.
    EXPECT_EQ(events, (std::vector<std::string>{"move done", "spin stopped", "spin stopped"}));
}

TEST_F(ViewTest, RemovingAllAnimationsForgetsEveryKey) {
    View v;
    int stopped = 0;
    ui::LayerAnimation fade;
    fade.keyPath = "opacity";
    fade.duration = 10;
    fade.didStop = [&](bool finished) { stopped += finished ? 0 : 1; };
    // Keys long enough to live on the heap, as the names of real animations do.
    const std::vector<std::string> keys = {"a fade that runs for ten seconds", "another fade that runs as long"};
    for (const std::string& key : keys) v.layer().addAnimation(fade, key);
    v.layer().removeAllAnimations();
    EXPECT_EQ(stopped, 2);
    // A removed key must look as if it had never been added: no animation is found, and its start
    // time reads 0.
    for (const std::string& key : keys) {
        EXPECT_FALSE(v.layer().animationForKey(key)) << key;
        EXPECT_EQ(v.layer().beganAt(key), 0) << key;
    }
    advance(10);
    EXPECT_EQ(stopped, 2) << "no completion of a removed animation";
}

TEST_F(ViewTest, TapsReachTheTopmostViewAndItsRecognizers) {
    auto window = makeKeyWindow();
    auto panel = makeView({100, 100, 200, 100}, 1);
    auto cover = makeView(window->bounds(), 2);
    int panelTaps = 0;
    panel->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([&](auto&) { ++panelTaps; }));
    window->addSubview(panel);
    // tap returns the view that took the touch, which tells a swallowed tap from one that hit
    // nothing.
    EXPECT_EQ(testsupport::tap(panel), panel);
    EXPECT_EQ(panelTaps, 1);
    window->addSubview(cover);  // a cover above the panel swallows the tap
    EXPECT_EQ(testsupport::tap(panel), cover);
    EXPECT_EQ(panelTaps, 1);
    // A view that does not take touches lets them through to the one below, so the panel's count
    // rises even though the cover still lies on top.
    cover->setUserInteractionEnabled(false);
    testsupport::tap(panel);
    EXPECT_EQ(panelTaps, 2);
    // The drag starts and ends inside the panel, which spans x 100 to 300, so it is the movement
    // and not leaving the view that rules out a tap.
    testsupport::pan({150, 150}, {250, 150});  // a drag is not a tap
    EXPECT_EQ(panelTaps, 2);
}

TEST_F(ViewTest, PanAndLongPressReportTheirStates) {
    auto window = makeKeyWindow();
    auto area = makeView({0, 0, 300, 300}, 1);
    window->addSubview(area);
    std::vector<ui::GestureRecognizer::State> states;
    double travelled = 0;
    auto panRecognizer = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& g) {
        states.push_back(g.state());
        // The handler is given the base type; the cast holds because this handler is installed on
        // a pan recognizer alone. Each call overwrites the value, so the last one leaves the whole
        // distance, 110 - 10 = 100.
        travelled = static_cast<ui::PanGestureRecognizer&>(g).translationInView(area.get()).x;
    });
    area->addGestureRecognizer(panRecognizer);
    testsupport::pan({10, 10}, {110, 10}, 4);
    using S = ui::GestureRecognizer::State;
    EXPECT_EQ(states, (std::vector<S>{S::Began, S::Changed, S::Changed, S::Changed, S::Ended}));
    EXPECT_DOUBLE_EQ(travelled, 100);

    // The pan recognizer goes first, so that the press below is seen by the long-press recognizer
    // alone.
    area->removeGestureRecognizer(panRecognizer.get());
    int pressed = 0;
    area->addGestureRecognizer(std::make_shared<ui::LongPressGestureRecognizer>([&](auto& g) {
        // Counting Began alone makes one press count once, whatever other states the handler is
        // called with.
        if (g.state() == S::Began) ++pressed;
    }));
    ui::Window::routeTouch(ui::TouchPhase::Began, {50, 50});
    // The time must pass between touch down and touch up, because it is the holding that makes
    // this a long press.
    advance(0.6);
    ui::Window::routeTouch(ui::TouchPhase::Ended, {50, 50});
    EXPECT_EQ(pressed, 1);
}

TEST_F(ViewTest, WindowsStackByLevelAndTheFrontOneTakesTouches) {
    auto main = makeKeyWindow();
    auto alertWindow = std::make_shared<ui::Window>();
    alertWindow->setWindowLevel(ui::Window::kLevelStatusBar + 1);
    alertWindow->setHidden(false);  // visible without becoming key
    auto normal2 = std::make_shared<ui::Window>();
    normal2->setHidden(false);
    const auto windows = ui::Window::windows();
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0], main);
    EXPECT_EQ(windows[1], normal2);
    // The alert window was shown before normal2 yet comes last: level decides first, and the order
    // of showing decides within a level.
    EXPECT_EQ(windows[2], alertWindow);
    EXPECT_EQ(ui::Window::keyWindow(), main);
    EXPECT_EQ(testsupport::tapAt({10, 10}), alertWindow);
    alertWindow->setHidden(true);
    // With the alert window hidden, the touch goes to normal2 and not to the key window: being key
    // gives no precedence for touches.
    EXPECT_EQ(testsupport::tapAt({10, 10}), normal2);
}

TEST_F(ViewTest, FirstResponderIsResignedWhenItsViewLeaves) {
    struct Field : View {
        bool canBecomeFirstResponder() const override { return true; }
    };
    auto window = makeKeyWindow();
    auto container = makeView({0, 0, 100, 100}, 1);
    auto field = std::make_shared<Field>();
    container->addSubview(field);
    window->addSubview(container);
    // A plain view refuses to become first responder; Field is accepted because it overrides
    // canBecomeFirstResponder.
    EXPECT_FALSE(container->becomeFirstResponder());
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_FALSE(field->isFirstResponder());
    // Editing was just ended, so the field must take the role again for the removal below to have
    // something to resign.
    field->becomeFirstResponder();
    // It is the container that leaves, not the field itself. The test still holds the field, so
    // the null comes from resigning and not from its destruction.
    container->removeFromSuperview();
    EXPECT_EQ(View::currentFirstResponder(), nullptr);
}

namespace {

// Counts its layouts; asks for a layout of its first subview while laid out when
// told to.
class CountingView : public View {
public:
    using View::View;
    void layoutSubviews() override {
        ++layouts;
        // Runs while this view's own layout is under way, so the child's request arrives in the
        // middle of a pass.
        if (asksChild && !subviews().empty()) subviews()[0]->setNeedsLayout();
    }
    int layouts = 0;
    bool asksChild = false;
};

}  // namespace

// A layout pending anywhere in the tree runs at the root's next layoutIfNeeded, and
// only there: one asked for deep down, one carried along by a view that moved to
// another tree, and one asked for by a layout under way.
TEST_F(ViewTest, LayoutRunsWherePendingAndOnlyThere) {
    auto root = std::make_shared<CountingView>(Rect(0, 0, 100, 100));
    auto a = std::make_shared<CountingView>(Rect(0, 0, 50, 50));
    auto b = std::make_shared<CountingView>(Rect(0, 0, 20, 20));
    auto c = std::make_shared<CountingView>(Rect(0, 0, 10, 10));
    auto d = std::make_shared<CountingView>(Rect(50, 50, 50, 50));
    root->addSubview(a);
    a->addSubview(b);
    b->addSubview(c);
    root->addSubview(d);
    // New views start with a layout pending, so this first pass lays out each one once and gives
    // the later counts a common base.
    root->layoutIfNeeded();
    const auto counts = [&] { return std::vector<int>{root->layouts, a->layouts, b->layouts, c->layouts, d->layouts}; };
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1, 1}));

    c->setNeedsLayout();
    root->layoutIfNeeded();
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 2, 1})) << "deep down";
    root->layoutIfNeeded();
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 2, 1})) << "nothing pending";

    auto other = std::make_shared<CountingView>(Rect(0, 0, 100, 100));
    // Laid out while still empty, so that what runs later is due to the tree it receives.
    other->layoutIfNeeded();
    c->setNeedsLayout();
    d->addSubview(b);  // b moves with c's pending layout into d, a laid-out subtree
    other->addSubview(root);
    other->layoutIfNeeded();
    // The moved views, root and b, are laid out again, and c because it was pending. Neither a,
    // which lost b, nor d, which gained it, is laid out.
    EXPECT_EQ(counts(), (std::vector<int>{2, 1, 2, 3, 1})) << "carried along";

    b->asksChild = true;
    b->setNeedsLayout();
    other->layoutIfNeeded();
    // b's layout asks for c's, and the same pass still reaches c: b goes from 2 to 3 and c from 3
    // to 4.
    EXPECT_EQ(counts(), (std::vector<int>{2, 1, 3, 4, 1})) << "asked for during a layout";
}

TEST_F(ViewTest, FramePreservingHeightTakesOriginAndWidthAndSharpCenterIsTheCentre) {
    struct Case {
        Rect start;
        Rect given;
        Rect expected;
        bool relayout;  // the size changed, so the subviews are laid out again
    };
    const Case cases[] = {
        {{10, 20, 100, 50}, {5, 6, 30, 999}, {5, 6, 30, 50}, true},
        {{10, 20, 100, 50}, {0, 0, 100, 0}, {0, 0, 100, 50}, false},
        {{0, 0, 7, 3}, {1.5, 1, 7, 100}, {1.5, 1, 7, 3}, false},  // odd sizes keep their half-point centre
    };
    for (const auto& c : cases) {
        View v(c.start);
        // Clears the layout pending since creation; otherwise needsLayout would be true in every
        // case.
        v.layoutIfNeeded();
        v.setFramePreservingHeight(c.given);
        EXPECT_EQ(v.frame(), c.expected) << c.given;
        // Moving alone asks for no layout. In the second case the given height of 0 is ignored, so
        // the size stays 100 by 50 and nothing is pending.
        EXPECT_EQ(v.needsLayout(), c.relayout) << c.given;
        // The centre is not rounded to whole points: the 7 by 3 view at (1.5, 1) has it at (5,
        // 2.5).
        EXPECT_EQ(v.sharpCenter(), c.expected.center()) << c.given;
    }
}
