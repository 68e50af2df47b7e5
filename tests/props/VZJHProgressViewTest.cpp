/*
 * Checks how a shared loading overlay and its cover enter and leave the key window. Showing and
 * dismissing are static calls that only queue work, so the tests make the calls, drain the queue
 * and then look at the window's subviews. Shows are counted, so a test that ends with one open
 * needs the teardown to balance it.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "props/core/VZJHProgressView.h"
#include "tests/props/support/PropsTest.h"

class VZJHProgressViewTest : public testsupport::PropsTest {
protected:
    // Balances the tests that end with the overlay still up; after the others it is a spare
    // dismiss, which changes nothing. The drain comes before the base teardown so that the queued
    // removal is not still waiting then.
    void TearDown() override {
        VZJHProgressView::dissmiss();
        drain();
        PropsTest::TearDown();
    }
    static std::shared_ptr<VZJHProgressView> overlay() { return VZJHProgressView::sharedView(); }
    // Compares by identity and adds one per match, so a view inserted twice gives 2, where a check
    // of its superview would still look right.
    static size_t count(const ui::View& parent, const ui::View* part) {
        size_t n = 0;
        for (const auto& sub : parent.subviews()) n += sub.get() == part;
        return n;
    }
};

TEST_F(VZJHProgressViewTest, ShowCoversTheKeyWindowWithASpinningRing) {
    VZJHProgressView::show();
    EXPECT_FALSE(overlay()->superview());  // queued, not shown at once
    drain();
    ASSERT_EQ(overlay()->superview(), window_);
    EXPECT_EQ(overlay()->coverView()->superview(), window_);
    EXPECT_EQ(overlay()->coverView()->frame(), window_->bounds());
    EXPECT_EQ(overlay()->frame(), window_->bounds());
    // The overlay lies above the cover, the icon above the ring.
    const auto& subviews = window_->subviews();
    // Guards the size() - 2 below, which would wrap round for an unsigned size under 2.
    ASSERT_GE(subviews.size(), 2u);
    EXPECT_EQ(subviews[subviews.size() - 1], overlay());
    EXPECT_EQ(subviews[subviews.size() - 2], overlay()->coverView());
    ASSERT_EQ(overlay()->subviews().size(), 2u);
    EXPECT_EQ(overlay()->subviews()[0], overlay()->lightImage());
    EXPECT_EQ(overlay()->subviews()[1], overlay()->loading());
    // A 100 by 100 square centred in a 667 by 375 window: x is 333.5 - 50 = 283.5 and y is 187.5 -
    // 50 = 137.5.
    const ui::Rect ring{667 / 2.0 - 50, 375 / 2.0 - 50, 100, 100};
    EXPECT_EQ(overlay()->lightImage()->frame(), ring);
    EXPECT_EQ(overlay()->loading()->frame(), ring);

    const ui::LayerAnimation* spin = overlay()->lightImage()->layer().animationForKey("rotateAnimation");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->keyPath, "transform.rotation.z");
    EXPECT_DOUBLE_EQ(spin->toValue.get<double>(), -2 * std::numbers::pi);
    EXPECT_EQ(spin->duration, 1);
    EXPECT_EQ(spin->repeatCount, ui::LayerAnimation::kRepeatForever);
}

TEST_F(VZJHProgressViewTest, TheOverlayStaysUntilEachShowHasHadItsDismiss) {
    VZJHProgressView::show();
    VZJHProgressView::show();
    drain();
    EXPECT_EQ(count(*window_, overlay().get()), 1u);
    EXPECT_EQ(count(*window_, overlay()->coverView().get()), 1u);
    EXPECT_EQ(count(*overlay(), overlay()->lightImage().get()), 1u);
    EXPECT_EQ(count(*overlay(), overlay()->loading().get()), 1u);
    // Two shows less one dismiss leave one holder, so neither view may come down yet.
    VZJHProgressView::dissmiss();
    drain();
    EXPECT_EQ(overlay()->superview(), window_) << "the second show still holds it";
    EXPECT_EQ(overlay()->coverView()->superview(), window_);
    VZJHProgressView::dissmiss();
    drain();
    EXPECT_FALSE(overlay()->superview());
    EXPECT_FALSE(overlay()->coverView()->superview());
    EXPECT_FALSE(overlay()->lightImage()->superview());
}

TEST_F(VZJHProgressViewTest, DismissWithoutShowChangesNothing) {
    const size_t before = window_->subviews().size();
    VZJHProgressView::dissmiss();
    drain();
    EXPECT_EQ(window_->subviews().size(), before);
    // It leaves nothing owed: the next show shows and its dismiss removes.
    VZJHProgressView::show();
    drain();
    EXPECT_EQ(overlay()->superview(), window_);
    VZJHProgressView::dissmiss();
    drain();
    EXPECT_FALSE(overlay()->superview());
}

TEST_F(VZJHProgressViewTest, ShowAndDismissRunInCallOrder) {
    // Called from a block of another queue in quick succession.
    base::Dispatch::global().async([] {
        VZJHProgressView::show();
        VZJHProgressView::dissmiss();
    });
    drain();
    EXPECT_FALSE(overlay()->superview());
    base::Dispatch::global().async([] {
        // Here the dismiss finds nothing to undo and the show stays; run the other way round, the
        // overlay would be gone.
        VZJHProgressView::dissmiss();
        VZJHProgressView::show();
    });
    drain();
    EXPECT_EQ(overlay()->superview(), window_);
}

TEST_F(VZJHProgressViewTest, CoverTakesEveryTouch) {
    auto below = std::make_shared<ui::Button>(ui::Rect{10, 10, 100, 40});
    int taps = 0;
    below->addTarget([&taps](ui::Control&) { ++taps; }, ui::kControlEventTouchUpInside);
    window_->addSubview(below);
    VZJHProgressView::show();
    drain();
    // The middle of the button, which spans 10 to 110 across and 10 to 50 down, so without the
    // overlay this tap would count.
    const auto took = testsupport::tapAt({60, 30});
    EXPECT_TRUE(took == overlay() || took == overlay()->coverView());
    drain();
    EXPECT_EQ(taps, 0);
    VZJHProgressView::dissmiss();
    drain();
    EXPECT_EQ(testsupport::tapAt({60, 30}), below);
    drain();
    EXPECT_EQ(taps, 1);
}

TEST_F(VZJHProgressViewTest, DismissAfterTheKeyWindowChanged) {
    VZJHProgressView::show();
    drain();
    // The views sit in the earlier window, so the dismiss has to remove them from there and not
    // look for them in the current key window.
    auto other = makeKeyWindow();
    VZJHProgressView::dissmiss();
    drain();
    EXPECT_FALSE(overlay()->superview());
    EXPECT_FALSE(overlay()->coverView()->superview());
}
