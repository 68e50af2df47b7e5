#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

// A scripted walk through the running app, for the headless demo: one step per
// line of a small text file, run one after another on the main queue.
//
//   wait SECONDS        let the app run (for an animation's length: what comes by
//                       itself after a reply is waited for with see or page-shows)
//   timeout SECONDS     how long the following page, page-shows, tap, see, gone,
//                       scroll and type steps wait for their targets (10 s until a
//                       walk says otherwise)
//   page-loaded SECONDS wait until a shown web view has a page and every shown web
//                       view with a page is done loading it (the host logs "web: page
//                       loaded: ORIGIN" then), at most SECONDS
//   page ELEMENT-ID     click an element of the game page (the first shown web view)
//   page-shows TEXT     wait until the game page shows TEXT in its text, as it does
//                       what the native side told it ("已登录" once logged in)
//   tap TEXT            tap the frontmost native view on screen that reads TEXT, or
//                       whose accessibility identifier is TEXT, in the middle of
//                       its part that shows; only once the view itself would take
//                       the touch there, as a click would (InputRouter::viewAt): no
//                       view in front of it (a cover, a window above) takes it, and
//                       what acts on touches for it (the view, or the control or
//                       view with a gesture recognizer that holds it) gets it and is
//                       enabled; a card that takes no touch yet would let it through
//                       to the overlay under it
//   see TEXT            wait until a native view on screen reads TEXT (as tap finds
//                       it), touching nothing: for a screenshot of what comes by itself
//   gone NAME           wait until no native view in a window reads NAME, has it as
//                       its identifier or is of that type (ui::ProgressOverlay), faded
//                       out or not: until a toast, a loading overlay or a closed panel
//                       has left its window, for a screenshot without it
//   scroll TEXT         scroll the scroll view that holds the native view reading
//                       TEXT (on screen or not) just far enough to bring it in sight,
//                       as a player scrolls to a control below the fold
//   type TEXT           type TEXT into the native view being edited (the log shows
//                       only its length, so a typed password is never logged)
//   scheme NAME         an application of that URL scheme counts as installed
//   background          the application goes to the background
//   foreground          and comes back, as after a visit to another app
//   screenshot PATH     write the window to a PNG (and, where the host checks the
//                       real window, compare the window on screen with it); the host
//                       holds the application's clock meanwhile (HostApp), so that a
//                       slow screenshot takes none of the app's time
//   moving REASON       the next screenshot's picture moves on its own (a running
//                       wheel, a count-down): the real-window check watches it
//                       against the host's picture of each frame, with the clock
//                       going, and logs REASON
//   log TEXT            print a line
//   exit                end the application
//
// Blank lines and lines starting with "#" are skipped. A step acts as soon as its
// target shows (and a tap's would take the touch), checked every tenth of a second,
// so a walk holds on a slow machine and waits out an animation. A step whose target
// has not shown, or would still not take the touch, when its time is up ends the
// application with status 1 and logs "walk: failed at line N: ..." (as does a page
// that never finishes loading, and a screenshot whose window on screen differs from
// it), so that whoever runs the walk learns which line went wrong. A watch of the window
// between the steps ends it so too (failBetweenSteps), naming the last step that
// acted before what it found.
class DemoWalk {
public:
    struct Step {
        std::string verb;
        std::string argument;
        int line = 0;   // of the walk file
    };
    // Writes the window to a PNG; movingBecause is the reason the walk gave for a
    // picture that moves on its own, else empty. done gets whether the PNG was
    // written and, where the host checks the real window and found the window on
    // screen differing from it, how; else an empty text.
    using Screenshooter = std::function<void(const std::string& path, const std::string& movingBecause,
                                             std::function<void(bool written, std::string difference)> done)>;

    static constexpr double kDefaultTimeout = 10;

    // The steps of a walk file's text, or the first error ("line 3: ...").
    static std::optional<std::vector<Step>> parse(const std::string& text, std::string& error);

    DemoWalk(std::vector<Step> steps, Screenshooter screenshot);
    void start();
    // Whether every step has run (a walk without steps has).
    bool finished() const { return next_ >= steps_.size() && !underWay_; }
    // The walk line of the step under way, else of the one due next; 0 when finished.
    int currentLine() const;
    // Ends the walk as failed with what a watch of the window found between its
    // steps at seenAt (the dispatcher's monotonic seconds): the line names the last
    // step that acted (any but the waits, wait, page-loaded, page-shows, see and gone, and
    // timeout, log and moving) and how long after its action (a tap's touch, a page
    // click, a screenshot written) it was seen.
    void failBetweenSteps(const std::string& found, double seenAt);
    // The folder the walk's first screenshot goes to ("." when it takes none).
    std::string screenshotFolder() const;

private:
    void runNext();
    // Tries the step now and every tenth of a second until it finds its target or
    // deadline passes; then the walk goes on, or fails naming the step's line.
    void attempt(const Step& step, double deadline);
    // One try of a step that needs a target; false when the target is not there yet.
    bool tryStep(const Step& step);
    // A page step (page, page-shows): asks the first shown page now and every tenth
    // of a second until it answers yes or deadline passes.
    void askPage(const Step& step, double deadline);
    bool pageHasLoaded() const;
    // Sets refused_ when the target shows but would not take the touch.
    bool tapNativeText(const std::string& text);
    bool seesNativeText(const std::string& text) const;
    // Whether a view of a window reads name, is named so or is of that type.
    bool holdsNative(const std::string& name) const;
    bool scrollToNativeText(const std::string& text);
    bool typeText(const std::string& text);
    // The step has acted (its target found, its click or screenshot done) now.
    void markActed(const Step& step);
    // Ends the walk at step: its target did not show in the step's time.
    void fail(const Step& step, const std::string& why);
    // Ends the walk at step, logging why.
    void end(const Step& step, const std::string& why);

    std::vector<Step> steps_;
    size_t next_ = 0;
    bool underWay_ = false;
    bool ended_ = false;         // failed: no further step runs
    std::vector<std::pair<Step, double>> acted_;  // the steps that acted, and when
    double timeout_ = kDefaultTimeout;
    std::string refused_;    // of the last try of a tap: why its target would not take the touch
    std::string moving_;     // the reason a moving step gave, until the next screenshot
    Screenshooter screenshot_;
};

}  // namespace host
