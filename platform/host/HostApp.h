#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/DemoWalk.h"
#include "platform/host/HostOptions.h"

namespace ui {
class ApplicationDelegate;
class ViewController;
}  // namespace ui

namespace host {

// Runs the application on the desktop, as the phone's system would: reads the
// command line (host::HostOptions), sets up GTK, the main loop (GLib's, driving the
// main queue), the WebKit engine for web views and the device profile, opens the
// host window, starts the application with its delegate and main interface (the
// root controller of its first window), hands it the open-URL argument after
// launch, and runs until the application terminates (base::Process::exit, which
// the window's close button reaches through ui::Application::terminate).
class HostApp {
public:
    using DelegateMaker = std::function<std::shared_ptr<ui::ApplicationDelegate>()>;
    using ControllerMaker = std::function<std::shared_ptr<ui::ViewController>()>;

    // Returns the process's exit status.
    static int main(int argc, char** argv, const DelegateMaker& makeDelegate,
                    const ControllerMaker& makeRootController);

    // Opens an http or https address in the desktop's browser; false for any other
    // address or when no browser takes it.
    static bool openInBrowser(const std::string& url);

    // The log line of an open-URL event: the address's scheme and kind ("web" for
    // http and https, else "application"), and whether the application took it
    // ("delivered") or refused it. Nothing else of the address: the return addresses
    // of other applications carry account names, passwords and payment results. (The
    // channel adapter takes every address; the channel SDK logs its own refusal of a
    // return address, by kind.)
    static std::string openUrlEventLine(const std::string& url, bool handled);

    // Takes each screenshot the command line asks for at its time (after launch)
    // with screenshot: a picture not written is logged, and one whose window on
    // screen differs from it (the window check) ends the application with status 1.
    static void takeScreenshots(const std::vector<HostOptions::Screenshot>& shots,
                                const DemoWalk::Screenshooter& screenshot);
};

}  // namespace host
