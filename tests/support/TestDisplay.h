#pragma once

#include <gtk/gtk.h>

#include <chrono>
#include <thread>

#include "tests/support/PrivateXServer.h"

namespace testsupport {

// Opens GTK's default display for window tests: an X server of the program's own
// (PrivateXServer), or DISPLAY as it is where Xvfb cannot be run. A refused open is
// tried again a few times before the tests give up on the display. False when there
// is no display at all. Header only: only the programs that link GTK use it.
inline bool openTestDisplay() {
    PrivateXServer::ensure();
    constexpr int kTries = 5;
    for (int attempt = 1;; ++attempt) {
        // gtk_init_check opens the display again on each call until one succeeds.
        if (gtk_init_check(nullptr, nullptr)) return true;
        if (attempt == kTries) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

}  // namespace testsupport
