#include "platform/ui/DirtyRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/CountDownButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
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
    void SetUp() override {
        PlatformTest::SetUp();
        window_ = std::make_shared<ui::Window>(Rect(10, 20, 300, 400));
        background_ = std::make_shared<ui::View>(Rect(0, 0, 300, 400));
        background_->setBackgroundColor(ui::Color::white());
        window_->addSubview(background_);
        window_->makeKeyAndVisible();
        window_->layoutIfNeeded();
        drain();
        DirtyRegion::take();
    }
    void TearDown() override {
        ui::Window::resetAll();
        DirtyRegion::take();
        PlatformTest::TearDown();
    }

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
    add(spinner)->startAnimating();
    const Rect onScreen = spinner->frame().offsetBy(10, 20);
    EXPECT_EQ(DirtyRegion::bounds(), onScreen);  // it showed up

    // Frames at 60 a second: the spoke steps on every fifth, and only those repaint.
    advance(0.001);
    for (int frame = 1; frame <= 10; ++frame) {
        DirtyRegion::take();
        advance(1.0 / 60);
        ASSERT_TRUE(DirtyRegion::markAnimationFrames()) << frame;
        if (frame % 5 == 0) {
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
    EXPECT_FALSE(DirtyRegion::markAnimationFrames());
    EXPECT_TRUE(DirtyRegion::isEmpty());
}

TEST_F(DirtyRegionTest, CountdownTickRepaintsItsButtonOnly) {
    auto button = add(std::make_shared<ui::CountDownButton>(Rect(40, 300, 100, 30)));
    button->start(5);
    DirtyRegion::take();
    advance(1);
    EXPECT_EQ(button->currentTitle(), ui::CountDownButton::tickTitle(4));
    EXPECT_EQ(DirtyRegion::bounds(), Rect(50, 320, 100, 30));
}

TEST_F(DirtyRegionTest, AnimatedImageRepaintsItselfEveryFrame) {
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
// circle about the anchor, a scale its largest size, a move both ends.
TEST_F(DirtyRegionTest, AnimationFramesMarkTheirWholeCourse) {
    struct Case {
        const char* keyPath;
        base::Value from, to;
        Rect expected;  // in window coordinates
    };
    const double r = std::hypot(20.0, 10.0);
    const Case cases[] = {
        {"transform.rotation.z", 0.0, 6.28, Rect(100 - r, 100 - r, 2 * r, 2 * r)},
        {"transform.scale", 1.0, 2.0, Rect(60, 80, 80, 40)},
        // The samples along the move keep a point to spare for what lies between two.
        {"position", base::Value::array({100, 100}), base::Value::array({200, 100}), Rect(79, 89, 142, 22)},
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
        ASSERT_TRUE(DirtyRegion::markAnimationFrames()) << c.keyPath;
        const Rect marked = DirtyRegion::bounds();
        const Rect expected = c.expected.offsetBy(10, 20);
        EXPECT_NEAR(marked.minX(), expected.minX(), 1e-3) << c.keyPath;
        EXPECT_NEAR(marked.minY(), expected.minY(), 1e-3) << c.keyPath;
        EXPECT_NEAR(marked.maxX(), expected.maxX(), 1e-3) << c.keyPath;
        EXPECT_NEAR(marked.maxY(), expected.maxY(), 1e-3) << c.keyPath;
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
        bool shows;
    };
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
        DirtyRegion::take();
        EXPECT_EQ(DirtyRegion::markAnimationFrames(), c.shows) << c.what;
        EXPECT_EQ(DirtyRegion::isEmpty(), !c.shows) << c.what;
        container->removeFromSuperview();
    }
}

// An endless move, resize or transform goes through all of its places in every
// cycle, and each frame marks them all: a clipping container that pulses wider
// leaves nothing of itself, or of what turns inside it, behind.
TEST_F(DirtyRegionTest, EndlessGeometryAnimationsLeaveNoStalePaint) {
    struct Case {
        const char* what;
        std::function<void(ui::View&, bool wide)> set;
    };
    const Case cases[] = {
        {"bounds", [](ui::View& v, bool wide) { v.setBounds({0, 0, wide ? 160.0 : 100.0, wide ? 160.0 : 100.0}); }},
        {"transform",
         [](ui::View& v, bool wide) { v.setTransform(ui::AffineTransform::scale(wide ? 1.6 : 1, wide ? 1.6 : 1)); }},
    };
    for (const Case& c : cases) {
        auto container = add(std::make_shared<ui::View>(Rect(100, 100, 100, 100)));
        c.set(*container, true);
        container->setClipsToBounds(true);
        container->setBackgroundColor(ui::Color::blue());
        auto child = std::make_shared<ui::View>(Rect(-20, 40, 40, 20));  // half outside the container
        child->setBackgroundColor(ui::Color::red());
        container->addSubview(child);
        testsupport::turnWithoutEnd(*child, 0.7);
        testsupport::IncrementalScreen screen;
        // From wide to its model size and back, without end: wider than the model.
        ui::View::animate(1.0, 0, ui::View::kAnimationRepeat | ui::View::kAnimationAutoreverse,
                          [&] { c.set(*container, false); });
        for (int frame = 1; frame <= 90; ++frame) {
            advance(1.0 / 30);
            screen.frame();
            const auto stale = screen.staleness();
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
    ASSERT_EQ(DirtyRegion::areas().size(), 2u);
    EXPECT_EQ(DirtyRegion::areas()[0], Rect(20, 30, 100, 20));
    EXPECT_EQ(DirtyRegion::areas()[1], Rect(20, 220, 100, 20));

    // A container with a subview reaching out of its bounds.
    auto box = add(std::make_shared<ui::View>(Rect(0, 0, 50, 50)));
    box->addSubview(std::make_shared<ui::View>(Rect(40, 40, 30, 30)));
    DirtyRegion::take();
    box->setHidden(true);
    EXPECT_EQ(DirtyRegion::bounds(), Rect(10, 20, 70, 70));

    // Nothing is painted of a view outside the visible windows.
    DirtyRegion::take();
    auto loose = std::make_shared<ui::Label>(Rect(0, 0, 50, 50));
    loose->setText("x");
    loose->setFrame({5, 5, 10, 10});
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
    bool markAnimationFrame() override {
        ++asked;
        return View::markAnimationFrame();
    }
    static inline int asked = 0;
};

// A frame asks only the animations that may show what they repaint, not each of ten
// thousand that turn far off the screen.
TEST_F(DirtyRegionTest, AFrameAsksOnlyTheAnimationsThatMayShow) {
    auto strip = add(std::make_shared<ui::View>(Rect(0, 0, 300, 100)));
    for (int i = 0; i < 10000; ++i) {
        auto cell = std::make_shared<CountingTurner>(Rect(i * 50.0, 10, 40, 40));
        testsupport::turnWithoutEnd(*cell);
        strip->addSubview(cell);
    }
    DirtyRegion::markAnimationFrames();
    CountingTurner::asked = 0;
    EXPECT_TRUE(DirtyRegion::markAnimationFrames());
    EXPECT_LT(CountingTurner::asked, 100);
}

TEST_F(DirtyRegionTest, AnimationsAmongManySubviewsKeepFramesComingOnlyWhereTheyShow) {
    auto strip = add(std::make_shared<ui::View>(Rect(0, 0, 300, 100)));
    std::vector<std::shared_ptr<ui::View>> cells;
    for (int i = 0; i < 1000; ++i) {
        cells.push_back(std::make_shared<ui::View>(Rect(1000 + i * 50.0, 10, 40, 40)));
        strip->addSubview(cells.back());
    }
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::White);
    spinner->setFrame({3, 10, 20, 20});
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a cell far off the screen turns", [&] { testsupport::turnWithoutEnd(*cells[500]); }},
        {"the turning cell comes onto the screen", [&] { cells[500]->setFrame({100, 10, 40, 40}); }},
        {"it goes off again", [&] { cells[500]->setFrame({9000, 10, 40, 40}); }},
        {"the strip moves it back onto the screen", [&] { strip->setBounds({8900, 0, 300, 100}); }},
        {"its turn ends", [&] { cells[500]->layer().removeAllAnimations(); }},
        {"a spinner turns off the screen inside a cell", [&] {
             cells[10]->addSubview(spinner);
             spinner->startAnimating();
         }},
        {"the strip moves it onto the screen", [&] { strip->setBounds({1500, 0, 300, 100}); }},
        {"the spinner stops", [&] { spinner->stopAnimating(); }},
    };
    const bool shows[] = {false, true, false, true, false, false, true, false};
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].second();
        DirtyRegion::take();
        EXPECT_EQ(DirtyRegion::markAnimationFrames(), shows[i]) << steps[i].first;
        // (The spinner marks only the frames on which its spoke steps on.)
        if (!shows[i]) {
            EXPECT_TRUE(DirtyRegion::isEmpty()) << steps[i].first;
        }
    }
}

}  // namespace
