#pragma once

#include <gtk/gtk.h>

#include <chrono>
#include <thread>

namespace testsupport {

// Opens GTK's default display for window tests. The X server these tests share can
// refuse a connection for a moment while another test program's clients come and go,
// so a refused open is tried again a few times before the tests give up on the
// display. False when there is no display at all. Header only: only the programs
// that link GTK use it.
inline bool openTestDisplay() {
    constexpr int kTries = 5;
    for (int attempt = 1;; ++attempt) {
        // gtk_init_check opens the display again on each call until one succeeds.
        if (gtk_init_check(nullptr, nullptr)) return true;
        if (attempt == kTries) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

}  // namespace testsupport
