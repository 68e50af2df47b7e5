#pragma once

namespace testsupport {

// An X server of the test program's own (Xvfb, 1280 x 800, 24 bits), started on
// first use and ended with the program. Window tests read what the X server shows
// of their window and deliver input through it; on a server shared with another
// test program, that program's windows map over theirs (with no window manager the
// newest window is on top) and its clients come and go, so each program that opens
// a window gets a server of its own. The server picks a free display number itself
// (-displayfd), so programs started side by side never race for one.
class PrivateXServer {
public:
    // Starts the server once and points DISPLAY at it (GDK's backend set to X11).
    // False when Xvfb cannot be run; DISPLAY is then left as it was.
    static bool ensure();
};

}  // namespace testsupport
