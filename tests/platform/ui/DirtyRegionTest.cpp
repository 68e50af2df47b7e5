/*
 * Checks which parts of the screen get marked for repainting when views change or animate, and
 * that repainting those parts alone is enough. The marks are global state, so tests call
 * DirtyRegion::take() to drop old ones before the step they look at. Some tests compare the marked
 * rects with numbers worked out from the window's place. Others keep a picture up to date from the
 * marks alone and compare it with a full painting. Animations have a step of their own:
 * markAnimationFrames() marks what the running ones repaint and tells whether frames must keep
 * coming.
 */
#include "platform/ui/DirtyRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CountDownButton.h"
#include "platform/ui/EdgeLineButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/platform/support/PaintChecks.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/IncrementalScreen.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/UiTest.h"

namespace {

using ui::DirtyRegion;
using ui::Rect;

// A visible window at (10, 20) on the screen with an opaque background view, so
// that a mark on a view shows up offset by the window's place.
class DirtyRegionTest : public testsupport::PlatformTest {
protected:
    // Layout and queued work are finished before the marks are dropped, so that nothing left over
    // from setting up shows in a test's first check.
    void SetUp() override {
        PlatformTest::SetUp();
        // The offset is part of the checks: a rect in background_ at (x, y) has to be marked at (x
        // + 10, y + 20). background_ starts at the window's origin, so its coordinates are the
        // window's.
        window_ = std::make_shared<ui::Window>(Rect(10, 20, 300, 400));
        background_ = std::make_shared<ui::View>(Rect(0, 0, 300, 400));
        background_->setBackgroundColor(ui::Color::white());
        window_->addSubview(background_);
        window_->makeKeyAndVisible();
        window_->layoutIfNeeded();
        drain();
        DirtyRegion::take();
    }
    // Windows and marks are global and outlive the fixture. The marks go last of the two, as
    // taking the windows down may add more.
    void TearDown() override {
        ui::Window::resetAll();
        DirtyRegion::take();
        PlatformTest::TearDown();
    }

