/*
 * Takes one screenshot of the update view per orientation, with the game window filling the
 * screen.
 */
#include <gtest/gtest.h>

#include "channel/sdk/VEVuzInitUtil.h"
#include "platform/ui/Screen.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

class JVUpdateViewGuiTest : public testsupport::ChannelUiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JVUpdateViewGuiTest, CentredOnTheGame) {
    setPortrait(GetParam());
    // The bounds are read after setPortrait, so that the window is sized for the orientation under
    // test.
    gameWindow->setFrame(ui::Screen::bounds());
    VEVuzInitUtil::sharedInstance().showAlterView();
    testsupport::screenshot(std::string("channel_update_view_") + (GetParam() ? "portrait" : "landscape"));
}

// Bool() runs the test with false and then true, so landscape comes first.
INSTANTIATE_TEST_SUITE_P(Orientations, JVUpdateViewGuiTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Portrait" : "Landscape";
                         });
