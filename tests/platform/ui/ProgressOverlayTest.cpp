/*
 * Shows a progress overlay on a panel in a key window and checks its cover, touches, fade and
 * text. The static calls find the overlay through the view it was added to, while hideAnimated and
 * showAnimated act on the overlay itself. Animated removal depends on time, so those tests move
 * the clock with advance.
 */
#include "platform/ui/ProgressOverlay.h"

#include <gtest/gtest.h>

#include "tests/support/UiTest.h"

namespace {

using ui::ProgressOverlay;

class ProgressOverlayTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window_ = makeKeyWindow();
        // In the window the panel spans x 100 to 400 and y 50 to 320, so the tap at (150, 100)
        // falls inside it and the one at (50, 20) outside.
        panel_ = std::make_shared<ui::View>(ui::Rect{100, 50, 300, 270});
        window_->addSubview(panel_);
    }
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::View> panel_;
};

TEST_F(ProgressOverlayTest, CoversTheViewAndTakesItsTouches) {
    auto overlay = ProgressOverlay::showAddedTo(panel_, true);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->superview(), panel_);
    EXPECT_EQ(overlay->frame(), panel_->bounds());
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(ProgressOverlay::overlayForView(panel_), overlay);
    EXPECT_EQ(testsupport::tapAt({150, 100}), overlay);
    EXPECT_NE(testsupport::tapAt({50, 20}), overlay);  // outside the panel
}

TEST_F(ProgressOverlayTest, HidingAnimatedRemovesItAfterTheFade) {
    ProgressOverlay::showAddedTo(panel_, false);
    EXPECT_TRUE(ProgressOverlay::hideForView(panel_, true));
    EXPECT_NE(testsupport::tapAt({150, 100}), ProgressOverlay::overlayForView(panel_));
    // Looking through the subviews by type finds the overlay even after hideForView has been
    // called, because it stays in the panel until the fade ends.
    EXPECT_EQ(panel_->subviewsOfType<ProgressOverlay>().size(), 1u);  // still fading
    advance(ProgressOverlay::kAnimationDuration);
    EXPECT_TRUE(panel_->subviewsOfType<ProgressOverlay>().empty());
    // The result tells whether there was an overlay to hide; the first call has already used it
    // up.
    EXPECT_FALSE(ProgressOverlay::hideForView(panel_, true));

    ProgressOverlay::showAddedTo(panel_, false);
    // Without animation the overlay is gone at once, so no advance is needed.
    EXPECT_TRUE(ProgressOverlay::hideForView(panel_, false));
    EXPECT_TRUE(panel_->subviewsOfType<ProgressOverlay>().empty());
}

TEST_F(ProgressOverlayTest, ShowingAgainWhileFadingKeepsIt) {
    auto overlay = ProgressOverlay::showAddedTo(panel_, false);
    overlay->hideAnimated(true);
    overlay->showAnimated(false);
    // Gives the end of the abandoned fade time to come due; it must not remove the overlay that
    // was shown again, nor leave it partly transparent.
    advance(1);
    EXPECT_EQ(overlay->superview(), panel_);
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->alpha(), 1);
}

TEST_F(ProgressOverlayTest, ShowsItsTextUnderTheSpinner) {
    auto overlay = ProgressOverlay::showAddedTo(panel_, false);
    overlay->setLabelText("正在登录");
    window_->layoutIfNeeded();
    auto label = testsupport::findByText("正在登录", overlay);
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->isHidden());
    // With no view to cover, no overlay is made and the caller gets null.
    EXPECT_EQ(ProgressOverlay::showAddedTo(nullptr, false), nullptr);
}

}  // namespace