    // Adds the view and forgets the marks this made. What a test does to the returned view
    // afterwards is then the sole source of marks.
    template <typename T>
    std::shared_ptr<T> add(std::shared_ptr<T> view) {
        background_->addSubview(view);
        DirtyRegion::take();
        return view;
    }

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::View> background_;
};

TEST_F(DirtyRegionTest, SpinnerStepRepaintsTheSpinnerAndOtherFramesNothing) {
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
    spinner->setCenter({150, 200});
    // Started after add() has dropped its marks, so the area found below comes from the spinner
    // appearing and not from its being added.
    add(spinner)->startAnimating();
    const Rect onScreen = spinner->frame().offsetBy(10, 20);
    EXPECT_EQ(DirtyRegion::bounds(), onScreen);  // it showed up

    // Frames at 60 a second: the spoke steps on every fifth, and only those repaint.
    advance(0.001);
    // The small advance before the loop puts the frames just past the moments at which the spoke
    // steps. Five frames of 1/60 s make 1/12 s, so without it the fifth would fall right on a
    // step, where rounding could decide either way.
    for (int frame = 1; frame <= 10; ++frame) {
        DirtyRegion::take();
        advance(1.0 / 60);
        // The answer is true on the frames that mark nothing as well: the spinner still runs, so
        // frames have to keep coming until its next step.
        ASSERT_TRUE(DirtyRegion::markAnimationFrames()) << frame;
        if (frame % 5 == 0) {
            // One area and not several, so the spinner is not painted twice in a frame.
            ASSERT_EQ(DirtyRegion::areas().size(), 1u) << frame;
            EXPECT_EQ(DirtyRegion::bounds(), onScreen) << frame;
        } else {
            EXPECT_TRUE(DirtyRegion::isEmpty()) << frame;
        }
    }

    DirtyRegion::take();
    spinner->stopAnimating();
    EXPECT_EQ(DirtyRegion::bounds(), onScreen);  // it went away
    DirtyRegion::take();
    // With the spinner stopped nothing runs, so no further frame is asked for.
    EXPECT_FALSE(DirtyRegion::markAnimationFrames());
    EXPECT_TRUE(DirtyRegion::isEmpty());
}

TEST_F(DirtyRegionTest, CountdownTickRepaintsItsButtonOnly) {
    auto button = add(std::make_shared<ui::CountDownButton>(Rect(40, 300, 100, 30)));
    button->start(5);
    // Starting the count changes the title and the state and so marks the button too; that is not
    // the tick under test.
    DirtyRegion::take();
    advance(1);
    EXPECT_EQ(button->currentTitle(), ui::CountDownButton::tickTitle(4));
    // The button's frame of (40, 300) moved by the window's (10, 20).
    EXPECT_EQ(DirtyRegion::bounds(), Rect(50, 320, 100, 30));
}

TEST_F(DirtyRegionTest, AnimatedImageRepaintsItselfEveryFrame) {
    // Gets an image with a single frame and sits at the background's corner. If it were marked as
    // well, the bounds checked below would reach up to (10, 20).
    auto still = add(std::make_shared<ui::ImageView>(Rect(0, 0, 10, 10)));
    still->setImage(ui::Image::fromBytes(testsupport::gif({0}, 10)));
    auto playing = add(std::make_shared<ui::ImageView>(Rect(50, 60, 20, 20)));
    playing->setImage(ui::Image::fromBytes(testsupport::gif({0, 1}, 10)));
    DirtyRegion::take();
    advance(0.1);
    ASSERT_TRUE(DirtyRegion::markAnimationFrames());
    EXPECT_EQ(DirtyRegion::bounds(), Rect(60, 80, 20, 20));
}

// Running layer animations mark the whole course they may paint in: a turn the
// circle about the anchor, a scale its largest size, a move both ends and all
// between.
TEST_F(DirtyRegionTest, AnimationFramesMarkTheirWholeCourse) {
    struct Case {
        const char* keyPath;
        base::Value from, to;
        Rect expected;  // in window coordinates
    };
    // A view of 40 x 20 turning about its centre stays within a circle whose radius is half its
    // diagonal, about 22.36. Around (100, 100) that gives a square from about 77.6 to 122.4.
    const double r = std::hypot(20.0, 10.0);
    // The other two courses follow from the same view centred on (100, 100). Doubled it is 80 x 40
    // and starts at (60, 80). Moved with its centre from x 100 to x 200 it covers 80 to 220, which
    // is 140 wide.
    const Case cases[] = {
        {"transform.rotation.z", 0.0, 6.28, Rect(100 - r, 100 - r, 2 * r, 2 * r)},
        {"transform.scale", 1.0, 2.0, Rect(60, 80, 80, 40)},
        {"position", base::Value::array({100, 100}), base::Value::array({200, 100}), Rect(80, 90, 140, 20)},
    };
    for (const Case& c : cases) {
        auto view = add(std::make_shared<ui::View>(Rect(80, 90, 40, 20)));  // centre (100, 100)
        ui::LayerAnimation animation;
        animation.keyPath = c.keyPath;
        animation.fromValue = c.from;
        animation.toValue = c.to;
        animation.repeatCount = ui::LayerAnimation::kRepeatForever;
        view->layer().addAnimation(std::move(animation), "a");
        DirtyRegion::take();
        // No time passes before this call, yet the far end of the animation has to be in the
        // marks: they cover the course and not the place of the moment.
        ASSERT_TRUE(DirtyRegion::markAnimationFrames()) << c.keyPath;
        const Rect marked = DirtyRegion::bounds();
        const Rect expected = c.expected.offsetBy(10, 20);
        // Compared with a tolerance, as the circle's radius is not a round number.
        EXPECT_NEAR(marked.minX(), expected.minX(), 1e-3) << c.keyPath;
        EXPECT_NEAR(marked.minY(), expected.minY(), 1e-3) << c.keyPath;
        EXPECT_NEAR(marked.maxX(), expected.maxX(), 1e-3) << c.keyPath;
        EXPECT_NEAR(marked.maxY(), expected.maxY(), 1e-3) << c.keyPath;
        // Ends this case's animation on the screen, so that its course does not join the next
        // case's bounds.
        view->removeFromSuperview();
    }
}

// An animation that cannot show (off the screen, or outside an ancestor that
// clips) marks nothing and keeps no frames coming; one that shows in part marks
// its whole course. The screen is 667 x 375, the window at (10, 20).
TEST_F(DirtyRegionTest, AnimationsOutOfSightMarkNothing) {
    struct Case {
        const char* what;
        Rect frame;        // of the turning view, in its container
        bool clips;        // whether the container (at (0, 0), 100 x 100) clips
        // Stands for two things that have to agree: frames keep coming, and something is marked.
        bool shows;
    };
    // On the screen the last view runs from x 650 to 690 and is cut at 667, so part of it shows.
    // The view outside the clipping container turns about x 170 and reaches left to about 147.6,
    // well clear of the container's edge at 100, so no moment of its turn shows.
    const Case cases[] = {
        {"far right of the screen", Rect(2000, 10, 40, 20), false, false},
        {"below the screen", Rect(10, 500, 40, 20), false, false},
        {"on the screen, outside a clipping container", Rect(150, 10, 40, 20), true, false},
        {"on the screen, outside a container that does not clip", Rect(150, 10, 40, 20), false, true},
        {"across the screen's right edge", Rect(640, 10, 40, 20), false, true},
    };
    for (const Case& c : cases) {
        auto container = add(std::make_shared<ui::View>(Rect(0, 0, 100, 100)));
        container->setClipsToBounds(c.clips);
        auto view = std::make_shared<ui::View>(c.frame);
        container->addSubview(view);
        testsupport::turnWithoutEnd(*view);
        // Adding the views marked their areas, also where nothing turns in sight, and would spoil
        // the check for emptiness.
        DirtyRegion::take();
        EXPECT_EQ(DirtyRegion::markAnimationFrames(), c.shows) << c.what;
        EXPECT_EQ(DirtyRegion::isEmpty(), !c.shows) << c.what;
        // Takes the turning view along, so a case that shows cannot keep frames coming in the
        // next.
        container->removeFromSuperview();
    }
}

// An endless move, resize or transform goes through all of its places in every
// cycle, and each frame marks them all: a clipping container that pulses wider
// leaves nothing of itself, or of what turns inside it, behind.
TEST_F(DirtyRegionTest, EndlessGeometryAnimationsLeaveNoStalePaint) {
    struct Case {
        const char* what;
        // Puts the container at its wide size of 160 or at its plain size of 100, by whichever
        // property the case is about.
        std::function<void(ui::View&, bool wide)> set;
    };
    const Case cases[] = {
        {"bounds", [](ui::View& v, bool wide) { v.setBounds({0, 0, wide ? 160.0 : 100.0, wide ? 160.0 : 100.0}); }},
        {"transform",
         [](ui::View& v, bool wide) { v.setTransform(ui::AffineTransform::scale(wide ? 1.6 : 1, wide ? 1.6 : 1)); }},
    };
    for (const Case& c : cases) {
        auto container = add(std::make_shared<ui::View>(Rect(100, 100, 100, 100)));
        // The wide size is set outside any animation, which makes it the start of the one below.
        // The container grows about its centre, from 100..200 to 70..230 on both axes.
        c.set(*container, true);
        container->setClipsToBounds(true);
        container->setBackgroundColor(ui::Color::blue());
        // Its left half is cut off by the container, and where the cut falls moves with the
        // container's edge. Marks based on the final size alone would miss what showed beyond it.
        auto child = std::make_shared<ui::View>(Rect(-20, 40, 40, 20));  // half outside the container
        child->setBackgroundColor(ui::Color::red());
        container->addSubview(child);
        testsupport::turnWithoutEnd(*child, 0.7);
        // Made once the views are in place and before the animation starts, so its picture begins
        // with the wide container and later changes by marked areas alone.
        testsupport::IncrementalScreen screen;
        // From wide to its model size and back, without end: wider than the model.
        ui::View::animate(1.0, 0, ui::View::kAnimationRepeat | ui::View::kAnimationAutoreverse,
                          [&] { c.set(*container, false); });
        // Ninety frames at 30 a second are 3 seconds. With one second each way this covers
        // narrowing, widening and narrowing again, so the turning points are included.
        for (int frame = 1; frame <= 90; ++frame) {
            advance(1.0 / 30);
            screen.frame();
            const auto stale = screen.staleness();
            // Ends at the first stale frame, since leftovers would show in the frames after it as
            // well.
            ASSERT_FALSE(stale) << c.what << ", frame " << frame << ": " << stale->report;
        }
        container->removeFromSuperview();
    }
}

// What a change marks: the view's own area for content, old and new places for
// moves, everything a subtree covers for visibility, nothing off screen.
TEST_F(DirtyRegionTest, ChangesMarkWhatTheyRepaint) {
    auto label = add(std::make_shared<ui::Label>(Rect(10, 10, 100, 20)));
    label->setText("剩余5秒");
    EXPECT_EQ(DirtyRegion::bounds(), Rect(20, 30, 100, 20));

    DirtyRegion::take();
    label->setFrame({10, 200, 100, 20});
    // Two areas instead of one rect around both: a single one would also repaint the 170 points
    // between the old and the new place, where nothing changed.
    ASSERT_EQ(DirtyRegion::areas().size(), 2u);
    EXPECT_EQ(DirtyRegion::areas()[0], Rect(20, 30, 100, 20));
    EXPECT_EQ(DirtyRegion::areas()[1], Rect(20, 220, 100, 20));

    // A container with a subview reaching out of its bounds.
    auto box = add(std::make_shared<ui::View>(Rect(0, 0, 50, 50)));
    // The subview ends at 70 while the box ends at 50, so hiding the box has to clear 70 x 70
    // points and not just its own 50 x 50.
    box->addSubview(std::make_shared<ui::View>(Rect(40, 40, 30, 30)));
    DirtyRegion::take();
    box->setHidden(true);
    EXPECT_EQ(DirtyRegion::bounds(), Rect(10, 20, 70, 70));

    // Nothing is painted of a view outside the visible windows.
    DirtyRegion::take();
    auto loose = std::make_shared<ui::Label>(Rect(0, 0, 50, 50));
    loose->setText("x");
    loose->setFrame({5, 5, 10, 10});
    // Hiding the window marks what it covered, and those marks are dropped next. The label then
    // changes inside a hidden window, which must mark nothing.
    window_->setHidden(true);
    DirtyRegion::take();
    label->setText("y");
    EXPECT_TRUE(DirtyRegion::isEmpty());
}

}  // namespace

