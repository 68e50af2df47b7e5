#pragma once

#include <memory>
#include <string>

#include "platform/ui/Window.h"
#include "tests/channel/support/ChannelTest.h"

namespace testsupport {

// The fixture of the channel screens: ChannelTest plus a clean window list, the
// default phone profile (667 x 375 landscape), the channel SDK's resource bundle
// VEVUZ.bundle in the test bundle and a key game window under the screens.
class ChannelUiTest : public ChannelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Turns the screen to portrait (375 x 667) or back to landscape.
    static void setPortrait(bool portrait);
    std::shared_ptr<ui::Window> gameWindow;
};

}  // namespace testsupport
