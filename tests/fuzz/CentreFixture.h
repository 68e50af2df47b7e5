#pragma once

#include <cstdint>

#include "tests/channel/support/ChannelCentreTest.h"

namespace fuzz {

// The account centre's screens for the fuzz targets: ChannelCentreTest (a
// logged-in player on a portrait screen, the channel's images in the bundle, a
// game window) with the centre's scenes installed, and one screen at a time
// presented on the game window in the centre's navigation controller, as a tab
// shows it.
class CentreFixture : public testsupport::ChannelCentreTest {
public:
    // Presents the screen that selector picks of the centre's screens and lets it
    // make its first requests; the screen is laid out and painted.
    void open(uint8_t selector);
    // Pulls every list on screen down for its first page again and scrolls it to
    // its end for its next page, then taps every view of the screen and of what
    // the taps bring up (pushed screens, dialogs), one after another, and scrolls
    // the lists to their ends again; paints.
    void useScreen();
    // Lets the notices and timers run out, then closes the screen and whatever it
    // put on the windows.
    void close();

    using ChannelCentreTest::drain;
    using ChannelCentreTest::keyTable;
    using ChannelCentreTest::loader;

protected:
    void SetUp() override;

private:
    // Pulls every list on screen down (when pull is set) and scrolls it to its end.
    void pullAndScroll(bool pull);
};

}  // namespace fuzz