namespace {

// Among a thousand subviews (enough for the spatial index), frames keep coming
// exactly while an animation runs where it can show, whichever way it started,
// moved or stopped.
// A view that counts the frames that asked it what its animations repaint.
class CountingTurner : public ui::View {
public:
    using View::View;
    // Counts the question and passes it on, so the view behaves like a plain one.
    bool markAnimationFrame() override {
        ++asked;
        return View::markAnimationFrame();
    }
    // Shared by the whole class, so one number covers the thousands of cells. It lasts beyond a
    // test, hence the reset before counting.
    static inline int asked = 0;
};

// A frame asks only the animations that may show what they repaint, not each of ten
// thousand that turn far off the screen.
TEST_F(DirtyRegionTest, AFrameAsksOnlyTheAnimationsThatMayShow) {
    auto strip = add(std::make_shared<ui::View>(Rect(0, 0, 300, 100)));
    // The cells stand 50 points apart and so reach out to x 500,000. On a screen 667 wide about a
    // dozen of them can show.
    for (int i = 0; i < 10000; ++i) {
        auto cell = std::make_shared<CountingTurner>(Rect(i * 50.0, 10, 40, 40));
        testsupport::turnWithoutEnd(*cell);
        strip->addSubview(cell);
    }
    DirtyRegion::markAnimationFrames();
    // The count starts after a first call, so it holds the questions of one later frame and not
    // those of the many additions above.
    CountingTurner::asked = 0;
    EXPECT_TRUE(DirtyRegion::markAnimationFrames());
    // The limit is well above the dozen or so in sight, which leaves the lookup free to be coarse,
    // and far below ten thousand, which asking them one by one would give.
    EXPECT_LT(CountingTurner::asked, 100);
}

TEST_F(DirtyRegionTest, AnimationsAmongManySubviewsKeepFramesComingOnlyWhereTheyShow) {
    auto strip = add(std::make_shared<ui::View>(Rect(0, 0, 300, 100)));
    std::vector<std::shared_ptr<ui::View>> cells;
    // The first cell starts at x 1000, so the whole row begins off the screen, which ends at 667.
    for (int i = 0; i < 1000; ++i) {
        cells.push_back(std::make_shared<ui::View>(Rect(1000 + i * 50.0, 10, 40, 40)));
        strip->addSubview(cells.back());
    }
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::White);
    spinner->setFrame({3, 10, 20, 20});
    // The steps build on each other, so their order matters. Cell 500 starts at x 26000, is
    // brought to 100 and sent to 9000. Bounds starting at 8900 then show it at 100 again. Cell 10
    // stands at x 1500, so the spinner inside it shows once the bounds start at 1500.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a cell far off the screen turns", [&] { testsupport::turnWithoutEnd(*cells[500]); }},
        {"the turning cell comes onto the screen", [&] { cells[500]->setFrame({100, 10, 40, 40}); }},
        {"it goes off again", [&] { cells[500]->setFrame({9000, 10, 40, 40}); }},
        {"the strip moves it back onto the screen", [&] { strip->setBounds({8900, 0, 300, 100}); }},
        {"its turn ends", [&] { cells[500]->layer().removeAllAnimations(); }},
        {"a spinner turns off the screen inside a cell", [&] {
             // The strip still shows its part from x 8900 on, so cell 10 at 1500 lies far to the
             // left of the screen. The spinner must not ask for frames although it runs.
             cells[10]->addSubview(spinner);
             spinner->startAnimating();
         }},
        {"the strip moves it onto the screen", [&] { strip->setBounds({1500, 0, 300, 100}); }},
        {"the spinner stops", [&] { spinner->stopAnimating(); }},
    };
    // One answer per step, matched by index; a step added above needs its entry here at the same
    // place.
    const bool shows[] = {false, true, false, true, false, false, true, false};
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].second();
        // A step that moves a cell or the strip marks what it uncovers. Those marks are not the
        // animations' and have to go before the frame is asked.
        DirtyRegion::take();
        EXPECT_EQ(DirtyRegion::markAnimationFrames(), shows[i]) << steps[i].first;
        // (The spinner marks only the frames on which its spoke steps on.)
        if (!shows[i]) {
            // Checked just for the steps that show nothing. In the others an empty region is
            // possible too, between two steps of the spinner.
            EXPECT_TRUE(DirtyRegion::isEmpty()) << steps[i].first;
        }
    }
}

}  // namespace

