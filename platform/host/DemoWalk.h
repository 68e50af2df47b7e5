#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class HostWindow;

// A scripted walk through the running app, for the headless demo: one step per
// line of a small text file, run one after another on the main queue.
//
//   wait SECONDS        let the app run
//   page-loaded SECONDS wait until the first shown web view has a page and is done
//                       loading it (the host logs "web: page loaded: ORIGIN" then),
//                       at most SECONDS
//   page ELEMENT-ID     click an element of the game page (the first shown web view)
//   tap TEXT            tap the frontmost native view on screen that reads TEXT, or
//                       whose accessibility identifier is TEXT, in the middle of
//                       its part that shows
//   scroll TEXT         scroll the scroll view that holds the native view reading
//                       TEXT (on screen or not) just far enough to bring it in sight,
//                       as a player scrolls to a control below the fold
//   type TEXT           type TEXT into the native view being edited (the log shows
//                       only its length, so a typed password is never logged)
//   scheme NAME         an application of that URL scheme counts as installed
//   background          the application goes to the background
//   foreground          and comes back, as after a visit to another app
//   screenshot PATH     write the window to a PNG
//   log TEXT            print a line
//   exit                end the application
//
// Blank lines and lines starting with "#" are skipped. A step that finds nothing
// to act on is logged and the walk goes on, so one picture shows what went wrong.
class DemoWalk {
public:
    struct Step {
        std::string verb;
        std::string argument;
    };

    // The steps of a walk file's text, or the first error ("line 3: ...").
    static std::optional<std::vector<Step>> parse(const std::string& text, std::string& error);

    DemoWalk(std::vector<Step> steps, HostWindow& window);
    void start();

private:
    void runNext();
    // Checks every tenth of a second until the page has loaded or deadline passes.
    void waitForPage(double deadline);
    void clickPageElement(const std::string& id);
    void tapNativeText(const std::string& text);
    void scrollToNativeText(const std::string& text);
    void typeText(const std::string& text);

    std::vector<Step> steps_;
    size_t next_ = 0;
    HostWindow& window_;
};

}  // namespace host
