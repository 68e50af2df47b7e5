#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace web {
class WebView;
}  // namespace web

namespace host {

// A scripted walk through the running app, for the headless demo: one step per
// line of a small text file, run one after another on the main queue.
//
//   wait SECONDS        let the app run (for an animation's length: what comes by
//                       itself after a reply is waited for with see or page-shows)
//   timeout SECONDS     how long the following page, page-shows, tap, see, gone,
//                       scroll, type and screenshot steps wait for their targets (60 s
//                       until a walk says otherwise: a step goes on as soon as its
//                       target is there, so the limit costs a walk that holds nothing,
//                       and a loaded machine meets it; the host's --exit-after bounds
//                       the whole walk)
//   page-loaded SECONDS wait until a shown web view has a page and every shown web
//                       view with a page is done loading it (the host logs "web: page
//                       loaded: ORIGIN" then), at most SECONDS
//   page ELEMENT-ID     click an element of the game page (the first shown web view),
//                       once the player sees it and a press on its middle would reach
//                       the page: inside the window, no native view in front taking it
//   page-shows TEXT     wait until the game page shows TEXT where the player sees it,
//                       as it does what the native side told it ("已登录" once logged
//                       in): in one of the page's texts, inside the window and every
//                       part of the page that clips, and not covered by a native view
//                       (Sight::coverOver)
//   tap TEXT            tap the frontmost native view on screen that reads TEXT, or
//                       whose accessibility identifier is TEXT, in the middle of
//                       its part that shows; only once the view itself would take
//                       the touch there, as a click would (InputRouter::viewAt): no
//                       view in front of it (a cover, a window above) takes it, and
//                       what acts on touches for it (the view, or the control or
//                       view with a gesture recognizer that holds it) gets it and is
//                       enabled; a card that takes no touch yet would let it through
//                       to the overlay under it
//   see TEXT            wait until the player sees a native view that reads TEXT (as
//                       tap finds it), touching nothing: on screen and not covered by
//                       what lies in front of it (Sight::coverOver)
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
//   shows TEXT          names what the next screenshot shows: a native view reading
//                       TEXT that the player sees, as see waits for it
//   shows-page TEXT     names what the next screenshot shows on the game page: TEXT
//                       where the player sees it, as page-shows waits for it
//   screenshot PATH     write the window to a PNG once everything its shows and
//                       shows-page steps name is seen and no picture in view (an
//                       image view loading its image) is still on its way; a
//                       screenshot whose named content stays covered or missing
//                       fails the walk instead. Where the host checks the real
//                       window, the window on screen is compared with the PNG. The
//                       host holds the application's clock meanwhile (HostApp), so
//                       that a slow screenshot takes none of the app's time
//   moving REASON       the next screenshot's picture moves on its own (a running
//                       wheel, a count-down): the real-window check watches it
//                       against the host's picture of each frame, with the clock
//                       going, and logs REASON
//   log TEXT            print a line
//   exit                end the application
//
// Blank lines and lines starting with "#" are skipped; a shows or shows-page line
// with no screenshot after it is refused. A step acts as soon as its target shows
// (and a tap's would take the touch), checked every tenth of a second, so a walk
// holds on a slow machine and waits out an animation. A step whose target has not
// shown, or would still not take the touch, when its time is up ends the
// application with status 1 and logs "walk: failed at line N: ..." (as does a page
// that never finishes loading, a screenshot whose named content is not seen, and
// one whose window on screen differs from it), so that whoever runs the walk
// learns which line went wrong. A watch of the window between the steps ends it so
// too (failBetweenSteps), naming the last step that acted before what it found.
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

    static constexpr double kDefaultTimeout = 60;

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
    // step that acted (any but the waits, wait, page-loaded, page-shows, see and
    // gone, and timeout, log, moving, shows and shows-page) and how long after its
    // action (a tap's touch, a page click, a screenshot written) it was seen.
    void failBetweenSteps(const std::string& found, double seenAt);
    // The folder the walk's first screenshot goes to ("." when it takes none).
    std::string screenshotFolder() const;

private:
    // A check's answer: whether what it waits for holds, else why not.
    using Answer = std::function<void(bool met, const std::string& why)>;
    using Check = std::function<void(const Answer&)>;

    void runNext();
    // Asks check now and every tenth of a second until it answers yes, then runs
    // then; when it still answers no at deadline the walk fails at step with its why.
    void waitFor(const Step& step, double deadline, Check check, std::function<void()> then);
    void takeScreenshot(const Step& step);
    bool pageHasLoaded() const;
    // The game page: the first shown web view.
    static std::shared_ptr<web::WebView> gamePage();
    void seePageText(const std::string& text, const Answer& answer);
    void clickPage(const std::string& id, const Answer& answer);
    // Whether the player sees what named holds from index on, and the pictures in view.
    void seeNamed(const std::shared_ptr<std::vector<Step>>& named, size_t index, const Answer& answer);
    // Sets refused_ when the target shows but would not take the touch.
    bool tapNativeText(const std::string& text);
    void seeNative(const std::string& text, const Answer& answer) const;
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
    std::vector<Step> named_;  // the shows and shows-page steps since the last screenshot
    Screenshooter screenshot_;
};

}  // namespace host