namespace {

// A change of what a view paints, made alone on a view shown on the background.
struct SetterCase {
    // Names the case in failure messages.
    const char* setter;
    // The view as shown before the change, placed at its frame on the background.
    std::function<std::shared_ptr<ui::View>()> make;
    // Runs once, on the view that make returned, after a picture of the unchanged view has been
    // taken.
    std::function<void(ui::View&)> change;
};

// A case on a view of type T made at (20, 40), 160 x 80, and set up by prepare.
template <typename T>
SetterCase caseOn(const char* setter, std::function<void(T&)> prepare, std::function<void(T&)> change) {
    // The lambdas keep their own copies of prepare and change, as they run long after this call
    // has returned. The cast in the second one holds because make produces a T and the loop hands
    // that same view to change. Callers have to name T, since it cannot be worked out from a
    // lambda passed as a std::function.
    return {setter,
            [prepare] {
                auto view = std::make_shared<T>();
                // The frame is set before prepare runs, so images, texts and items are set on a
                // view that already has its size.
                view->setFrame({20, 40, 160, 80});
                // Dark, so that white titles, spinners and dots show.
                if constexpr (std::is_base_of_v<ui::Control, T>) {
                    view->setBackgroundColor(ui::Color::gray());
                }
                prepare(*view);
                return std::shared_ptr<ui::View>(view);
            },
            [change](ui::View& view) { change(static_cast<T&>(view)); }};
}

// A red view with a blue subview reaching out of its bounds, and a green one
// under that.
void withSubviews(ui::View& view) {
    // In a parent of 160 x 80 the green view covers x 120 to 200 and y 50 to 110, the blue one x
    // 130 to 190 and y 40 to 100. They overlap each other, so a change of order shows, and they
    // reach past the parent, so clipping shows. Green is subviews().front(), blue is
    // subviews().back(); the cases about order rely on that.
    view.setBackgroundColor(ui::Color::red());
    view.addSubview(testsupport::filledView({120, 50, 80, 60}, ui::Color::rgb(0, 160, 0)));
    view.addSubview(testsupport::filledView({130, 40, 60, 60}, ui::Color::blue()));
}

void redBackground(ui::View& view) { view.setBackgroundColor(ui::Color::red()); }

// The cases on a shadow's radius, offset and colour need a shadow that can be seen before they
// change it.
void redWithShadow(ui::View& view) {
    view.setBackgroundColor(ui::Color::red());
    view.layer().shadowOpacity = 1;
}

// At 30 points the square is much smaller than the 160 x 80 view, so content mode, insets and tint
// have room to make a difference.
std::shared_ptr<const ui::Image> squareImage(ui::Color color, double side = 30) {
    return ui::Image::withColor(color, {side, side});
}

// Turns text red without touching anything else, so a case that uses it on the same words changes
// the colour and not the layout.
ui::TextAttributes inRed() {
    ui::TextAttributes attributes;
    attributes.foregroundColor = ui::Color::red();
    return attributes;
}

ui::TextAttributes linkTo(const char* url) {
    ui::TextAttributes attributes;
    attributes.link = url;
    return attributes;
}

ui::TabBarAppearance redBar() {
    ui::TabBarAppearance appearance;
    appearance.backgroundColor = ui::Color::red();
    return appearance;
}

// Too long for one line in a view 160 points wide, so limits on lines and the place of the
// ellipsis make a difference. The scrolling case strings three of them together to get content
// taller than the view.
const char* const kLongText = "甲乙丙丁戊己庚辛壬癸 a long text that takes two lines and more";

}  // namespace

