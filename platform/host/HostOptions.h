#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host/DeviceProfile.h"

namespace host {

// The host's command line:
//
//   gamehost [--profile=NAME] [--settings=PATH] [--screenshot-after=SECONDS]
//            [--screenshot=PATH]... [--exit-after=SECONDS] [--walk=FILE] [--no-browser]
//            [--bench-skip-launch-wait] [URL]
//
// Each --screenshot takes a picture of the window that many seconds after launch
// as the last --screenshot-after before it says (0 when none does). URL is handed
// to the application as an open-URL event after launch, as the phone does with an
// address of the app's scheme. --exit-after ends the application that many seconds
// after launch (real ones: the application's clock stands still while a screenshot
// is taken), with status 1 when a --walk has not got through by then.
struct HostOptions {
    struct Screenshot {
        double afterSeconds = 0;
        std::string path;
    };

    DeviceProfile profile = DeviceProfile::defaultProfile();
    std::optional<std::string> settingsPath;
    std::vector<Screenshot> screenshots;
    std::optional<double> exitAfterSeconds;
    // A scripted walk (see DemoWalk) run after launch.
    std::optional<std::string> walkPath;
    std::optional<std::string> openUrl;
    // Addresses the application opens outside itself go to the desktop browser.
    bool openBrowser = true;
    // For start-up measurements only: main-thread sleeps during launch (the app's
    // launch wait) return at once.
    bool skipLaunchWait = false;
    bool help = false;
    // Empty when the arguments were understood; else what was wrong. It names an
    // option by the host's own name for it and repeats no other text of the
    // arguments: a value, an address or an unknown option may hold account data.
    std::string error;

    // Reads the arguments that follow the program name.
    static HostOptions parse(const std::vector<std::string>& arguments);
    static std::string usage();
};

}  // namespace host
