/*
 * Exercises the age badge by writing a configuration, reading the frame and image derived from it,
 * and sending taps and drags to a badge on the key window. The configuration has to be written
 * first, because the static lookups take no arguments and work from what was last written. The
 * fixture's delegate counts taps, which is how a drag is told apart from a tap. Movement after a
 * drag takes time, so the test clock is advanced before the frame is read.
 */
#include <gtest/gtest.h>

#include "core/VZJHFloatBallAge.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Screen.h"
#include "tests/core/support/PanelTest.h"

using base::Value;

namespace {

class CountingDelegate : public SuspendBallAgeDelegte {
public:
    void suspendBallAgeDidSelect() override { ++taps; }
    int taps = 0;
};

}  // namespace

class VZJHFloatBallAgeTest : public testsupport::PanelTest {
protected:
    // A badge at its configured place on the key window.
    std::shared_ptr<VZJHFloatBallAge> place(const Value& configuration) {
        // configuredFrame() is dereferenced on the next line, so the configuration passed in must
        // hold a position that yields a frame.
        writeConfiguration(configuration);
        auto badge = VZJHFloatBallAge::suspendBallAgeWithFrame(*VZJHFloatBallAge::configuredFrame(), delegate_);
        window_->addSubview(badge);
        return badge;
    }

    std::shared_ptr<CountingDelegate> delegate_ = std::make_shared<CountingDelegate>();
};

TEST_F(VZJHFloatBallAgeTest, PositionGivesTheEdgeAndTheHeight) {
    struct Case {
        Value position;  // null: missing
        std::optional<ui::Rect> frame;
    };
    // The window is 667 points wide, so the right edge gives x = 667 - 35 - 2 = 630, while the
    // left edge has no gap. Exactly two comma-separated parts are needed, and an offset without
    // leading digits counts as 0.
    const Case cases[] = {
        {"0,40", ui::Rect{0, 40, 35, 55}},
        {"1,40", ui::Rect{667 - 35 - 2, 40, 35, 55}},
        {"2, 60px", ui::Rect{667 - 35 - 2, 60, 35, 55}},  // leading integer of the offset
        {"0,top", ui::Rect{0, 0, 35, 55}},
        {"left,10", ui::Rect{667 - 35 - 2, 10, 35, 55}},  // only "0" is the left edge
        {"40", std::nullopt},
        {"0,40,1", std::nullopt},
        {"", std::nullopt},
        {Value(), std::nullopt},
    };
    for (const Case& c : cases) {
        writeConfiguration({{"position", c.position}});
        EXPECT_EQ(VZJHFloatBallAge::configuredFrame(), c.frame) << c.position.dump();
    }
}

TEST_F(VZJHFloatBallAgeTest, SafeAreaInsetsAndTheDesignScaleApply) {
    // The side inset moves both edges inwards: the left one to 44, the right one to 667 - 35 - 44
    // - 2 = 586. The height stays at 40.
    ui::Screen::setSafeAreaInsets({0, 44, 21, 44});
    window_ = makeKeyWindow();
    writeConfiguration({{"position", "0,40"}});
    EXPECT_EQ(VZJHFloatBallAge::configuredFrame(), ui::Rect(44, 40, 35, 55));
    writeConfiguration({{"position", "1,40"}});
    EXPECT_EQ(VZJHFloatBallAge::configuredFrame(), ui::Rect(667 - 35 - 44 - 2, 40, 35, 55));

    // The insets are cleared so that only the scale acts below. It applies to the size and the
    // offset, but not to the 2 point gap.
    ui::Screen::setSafeAreaInsets({});
    turnPortrait();
    const double k = ui::DesignScale::portraitScale();
    EXPECT_EQ(VZJHFloatBallAge::configuredFrame(), ui::Rect(375 - 35 * k - 2, 40 * k, 35 * k, 55 * k));
}

TEST_F(VZJHFloatBallAgeTest, AgeChoosesTheRatingImage) {
    struct Case {
        Value age;
        const char* image;
    };
    // An age of 18 and a missing age both fall back to the image for 16.
    for (const Case& c : {Case{"8", "VADUVIVO.bundle/age8"}, Case{"12", "VADUVIVO.bundle/age12"},
                          Case{"16", "VADUVIVO.bundle/age16"}, Case{"18", "VADUVIVO.bundle/age16"},
                          Case{Value(), "VADUVIVO.bundle/age16"}}) {
        writeConfiguration({{"age", c.age}, {"position", "1,40"}});
        EXPECT_EQ(VZJHFloatBallAge::ratingImageName(), c.image) << c.age.dump();
        const auto badge = std::make_shared<VZJHFloatBallAge>();
        ASSERT_TRUE(badge->backgroundImage(ui::kControlStateNormal)) << c.age.dump();
    }
}

TEST_F(VZJHFloatBallAgeTest, ATapTellsTheDelegate) {
    auto badge = place({{"age", "12"}, {"position", "1,100"}});
    EXPECT_EQ(testsupport::tap(badge), badge);
    EXPECT_EQ(delegate_->taps, 1);
    // Without a delegate the tap must pass quietly, so the count stays at 1.
    badge->setDelegate({});
    testsupport::tap(badge);
    EXPECT_EQ(delegate_->taps, 1);
}

TEST_F(VZJHFloatBallAgeTest, ADragFollowsTheFingerAndSnapsNearTheEdges) {
    struct Case {
        ui::Point to;
        ui::Rect frame;
    };
    // The badge's centre follows the finger: letting go at 300,200 puts the origin at 282.5,172.5.
    // A release at exactly 22 does not snap, which leaves the origin at 4.5,-5.5.
    const double w = 35, h = 55;
    const Case cases[] = {
        {{300, 200}, {300 - w / 2, 200 - h / 2, w, h}},  // let go elsewhere: stays
        {{10, 200}, {0, 200 - h / 2, w, h}},
        {{200, 10}, {200 - w / 2, 0, w, h}},
        {{660, 370}, {667 - 44, 375 - 44, w, h}},  // 44 points short, whatever the size
        {{22, 22}, {22 - w / 2, 22 - h / 2, w, h}},  // strict comparisons
    };
    for (const Case& c : cases) {
        auto badge = place({{"age", "12"}, {"position", "1,100"}});
        testsupport::pan(badge->center(), c.to, 8);
        // The snap runs for this long, and the frame is final only afterwards.
        advance(VZJHFloatBallAge::kSnapDuration);
        EXPECT_EQ(badge->frame(), c.frame) << c.to.x << "," << c.to.y;
        badge->removeFromSuperview();
    }
    EXPECT_EQ(delegate_->taps, 0) << "a drag is no tap";
}

TEST_F(VZJHFloatBallAgeTest, ScreenshotsInBothOrientations) {
    place({{"age", "12"}, {"position", "1,100"}});
    place({{"age", "8"}, {"position", "0,40"}});
    testsupport::screenshot("age_badge_landscape");
    turnPortrait();
    place({{"age", "16"}, {"position", "1,100"}});
    testsupport::screenshot("age_badge_portrait");
}