// Every setter that changes what a view paints marks what changed: after that change
// alone, one frame's incremental picture shows what a full painting shows. Each
// change shows (the picture before the frame differs from a full painting), or its
// case would prove nothing.
TEST_F(DirtyRegionTest, EverySetterThatChangesThePaintingMarksWhatChanged) {
    using ui::Color;
    using ui::View;
    // For cases that start from the view's defaults, where the change alone brings something into
    // the picture.
    const auto nothing = [](auto&) {};
    // Each row is one setter. Its prepare step has to set up whatever the setter needs to be seen,
    // such as a border before its colour is changed, or the loop below reports that the change
    // does not show. The variants marked "as wide" and "as large" matter for buttons: other
    // changes also move the content, and the layout's marks could hide a missing mark in the
    // setter.
    const SetterCase cases[] = {
        // The view's own geometry, look, visibility and hierarchy.
        caseOn<View>("View::setBackgroundColor", redBackground, [](View& v) { v.setBackgroundColor(Color::blue()); }),
        caseOn<View>("View::setAlpha", redBackground, [](View& v) { v.setAlpha(0.4); }),
        caseOn<View>("View::setHidden (hiding)", withSubviews, [](View& v) { v.setHidden(true); }),
        caseOn<View>(
            "View::setHidden (showing)", [](View& v) { withSubviews(v), v.setHidden(true); },
            [](View& v) { v.setHidden(false); }),
        caseOn<View>("View::setFrame (moving)", withSubviews, [](View& v) { v.setFrame({60, 200, 160, 80}); }),
        caseOn<View>("View::setFrame (resizing in place)", redBackground,
                     [](View& v) { v.setFrame({-20, 20, 240, 120}); }),
        caseOn<View>("View::setBounds", withSubviews, [](View& v) { v.setBounds({-30, -20, 160, 80}); }),
        caseOn<View>("View::setCenter", withSubviews, [](View& v) { v.setCenter({150, 300}); }),
        caseOn<View>("View::setTransform", withSubviews,
                     [](View& v) { v.setTransform(ui::AffineTransform::rotation(0.5)); }),
        caseOn<View>("View::setClipsToBounds", withSubviews, [](View& v) { v.setClipsToBounds(true); }),
        caseOn<ui::ImageView>(
            "View::setContentMode", [](ui::ImageView& v) { v.setImage(squareImage(Color::blue())); },
            [](ui::ImageView& v) { v.setContentMode(ui::ContentMode::Center); }),
        caseOn<View>("View::removeFromSuperview (a subview)", withSubviews,
                     [](View& v) { v.subviews().back()->removeFromSuperview(); }),
        caseOn<View>("View::addSubview", redBackground,
                     [](View& v) { v.addSubview(testsupport::filledView({100, 60, 90, 40}, Color::blue())); }),
        caseOn<View>("View::addSubview (from another superview)", withSubviews,
                     [](View& v) { v.subviews().front()->addSubview(v.subviews().back()); }),
        caseOn<View>("View::insertSubviewAt", withSubviews, [](View& v) { v.insertSubviewAt(v.subviews().back(), 0); }),
        caseOn<View>("View::insertSubviewBelow", withSubviews,
                     [](View& v) { v.insertSubviewBelow(v.subviews().back(), v.subviews().front().get()); }),
        caseOn<View>("View::insertSubviewAbove", withSubviews,
                     [](View& v) { v.insertSubviewAbove(v.subviews().front(), v.subviews().back().get()); }),
        caseOn<View>("View::bringSubviewToFront", withSubviews,
                     [](View& v) { v.bringSubviewToFront(v.subviews().front().get()); }),
        caseOn<View>("View::sendSubviewToBack", withSubviews,
                     [](View& v) { v.sendSubviewToBack(v.subviews().back().get()); }),
        // The look kept on the layer.
        caseOn<View>("Layer::cornerRadius", redBackground, [](View& v) { v.layer().cornerRadius = 30; }),
        caseOn<View>("Layer::borderWidth", redBackground, [](View& v) { v.layer().borderWidth = 6; }),
        caseOn<View>(
            "Layer::borderColor", [](View& v) { redBackground(v), v.layer().borderWidth = 6; },
            [](View& v) { v.layer().borderColor = Color::blue(); }),
        caseOn<View>("Layer::shadowOpacity", redBackground, [](View& v) { v.layer().shadowOpacity = 1; }),
        caseOn<View>("Layer::shadowRadius", redWithShadow, [](View& v) { v.layer().shadowRadius = 20; }),
        caseOn<View>("Layer::shadowOffset", redWithShadow, [](View& v) { v.layer().shadowOffset = {30, 40}; }),
        caseOn<View>("Layer::shadowColor", redWithShadow, [](View& v) { v.layer().shadowColor = Color::blue(); }),
        caseOn<View>("Layer::maskedCorners", withSubviews,
                     [](View& v) {
                         // Corners and radii need each other to show, so this case sets both in
                         // one change. The next one prepares the corners and changes the radii
                         // alone.
                         v.layer().maskCornerRadii = {30, 30};
                         v.layer().maskedCorners = ui::kCornerAll;
                     }),
        caseOn<View>(
            "Layer::maskCornerRadii", [](View& v) { redBackground(v), v.layer().maskedCorners = ui::kCornerAll; },
            [](View& v) { v.layer().maskCornerRadii = {30, 30}; }),
        caseOn<View>("Layer::anchorPoint", withSubviews, [](View& v) { v.layer().anchorPoint = {0, 0}; }),
        // Labels.
        caseOn<ui::Label>(
            "Label::setText", [](ui::Label& v) { v.setText("甲乙丙"); }, [](ui::Label& v) { v.setText("丁戊"); }),
        caseOn<ui::Label>("Label::setAttributedText", nothing,
                          [](ui::Label& v) { v.setAttributedText(ui::AttributedString("丁戊", inRed())); }),
        caseOn<ui::Label>(
            "Label::setFont", [](ui::Label& v) { v.setText("甲乙丙"); },
            [](ui::Label& v) { v.setFont(ui::Font::boldSystemFont(30)); }),
        caseOn<ui::Label>(
            "Label::setTextColor", [](ui::Label& v) { v.setText("甲乙丙"); },
            [](ui::Label& v) { v.setTextColor(Color::red()); }),
        caseOn<ui::Label>(
            "Label::setTextAlignment", [](ui::Label& v) { v.setText("甲乙丙"); },
            [](ui::Label& v) { v.setTextAlignment(ui::TextAlignment::Right); }),
        caseOn<ui::Label>(
            "Label::setNumberOfLines", [](ui::Label& v) { v.setText(kLongText); },
            [](ui::Label& v) { v.setNumberOfLines(0); }),
        caseOn<ui::Label>(
            "Label::setLineBreakMode", [](ui::Label& v) { v.setText(kLongText); },
            [](ui::Label& v) { v.setLineBreakMode(ui::LineBreakMode::TruncatingHead); }),
        // Image views.
        caseOn<ui::ImageView>("ImageView::setImage", nothing,
                              [](ui::ImageView& v) { v.setImage(squareImage(Color::red())); }),
        caseOn<ui::ImageView>(
            "ImageView::setTintColor",
            [](ui::ImageView& v) {
                // A template image is drawn in the tint colour instead of its own, so the black
                // square turns red when the tint changes. An ordinary image would look the same
                // before and after.
                v.setImage(squareImage(Color::black())->withRenderingMode(ui::Image::RenderingMode::AlwaysTemplate));
            },
            [](ui::ImageView& v) { v.setTintColor(Color::red()); }),
        caseOn<ui::ImageView>("ImageView::setImageURL", nothing,
                              [](ui::ImageView& v) { v.setImageURL("", squareImage(Color::red())); }),
        // Buttons, per state.
        caseOn<ui::Button>("Button::setTitle", nothing, [](ui::Button& v) { v.setTitle("确定"); }),
        // A change that keeps the content's size and place: no layout that follows
        // moves anything, so only the setter's own marks show it.
        caseOn<ui::Button>(
            "Button::setTitle (as wide)", [](ui::Button& v) { v.setTitle("确定"); },
            [](ui::Button& v) { v.setTitle("取消"); }),
        caseOn<ui::Button>(
            "Button::setSelected (a title as wide)",
            [](ui::Button& v) {
                // Two titles of two characters each, one per state. Selecting the button swaps
                // them without moving anything, so the repaint depends on the state change marking
                // it.
                v.setTitle("确定");
                v.setTitle("取消", ui::kControlStateSelected);
            },
            [](ui::Button& v) { v.setSelected(true); }),
        caseOn<ui::Button>(
            "Button::setAttributedTitle (as wide)", [](ui::Button& v) { v.setTitle("确定"); },
            [](ui::Button& v) { v.setAttributedTitle(ui::AttributedString("确定", inRed())); }),
        caseOn<ui::Button>(
            "Button::setImage (as large)", [](ui::Button& v) { v.setImage(squareImage(Color::blue())); },
            [](ui::Button& v) { v.setImage(squareImage(Color::red())); }),
        caseOn<ui::Button>(
            "Button::setTitle (selected, while selected)", [](ui::Button& v) { v.setSelected(true); },
            [](ui::Button& v) { v.setTitle("确定", ui::kControlStateSelected); }),
        caseOn<ui::Button>(
            "Button::setTitleColor", [](ui::Button& v) { v.setTitle("确定"); },
            [](ui::Button& v) { v.setTitleColor(Color::red()); }),
        caseOn<ui::Button>("Button::setImage", nothing, [](ui::Button& v) { v.setImage(squareImage(Color::red())); }),
        caseOn<ui::Button>(
            "Button::setImage (highlighted, while highlighted)", [](ui::Button& v) { v.setHighlighted(true); },
            [](ui::Button& v) { v.setImage(squareImage(Color::red()), ui::kControlStateHighlighted); }),
        caseOn<ui::Button>("Button::setBackgroundImage", nothing,
                           [](ui::Button& v) { v.setBackgroundImage(squareImage(Color::red())); }),
        caseOn<ui::Button>("Button::setAttributedTitle", nothing,
                           [](ui::Button& v) { v.setAttributedTitle(ui::AttributedString("确定", inRed())); }),
        caseOn<ui::Button>("Button::setBackgroundColor (a state)", nothing,
                           [](ui::Button& v) { v.setBackgroundColor(Color::red(), ui::kControlStateNormal); }),
        caseOn<ui::Button>(
            "Button::setContentEdgeInsets", [](ui::Button& v) { v.setTitle("确定"); },
            [](ui::Button& v) { v.setContentEdgeInsets({0, 60, 0, 0}); }),
        caseOn<ui::Button>(
            "Button::setTitleEdgeInsets", [](ui::Button& v) { v.setTitle("确定"); },
            [](ui::Button& v) { v.setTitleEdgeInsets({0, 60, 0, 0}); }),
        caseOn<ui::Button>(
            "Button::setImageEdgeInsets", [](ui::Button& v) { v.setImage(squareImage(Color::red())); },
            [](ui::Button& v) { v.setImageEdgeInsets({0, 60, 0, 0}); }),
        caseOn<ui::Button>(
            "Button::setEnabled",
            [](ui::Button& v) {
                // The title is the same in both states and only its colour differs, so disabling
                // the button changes the paint and not the layout.
                v.setTitle("确定");
                v.setTitleColor(Color::red(), ui::kControlStateDisabled);
            },
            [](ui::Button& v) { v.setEnabled(false); }),
        caseOn<ui::Button>(
            "Button::setSelected", [](ui::Button& v) { v.setTitle("确定", ui::kControlStateSelected); },
            [](ui::Button& v) { v.setSelected(true); }),
        caseOn<ui::Button>(
            "Button::setHighlighted",
            [](ui::Button& v) { v.setBackgroundImage(squareImage(Color::red()), ui::kControlStateHighlighted); },
            [](ui::Button& v) { v.setHighlighted(true); }),
        caseOn<ui::EdgeLineButton>("EdgeLineButton::setLineEdges", nothing,
                                   [](ui::EdgeLineButton& v) { v.setLineEdges(ui::EdgeLineButton::kLineEdgeLeft); }),
        caseOn<ui::EdgeLineButton>(
            "EdgeLineButton::setLineColor",
            [](ui::EdgeLineButton& v) { v.setLineEdges(ui::EdgeLineButton::kLineEdgeLeft); },
            [](ui::EdgeLineButton& v) { v.setLineColor(Color::red()); }),
        // The spinner.
        caseOn<ui::ActivityIndicatorView>("ActivityIndicatorView::startAnimating", redBackground,
                                          [](ui::ActivityIndicatorView& v) { v.startAnimating(); }),
        caseOn<ui::ActivityIndicatorView>(
            "ActivityIndicatorView::stopAnimating",
            [](ui::ActivityIndicatorView& v) {
                // The red behind it sets off the spinner, so its disappearance can be seen in the
                // picture.
                redBackground(v);
                v.startAnimating();
            },
            [](ui::ActivityIndicatorView& v) { v.stopAnimating(); }),
        caseOn<ui::ActivityIndicatorView>(
            "ActivityIndicatorView::setHidesWhenStopped",
            [](ui::ActivityIndicatorView& v) {
                // Keeps the stopped spinner in view and gives it a colour that stands out; the
                // change then makes it vanish.
                v.setHidesWhenStopped(false);
                v.setColor(Color::red());
            },
            [](ui::ActivityIndicatorView& v) { v.setHidesWhenStopped(true); }),
        caseOn<ui::ActivityIndicatorView>(
            "ActivityIndicatorView::setColor", [](ui::ActivityIndicatorView& v) { v.setHidesWhenStopped(false); },
            [](ui::ActivityIndicatorView& v) { v.setColor(Color::red()); }),
        caseOn<ui::ActivityIndicatorView>(
            "ActivityIndicatorView::setStyle", [](ui::ActivityIndicatorView& v) { v.setHidesWhenStopped(false); },
            [](ui::ActivityIndicatorView& v) { v.setStyle(ui::ActivityIndicatorStyle::Gray); }),
        // Page controls.
        caseOn<ui::PageControl>("PageControl::setNumberOfPages", nothing,
                                [](ui::PageControl& v) { v.setNumberOfPages(4); }),
        caseOn<ui::PageControl>(
            "PageControl::setCurrentPage", [](ui::PageControl& v) { v.setNumberOfPages(4); },
            [](ui::PageControl& v) { v.setCurrentPage(2); }),
        caseOn<ui::PageControl>(
            "PageControl::setHidesForSinglePage", [](ui::PageControl& v) { v.setNumberOfPages(1); },
            [](ui::PageControl& v) { v.setHidesForSinglePage(true); }),
        caseOn<ui::PageControl>(
            "PageControl::setPageIndicatorTintColor", [](ui::PageControl& v) { v.setNumberOfPages(4); },
            [](ui::PageControl& v) { v.setPageIndicatorTintColor(Color::red()); }),
        caseOn<ui::PageControl>(
            "PageControl::setCurrentPageIndicatorTintColor", [](ui::PageControl& v) { v.setNumberOfPages(4); },
            [](ui::PageControl& v) { v.setCurrentPageIndicatorTintColor(Color::red()); }),
        // Table cells.
        caseOn<ui::TableViewCell>("TableViewCell::setSelected", nothing,
                                  [](ui::TableViewCell& v) { v.setSelected(true, false); }),
        caseOn<ui::TableViewCell>(
            "TableViewCell::setSelectionStyle", [](ui::TableViewCell& v) { v.setSelected(true, false); },
            [](ui::TableViewCell& v) { v.setSelectionStyle(ui::TableViewCell::SelectionStyle::None); }),
        // Text fields.
        caseOn<ui::TextField>("TextField::setText", nothing, [](ui::TextField& v) { v.setText("甲乙丙"); }),
        caseOn<ui::TextField>("TextField::setPlaceholder", nothing,
                              [](ui::TextField& v) { v.setPlaceholder("甲乙丙"); }),
        caseOn<ui::TextField>(
            "TextField::setFont", [](ui::TextField& v) { v.setText("甲乙丙"); },
            [](ui::TextField& v) { v.setFont(ui::Font::boldSystemFont(30)); }),
        caseOn<ui::TextField>(
            "TextField::setTextColor", [](ui::TextField& v) { v.setText("甲乙丙"); },
            [](ui::TextField& v) { v.setTextColor(Color::red()); }),
        caseOn<ui::TextField>(
            "TextField::setTextAlignment", [](ui::TextField& v) { v.setText("甲乙丙"); },
            [](ui::TextField& v) { v.setTextAlignment(ui::TextAlignment::Right); }),
        caseOn<ui::TextField>(
            "TextField::setSecureTextEntry", [](ui::TextField& v) { v.setText("甲乙丙"); },
            [](ui::TextField& v) { v.setSecureTextEntry(true); }),
        // Text views.
        caseOn<ui::TextView>("TextView::setText", nothing, [](ui::TextView& v) { v.setText("甲乙丙"); }),
        caseOn<ui::TextView>("TextView::setAttributedText", nothing,
                             [](ui::TextView& v) { v.setAttributedText(ui::AttributedString("丁戊", inRed())); }),
        caseOn<ui::TextView>(
            "TextView::setFont", [](ui::TextView& v) { v.setText("甲乙丙"); },
            [](ui::TextView& v) { v.setFont(ui::Font::boldSystemFont(30)); }),
        caseOn<ui::TextView>(
            "TextView::setTextColor", [](ui::TextView& v) { v.setText("甲乙丙"); },
            [](ui::TextView& v) { v.setTextColor(Color::red()); }),
        caseOn<ui::TextView>(
            "TextView::setTextAlignment", [](ui::TextView& v) { v.setText("甲乙丙"); },
            [](ui::TextView& v) { v.setTextAlignment(ui::TextAlignment::Right); }),
        caseOn<ui::TextView>(
            "TextView::setLinkTextAttributes",
            [](ui::TextView& v) { v.setAttributedText(ui::AttributedString("甲乙丙", linkTo("https://a.example"))); },
            [](ui::TextView& v) { v.setLinkTextAttributes(inRed()); }),
        caseOn<ui::TextView>(
            "TextView::setTextContainerInset", [](ui::TextView& v) { v.setText("甲乙丙"); },
            [](ui::TextView& v) { v.setTextContainerInset({30, 60, 0, 0}); }),
        caseOn<ui::TextView>(
            "TextView::setContentOffset",
            [](ui::TextView& v) { v.setText(std::string(kLongText) + kLongText + kLongText); },
            [](ui::TextView& v) { v.setContentOffset({0, 20}); }),
        caseOn<ui::TextView>("TextView::setPlaceholder", nothing, [](ui::TextView& v) { v.setPlaceholder("甲乙丙"); }),
        caseOn<ui::TextView>(
            "TextView::setPlaceholderColor", [](ui::TextView& v) { v.setPlaceholder("甲乙丙"); },
            [](ui::TextView& v) { v.setPlaceholderColor(Color::red()); }),
        caseOn<ui::TextView>(
            "TextView::setSelectedRange",
            [](ui::TextView& v) {
                // The selection is made in a text view that has text and the focus. The loop gives
                // the focus up again after the case.
                v.setText("甲乙丙");
                v.becomeFirstResponder();
            }, [](ui::TextView& v) { v.setSelectedRange({0, 2}); }),
        caseOn<ui::TextView>(
            "TextView::setMarkedText", [](ui::TextView& v) { v.becomeFirstResponder(); },
            [](ui::TextView& v) { v.setMarkedText("jia"); }),
        // Bars.
        caseOn<ui::NavigationBar>("NavigationBar::setBarTintColor", nothing,
                                  [](ui::NavigationBar& v) { v.setBarTintColor(Color::red()); }),
        caseOn<ui::NavigationBar>(
            "NavigationBar::setTitleTextColor",
            [](ui::NavigationBar& v) {
                // An item with a title has to be on the bar, or there would be no text for the new
                // colour to show on.
                auto item = std::make_shared<ui::NavigationItem>();
                item->setTitle("标题");
                v.showItem(item, nullptr);
            },
            [](ui::NavigationBar& v) { v.setTitleTextColor(Color::red()); }),
        caseOn<ui::NavigationBar>(
            "NavigationBar::setTintColor",
            [](ui::NavigationBar& v) {
                // The tint colours the bar's buttons, so one is needed. Its action is null, as
                // nobody taps it here.
                auto item = std::make_shared<ui::NavigationItem>();
                item->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>("返回", nullptr));
                v.showItem(item, nullptr);
            },
            [](ui::NavigationBar& v) { v.setTintColor(Color::red()); }),
        caseOn<ui::NavigationBar>("NavigationBar::setShadowImage", nothing,
                                  [](ui::NavigationBar& v) {
                                      // Four points high, so the line is easy to tell from the
                                      // bar's edge.
                                      v.setShadowImage(ui::Image::withColor(Color::red(), {1, 4}));
                                  }),
        caseOn<ui::TabBar>("TabBar::setItems", nothing,
                           [](ui::TabBar& v) {
                               v.setItems({std::make_shared<ui::TabBarItem>("首页", squareImage(Color::black(), 20),
                                                                            nullptr)});
                           }),
        caseOn<ui::TabBar>(
            "TabBar::setSelectedIndex",
            [](ui::TabBar& v) {
                // Two items, so that index 1 exists and the selection has somewhere to go.
                v.setItems({std::make_shared<ui::TabBarItem>("首页", squareImage(Color::black(), 20), nullptr),
                            std::make_shared<ui::TabBarItem>("我的", squareImage(Color::black(), 20), nullptr)});
            },
            [](ui::TabBar& v) { v.setSelectedIndex(1); }),
        caseOn<ui::TabBar>(
            "TabBar::setTintColor",
            [](ui::TabBar& v) {
                v.setItems({std::make_shared<ui::TabBarItem>("首页", squareImage(Color::black(), 20), nullptr)});
                // The tint belongs to the selected item. Without this selection the change would
                // leave the picture as it is.
                v.setSelectedIndex(0);
            },
            [](ui::TabBar& v) { v.setTintColor(Color::red()); }),
        caseOn<ui::TabBar>(
            "TabBar::setUnselectedItemTintColor",
            [](ui::TabBar& v) {
                // Nothing is selected here, unlike in the case before, so the item is drawn in the
                // colour for unselected ones.
                v.setItems({std::make_shared<ui::TabBarItem>("首页", squareImage(Color::black(), 20), nullptr)});
            },
            [](ui::TabBar& v) { v.setUnselectedItemTintColor(Color::red()); }),
        caseOn<ui::TabBar>("TabBar::setBarTintColor", nothing, [](ui::TabBar& v) { v.setBarTintColor(Color::red()); }),
        caseOn<ui::TabBar>("TabBar::setBackgroundImage", nothing,
                           [](ui::TabBar& v) { v.setBackgroundImage(squareImage(Color::red())); }),
        caseOn<ui::TabBar>("TabBar::setShadowImage", nothing,
                           [](ui::TabBar& v) { v.setShadowImage(ui::Image::withColor(Color::red(), {1, 4})); }),
        caseOn<ui::TabBar>("TabBar::setStandardAppearance", nothing,
                           [](ui::TabBar& v) { v.setStandardAppearance(redBar()); }),
        caseOn<ui::TabBar>(
            "TabBarItem::setTitle",
            [](ui::TabBar& v) {
                // The change is made on the item and not on the bar. An item is no view, so the
                // bar that shows it has to notice and mark its own area.
                v.setItems({std::make_shared<ui::TabBarItem>("首页", squareImage(Color::black(), 20), nullptr)});
            },
            [](ui::TabBar& v) { v.items().front()->setTitle("我的"); }),
        caseOn<ui::TabBar>(
            "TabBarItem::setImage",
            [](ui::TabBar& v) {
                v.setItems({std::make_shared<ui::TabBarItem>("首页", squareImage(Color::black(), 20), nullptr)});
            },
            [](ui::TabBar& v) {
                // The new icon keeps its own red this way. Drawn as a template, the black and the
                // red square would both come out in the bar's tint and the change would not show.
                v.items().front()->setImage(
                    squareImage(Color::red(), 20)->withRenderingMode(ui::Image::RenderingMode::AlwaysOriginal));
            }),
        caseOn<ui::TabBar>(
            "TabBarItem::setTitleColor",
            [](ui::TabBar& v) {
                v.setItems({std::make_shared<ui::TabBarItem>("首页", squareImage(Color::black(), 20), nullptr)});
            },
            [](ui::TabBar& v) { v.items().front()->setTitleColor(Color::red()); }),
    };
    // The steps per case are strict: picture, change, proof that the picture is now out of date,
    // one incremental frame, proof that it is right again. Making the change before the picture is
    // taken, or marking anything else in between, would let a setter without marks pass.
    for (const SetterCase& c : cases) {
        auto view = c.make();
        background_->addSubview(view);
        testsupport::IncrementalScreen screen;
        // Stops the whole test if the picture is wrong from the start, as the comparisons after it
        // would then mean nothing.
        ASSERT_FALSE(screen.staleness()) << c.setter << ": before the change";
        c.change(*view);
        EXPECT_TRUE(screen.staleness()) << c.setter << ": the change does not show";
        // Repaints the marked areas of the picture and nothing more, so paint that the setter
        // failed to mark stays old.
        screen.frame();
        const auto stale = screen.staleness();
        // The message after the macro is built only when the check fails, so stale is dereferenced
        // just when it holds a report.
        EXPECT_FALSE(stale) << c.setter << ": " << stale->report;
        view->removeFromSuperview();
        // Some text view cases take the focus, and the first responder is global. Left in place it
        // would carry over into the next case.
        if (auto responder = View::currentFirstResponder()) responder->resignFirstResponder();
    }
}

