/*
 * Drops the shared button near the right and then the left edge, lets the snap finish and saves a
 * picture of each docked state.
 */
#include <gtest/gtest.h>

#include "channel/login/HVJHelperBtn.h"
#include "platform/ui/Screen.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

// Screenshots of the floating button docked at the right and at the left edge.
class HVJHelperBtnGuiTest : public testsupport::ChannelUiTest {};

TEST_F(HVJHelperBtnGuiTest, DockedAtBothEdges) {
    gameWindow->setFrame(ui::Screen::bounds());
    auto button = HVJHelperBtn::shared();
    HVJHelperBtn::show();
    const double height = button->keyWindowHeight;
    button->setCenter({button->keyWindowWidth - 40, height / 2});
    // Marks the button as dragged; without it endDo counts as a tap and opens the account centre.
    button->isMoving = true;
    button->endDo();
    // The centre is checked and the picture taken only after the snap has run.
    advance(1);
    EXPECT_EQ(button->center().x, button->keyWindowWidth);
    testsupport::screenshot("channel_floating_button_right");

    button->setCenter({30, height / 2});
    button->isMoving = true;
    button->endDo();
    advance(1);
    EXPECT_EQ(button->center().x, 0);
    testsupport::screenshot("channel_floating_button_left");
}