// Windows: one shown over another, and its level.
TEST_F(DirtyRegionTest, WindowsMarkWhatTheyCoverWhenShownHiddenOrReordered) {
    struct Case {
        const char* setter;
        // Runs on a window that is already key and visible, and before the picture is taken.
        std::function<void(ui::Window& front)> prepare;
        std::function<void(ui::Window& front)> change;
    };
    const Case cases[] = {
        {"Window::setHidden (hiding)", [](ui::Window&) {}, [](ui::Window& w) { w.setHidden(true); }},
        {"Window::setHidden (showing)", [](ui::Window& w) { w.setHidden(true); },
         [](ui::Window& w) { w.setHidden(false); }},
        {"Window::setWindowLevel", [](ui::Window& w) { w.setWindowLevel(-1); },
         [](ui::Window& w) { w.setWindowLevel(ui::Window::kLevelAlert); }},
    };
    for (const Case& c : cases) {
        // Lies fully within the fixture's window, which spans x 10 to 310 and y 20 to 420. At
        // level -1 the front window is therefore covered completely, and raising it to the alert
        // level brings all of it into view.
        auto front = std::make_shared<ui::Window>(Rect(100, 100, 200, 150));
        front->setBackgroundColor(ui::Color::blue());
        front->makeKeyAndVisible();
        c.prepare(*front);
        // Taken after prepare, so the hiding, showing or lowering done there is already in the
        // picture and just the change itself is measured.
        testsupport::IncrementalScreen screen;
        c.change(*front);
        EXPECT_TRUE(screen.staleness()) << c.setter << ": the change does not show";
        screen.frame();
        const auto stale = screen.staleness();
        EXPECT_FALSE(stale) << c.setter << ": " << stale->report;
        // Clears this window off the screen, so the next case starts with the fixture's window
        // alone.
        front->setHidden(true);
    }
}

// What a view inside a panel that clips marks is cut by the panel, as nothing of it
// shows outside: a chooser reaching 142 points out of the panel's left edge marks
// only what shows, a child wholly outside marks nothing; while the panel's resize
// runs, the cut takes every bounds the resize shows. The panel is at (100, 100) on
// the background, the window at (10, 20); it keeps its top left corner in place
// as it resizes.
TEST_F(DirtyRegionTest, MarksAreCutByTheAncestorsThatClip) {
    struct Case {
        const char* what;
        std::function<void(ui::View& panel, ui::View& chooser)> change;
        // An empty rect means that the change must not mark anything.
        Rect expected;  // on the screen
    };
    // The chooser runs from -142 to 158 in the panel, which shows 0 to 100. On the screen that
    // part starts at x 100 + 10 = 110 and y 100 + 10 + 20 = 130 and is 100 x 40. The child covers
    // -142 to -102, so nothing of it shows. In the third case the panel starts out 200 wide, so
    // the chooser shows up to its own end and the mark is 158 wide.
    const Case cases[] = {
        {"the chooser's colour", [](ui::View&, ui::View& chooser) { chooser.setBackgroundColor(ui::Color::blue()); },
         Rect(110, 130, 100, 40)},
        {"the colour of a child outside the panel",
         [](ui::View&, ui::View& chooser) { chooser.subviews().front()->setBackgroundColor(ui::Color::blue()); },
         Rect()},
        {"the chooser's colour while the panel narrows",
         [](ui::View& panel, ui::View& chooser) {
             // Widens the panel outside any animation first, so the resize that follows has 200 to
             // start from.
             panel.setBounds({0, 0, 200, 80});
             // By the end of this call the panel's bounds are already 100 wide, while the picture
             // still shows 200. A cut by the new bounds alone would mark 100 points and leave 58
             // in the old colour.
             ui::View::animate(1, [&] { panel.setBounds({0, 0, 100, 80}); });
             // Drops the marks of the resize, so what remains is the colour's.
             DirtyRegion::take();
             chooser.setBackgroundColor(ui::Color::blue());
         },
         Rect(110, 130, 158, 40)},
    };
    for (const Case& c : cases) {
        auto panel = std::make_shared<ui::View>();
        // Set before the frame, so the panel's place is worked out from the top left corner and a
        // change of bounds leaves that corner where it is. About the centre, narrowing from 200 to
        // 100 would also move the left edge, and the expected x of 110 would not hold.
        panel->layer().anchorPoint = {0, 0};
        panel->setFrame({100, 100, 100, 80});
        panel->setClipsToBounds(true);
        add(panel);
        auto chooser = testsupport::filledView({-142, 10, 300, 40}, ui::Color::red());
        chooser->addSubview(testsupport::filledView({0, 0, 40, 40}, ui::Color::red()));
        // Joins after add() has emptied the region, so its own marks are dropped separately before
        // the change.
        panel->addSubview(chooser);
        DirtyRegion::take();
        c.change(*panel, *chooser);
        EXPECT_EQ(DirtyRegion::bounds(), c.expected) << c.what;
        panel->removeFromSuperview();
    }
}
