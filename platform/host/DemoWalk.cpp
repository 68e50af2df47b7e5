/*
 * Runs a scripted walk through the application: text is parsed into steps, which are then carried
 * out one at a time from the main queue. A step that depends on what is on screen is polled until
 * its check is met or its deadline passes, and only then does the next one start. Native views are
 * found by walking the window trees, page content by scripts whose answers arrive through
 * callbacks, so checks report through a callback in both cases. Names to be shown are collected
 * until the next screenshot, which first confirms them. Once a failure sets the ended flag, late
 * callbacks do nothing more, and the application is terminated with status 1.
 */
#include "platform/host/DemoWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/host/InputRouter.h"
#include "platform/host/Sight.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

namespace host {
namespace {

// Every web view in view's tree that is not hidden, front ones last.
void collectShownWebViews(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<web::WebView>>& out) {
    // A hidden view hides its whole subtree, so web views under it are skipped too.
    if (!view || view->isHidden()) return;
    if (auto page = std::dynamic_pointer_cast<web::WebView>(view)) out.push_back(page);
    for (const auto& sub : view->subviews()) collectShownWebViews(sub, out);
}

// Every web view of the visible windows that is not hidden, back to front.
std::vector<std::shared_ptr<web::WebView>> shownWebViews() {
    std::vector<std::shared_ptr<web::WebView>> pages;
    for (const auto& window : ui::Window::windows()) collectShownWebViews(window, pages);
    return pages;
}

// The frontmost view reading text (its label or identifier) for which accept
// holds, in the tree without its hidden parts and, with onScreen, without those
// faded out.
std::shared_ptr<ui::View> viewReading(const std::shared_ptr<ui::View>& view, const std::string& text,
                                      bool onScreen, const std::function<bool(const ui::View&)>& accept) {
    // Subviews are asked before the view itself, because they are drawn above it. When accept
    // refuses a match, the search goes on with the views behind it, so one unsuitable view does
    // not hide a suitable one with the same text.
    if (!view || view->isHidden()) return nullptr;
    // A view still fading in (or faded out) shows nothing a player could tap.
    if (onScreen && view->alpha() < 0.01) return nullptr;
    // Front to back: later subviews lie above earlier ones.
    const auto& subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        if (auto hit = viewReading(*it, text, onScreen, accept)) return hit;
    }
    if (view->accessibilityLabel() != text && view->accessibilityIdentifier() != text) return nullptr;
    // An empty accept takes the first view that reads the text.
    return !accept || accept(*view) ? view : nullptr;
}

// Whether view's tree, hidden parts left out, holds a view reading name, named so
// by its identifier or of that type, whatever its alpha.
bool holdsView(const ui::View& view, const std::string& name) {
    // Alpha is ignored on purpose of the "gone" step: a faded-out view still counts as held until
    // it is hidden or removed from the tree.
    if (view.isHidden()) return false;
    if (view.accessibilityLabel() == name || view.accessibilityIdentifier() == name || view.typeName() == name)
        return true;
    const auto& subs = view.subviews();
    return std::any_of(subs.begin(), subs.end(), [&name](const auto& sub) { return holdsView(*sub, name); });
}

// What a touch on view is meant for: view itself or the nearest view holding it
// that acts on touches (a control, a view with a gesture recognizer); nullptr when
// none does (a label on a row that takes touches by itself).
const ui::View* receiverOf(const ui::View& view) {
    // The climb starts at the view itself, so a button is its own receiver, while a label inside
    // it resolves to the button. A view whose recognizers are all disabled is passed over, but a
    // control counts even when disabled; the caller tests that separately.
    for (const ui::View* v = &view; v; v = v->superviewPointer()) {
        const auto& recognizers = v->gestureRecognizers();
        if (dynamic_cast<const ui::Control*>(v) ||
            std::any_of(recognizers.begin(), recognizers.end(), [](const auto& r) { return r->isEnabled(); })) {
            return v;
        }
    }
    return nullptr;
}

// A view as a failure names it: its type, and what it reads if anything.
std::string describe(const ui::View& view) {
    // The label wins over the identifier; with neither, the type stands alone.
    const std::string reads =
        !view.accessibilityLabel().empty() ? view.accessibilityLabel() : view.accessibilityIdentifier();
    return reads.empty() ? view.typeName() : view.typeName() + " \"" + reads + "\"";
}

// What covers a view, as a failure names it: the cover and where it shows.
std::string describeCover(const ui::View& cover) {
    std::ostringstream text;
    text << describe(cover) << " at " << Sight::shownRect(cover);
    return text.str();
}

// The offset along one axis that brings [start, end) into [offset, offset + size).
double offsetShowing(double offset, double size, double start, double end) {
    // Scrolls no further than needed. With offset 0 and size 100, a target from 150 to 180 gives
    // 80. The start is tested last, so it wins when the target does not fit: 50 to 200 first gives
    // 100, then 50. A target already in view leaves the offset as it was.
    if (end > offset + size) offset = end - size;
    return start < offset ? start : offset;
}

// A script function of the page that adds to shown the part of a rectangle
// (viewport coordinates) that the player sees of an element's content: inside the
// viewport and every element around it that clips (overflow other than visible),
// nothing of an element made invisible.
constexpr char kShownPart[] = R"(function shownPart(rect, element, shown) {
  if (getComputedStyle(element).visibility !== 'visible') return;
  var left = Math.max(rect.left, 0), top = Math.max(rect.top, 0);
  var right = Math.min(rect.right, window.innerWidth), bottom = Math.min(rect.bottom, window.innerHeight);
  for (var e = element; e && e !== document.documentElement; e = e.parentElement) {
    var style = getComputedStyle(e);
    if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
    var box = e.getBoundingClientRect();
    left = Math.max(left, box.left); top = Math.max(top, box.top);
    right = Math.min(right, box.right); bottom = Math.min(bottom, box.bottom);
  }
  if (right > left && bottom > top) shown.push([left, top, right - left, bottom - top]);
})";

// The script that answers where the page shows text, written whole in one of its
// texts: the part the player sees of each place, an array of [x, y, width, height]
// in the page's points (empty when every place is out of sight); null when no text
// of the page holds it.
std::string textPlacesScript(const std::string& text) {
    // The text goes into the script as a JSON string literal, so it stays a text.
    return std::string("(function (text) {\n") + kShownPart +
           "\nvar shown = [], found = false;"
           "\nvar walker = document.createTreeWalker(document.body || document.documentElement, NodeFilter.SHOW_TEXT);"
           "\nfor (var node = walker.nextNode(); node; node = walker.nextNode()) {"
           "\n  for (var at = node.data.indexOf(text); at >= 0; at = node.data.indexOf(text, at + 1)) {"
           "\n    found = true;"
           "\n    var range = document.createRange();"
           "\n    range.setStart(node, at);"
           "\n    range.setEnd(node, at + text.length);"
           "\n    shownPart(range.getBoundingClientRect(), node.parentElement, shown);"
           "\n  }"
           "\n}"
           "\nreturn found ? shown : null;"
           "\n})(" + base::Json::writeCompact(base::Value(text)) + ")";
}

// The script that answers the part the player sees of the element of that id (as
// textPlacesScript does, one place at most), or null when the page has none.
std::string elementPlaceScript(const std::string& id) {
    // The id is written as a JSON string literal, so quotes in it cannot end the argument early.
    // Null means there is no such element, while an empty array means it exists but no part of it
    // can be seen; callers word their failures by this difference.
    return std::string("(function (id) {\n") + kShownPart +
           "\nvar element = document.getElementById(id);"
           "\nif (!element) return null;"
           "\nvar shown = [];"
           "\nshownPart(element.getBoundingClientRect(), element, shown);"
           "\nreturn shown;"
           "\n})(" + base::Json::writeCompact(base::Value(id)) + ")";
}

std::string clickScript(const std::string& id) {
    // Looks the element up again and answers false if it is gone, because the page can change
    // between the script that located it and this one.
    return "(function () { var element = document.getElementById(" + base::Json::writeCompact(base::Value(id)) +
           "); if (!element) return false; element.click(); return true; })()";
}

// The places of a page's answer, in the window's coordinates, each cut by the part
// of the page that shows.
std::vector<ui::Rect> placesInWindow(const web::WebView& page, const base::Value& answer) {
    // An answer that is not an array, such as null, yields no places, and malformed entries are
    // skipped one by one.
    std::vector<ui::Rect> places;
    if (!answer.is_array()) return places;
    const ui::Rect pageShown = Sight::shownRect(page);
    for (const auto& place : answer) {
        if (!place.is_array() || place.size() != 4) continue;
        double numbers[4];
        bool numeric = true;
        for (size_t i = 0; i < 4; ++i) {
            // Once one entry is not a number, the flag stays false and no later entry is read as a
            // double, which would throw on a wrong type.
            numeric = numeric && place[i].is_number();
            numbers[i] = numeric ? place[i].get<double>() : 0;
        }
        if (!numeric) continue;
        // Page points are converted to window coordinates before cutting, so both rectangles share
        // one system. A place scrolled behind the page's visible edge ends up empty and is
        // dropped.
        const ui::Rect inWindow =
            page.convertRectToView({numbers[0], numbers[1], numbers[2], numbers[3]}, nullptr).intersection(pageShown);
        if (!inWindow.isEmpty()) places.push_back(inWindow);
    }
    return places;
}

}  // namespace

// Checks the whole script before a step runs: the first bad line fills error with its number and
// gives nullopt, so a typing mistake is not met halfway through a walk. Empty text is valid and
// gives no steps.
std::optional<std::vector<DemoWalk::Step>> DemoWalk::parse(const std::string& text, std::string& error) {
    std::vector<Step> steps;
    int number = 0;
    for (const std::string& raw : base::split(base::normalizeNewlines(text), "\n")) {
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the script.
        ++number;
        const std::string line = base::trim(raw);
        if (line.empty() || base::hasPrefix(line, "#")) continue;
        const auto space = line.find(' ');
        // Only the first space separates, so "tap Play now" has the verb "tap" and the argument
        // "Play now". Without a space, find gives npos and substr takes the whole line as the
        // verb.
        Step step{line.substr(0, space), space == std::string::npos ? "" : base::trim(line.substr(space + 1)), number};
        const bool takesSeconds = step.verb == "wait" || step.verb == "page-loaded" || step.verb == "timeout";
        const bool needsArgument = takesSeconds || step.verb == "page" || step.verb == "page-shows" ||
                                   step.verb == "tap" || step.verb == "see" || step.verb == "gone" ||
                                   step.verb == "shows" || step.verb == "shows-page" || step.verb == "type" ||
                                   step.verb == "scroll" || step.verb == "screenshot" || step.verb == "log" ||
                                   step.verb == "scheme" || step.verb == "moving";
        const bool takesNone = step.verb == "exit" || step.verb == "background" || step.verb == "foreground";
        if (!needsArgument && !takesNone) {
            error = "line " + std::to_string(number) + ": unknown step \"" + step.verb + "\"";
            return std::nullopt;
        }
        if (needsArgument && step.argument.empty()) {
            error = "line " + std::to_string(number) + ": \"" + step.verb + "\" needs an argument";
            return std::nullopt;
        }
        if (takesSeconds) {
            char* end = nullptr;
            const double seconds = std::strtod(step.argument.c_str(), &end);
            // The end pointer must reach the end of the argument, which refuses "2s"; isfinite
            // refuses "inf" and "nan", which strtod accepts. An empty argument would pass the end
            // test, but it was refused above.
            if (*end != '\0' || !std::isfinite(seconds) || seconds < 0) {
                error = "line " + std::to_string(number) + ": \"" + step.verb + "\" needs a number of seconds";
                return std::nullopt;
            }
        }
        steps.push_back(std::move(step));
    }
    // What a screenshot shows is named before it.
    int unshot = 0;
    for (const Step& step : steps) {
        if (step.verb == "screenshot") unshot = 0;
        else if (!unshot && (step.verb == "shows" || step.verb == "shows-page")) unshot = step.line;
    }
    if (unshot) {
        error = "line " + std::to_string(unshot) + ": no screenshot follows to show it";
        return std::nullopt;
    }
    return steps;
}

DemoWalk::DemoWalk(std::vector<Step> steps, Screenshooter screenshot)
    : steps_(std::move(steps)), screenshot_(std::move(screenshot)) {}

void DemoWalk::start() {
    // The first step runs from the main queue, not inside this call. Queued calls hold a bare
    // this, so the walk must outlive them.
    base::Dispatch::main().async([this] { runNext(); });
}

int DemoWalk::currentLine() const {
    // The index moves on as soon as a step is taken, so the step under way is the one before it.
    // Between steps the upcoming one is given, and 0 after the last.
    if (underWay_) return steps_[next_ - 1].line;
    return next_ < steps_.size() ? steps_[next_].line : 0;
}

// Takes the next step and either carries it out at once or hands it to waitFor. Each path that
// goes on must lead back here exactly once: a missing call would stall the walk, and a second
// would run two steps at a time.
void DemoWalk::runNext() {
    underWay_ = false;
    // Running out of steps just leaves the walk idle; only an "exit" step or a failure terminates
    // the application.
    if (ended_ || next_ >= steps_.size()) return;
    underWay_ = true;
    // A copy, because the callbacks made below keep using the step after this call has returned.
    const Step step = steps_[next_++];
    const bool waits = step.verb == "wait" || step.verb == "page-loaded" || step.verb == "page-shows" ||
                       step.verb == "see" || step.verb == "gone";
    const bool names = step.verb == "shows" || step.verb == "shows-page";
    // Steps that only wait, look or set something are left out, so a later finding is blamed on a
    // step that did something. The time noted here is the start; markActed moves it to the
    // completion.
    if (!waits && !names && step.verb != "timeout" && step.verb != "log" && step.verb != "moving") {
        acted_.push_back({step, base::Dispatch::dispatcher()->monotonicNow()});
    }
    // Typed text is logged by its length only, as it is in the failure message.
    if (step.verb == "type") base::logf("walk: type (%zu characters)", base::utf16Length(step.argument));
    else base::logf("walk: %@ %@", step.verb, step.argument);
    const double now = base::Dispatch::dispatcher()->monotonicNow();
    // Common ending of the polled steps. For a step that was not recorded, such as "see",
    // markActed changes nothing. The next step is queued, not called, so the stack does not grow
    // with the length of the walk.
    const auto acted = [this, step] {
        markActed(step);
        base::Dispatch::main().async([this] { runNext(); });
    };
    if (step.verb == "wait") {
        base::Dispatch::main().after(std::strtod(step.argument.c_str(), nullptr), [this] { runNext(); });
        return;
    }
    // The new limit holds for all later steps until another "timeout" replaces it; this step then
    // falls through to the end of the function.
    if (step.verb == "timeout") timeout_ = std::strtod(step.argument.c_str(), nullptr);
    // "page-loaded" brings its own limit; the other polled steps share the current timeout.
    const double deadline = now + (step.verb == "page-loaded" ? std::strtod(step.argument.c_str(), nullptr) : timeout_);
    const std::string& argument = step.argument;
    if (step.verb == "page-loaded") {
        waitFor(step, deadline, [this](const Answer& answer) {
            answer(pageHasLoaded(), "no web page finished loading in time");
        }, acted);
        return;
    }
    if (step.verb == "tap") {
        waitFor(step, deadline, [this, argument](const Answer& answer) {
            // The tap must come before the reason is built, because it sets refused_. Written as
            // two arguments of one call, their order would not be fixed.
            const bool tapped = tapNativeText(argument);
            answer(tapped, refused_.empty() ? "nothing on screen reads \"" + argument + "\"" : refused_);
        }, acted);
        return;
    }
    if (step.verb == "see") {
        waitFor(step, deadline, [this, argument](const Answer& answer) { seeNative(argument, answer); }, acted);
        return;
    }
    if (step.verb == "gone") {
        waitFor(step, deadline, [this, argument](const Answer& answer) {
            answer(!holdsNative(argument), "\"" + argument + "\" has not left its window");
        }, acted);
        return;
    }
    if (step.verb == "scroll") {
        waitFor(step, deadline, [this, argument](const Answer& answer) {
            answer(scrollToNativeText(argument), "nothing in a scrolling view reads \"" + argument + "\"");
        }, acted);
        return;
    }
    if (step.verb == "type") {
        waitFor(step, deadline, [this, argument](const Answer& answer) {
            answer(typeText(argument), "nothing is being edited");
        }, acted);
        return;
    }
    if (step.verb == "page") {
        waitFor(step, deadline, [this, argument](const Answer& answer) { clickPage(argument, answer); }, acted);
        return;
    }
    if (step.verb == "page-shows") {
        waitFor(step, deadline, [this, argument](const Answer& answer) { seePageText(argument, answer); }, acted);
        return;
    }
    if (step.verb == "screenshot") {
        // Taking the names empties the list, so the next screenshot starts with its own. They are
        // shared because each retry of the check needs the same list.
        auto named = std::make_shared<std::vector<Step>>(std::exchange(named_, {}));
        waitFor(step, deadline, [this, named](const Answer& answer) { seeNamed(named, 0, answer); },
                [this, step] { takeScreenshot(step); });
        return;
    }
    // Nothing is checked yet: the name waits for the next screenshot, which parse has made sure
    // exists.
    if (names) named_.push_back(step);
    if (step.verb == "moving") moving_ = step.argument;
    if (step.verb == "exit") {
        // No further step is queued after this, and status 0 marks the walk as passed.
        underWay_ = false;
        ui::Application::shared().terminate(0);
        return;
    }
    if (step.verb == "scheme") ui::Application::shared().registerScheme(step.argument);
    if (step.verb == "background") ui::Application::shared().enterBackground();
    if (step.verb == "foreground") ui::Application::shared().enterForeground();
    base::Dispatch::main().async([this] { runNext(); });
}

// Asks check for an answer, runs then when it is met, and otherwise asks again until the deadline.
// The answer may come during the call or later, as with a page script, so the next try is
// scheduled only after the last has answered and tries do not overlap.
void DemoWalk::waitFor(const Step& step, double deadline, Check check, std::function<void()> then) {
    if (ended_) return;
    auto answer = [this, step, deadline, check, then](bool met, const std::string& why) {
        // Tested again here, because the walk may have failed while a page script was still
        // running.
        if (ended_) return;
        if (met) {
            then();
            return;
        }
        // The deadline is looked at only after an unmet answer, so even a timeout of 0 gives a
        // step one try, and a condition met late still passes. The reason reported is that of the
        // last try.
        if (base::Dispatch::dispatcher()->monotonicNow() >= deadline) {
            fail(step, why);
            return;
        }
        base::Dispatch::main().after(0.1, [this, step, deadline, check, then] { waitFor(step, deadline, check, then); });
    };
    check(answer);
}

void DemoWalk::takeScreenshot(const Step& step) {
    // Taken and emptied at once, so a "moving" step applies to the next screenshot alone.
    const std::string moving = std::exchange(moving_, {});
    screenshot_(step.argument, moving, [this, step](bool written, std::string difference) {
        base::logf(written ? "screenshot written: %@" : "screenshot failed: %@", step.argument);
        // The time is noted before going on, so the step counts as acted when its picture was
        // done, not when it was asked for.
        markActed(step);
        // A difference ends the walk directly through end, because fail would add a time limit
        // that played no part here.
        if (!difference.empty()) {
            end(step, difference);
            return;
        }
        runNext();
    });
}

bool DemoWalk::pageHasLoaded() const {
    bool some = false;
    for (const auto& page : shownWebViews()) {
        // A web view without an address has nothing to load and is ignored. One page still loading
        // makes the answer false, and so does having no page with an address.
        if (page->url().empty()) continue;
        if (page->isLoading()) return false;
        some = true;
    }
    return some;
}

std::shared_ptr<web::WebView> DemoWalk::gamePage() {
    const auto pages = shownWebViews();
    // The list runs back to front, so this is the rearmost shown web view, not the one on top.
    return pages.empty() ? nullptr : pages.front();
}

void DemoWalk::seePageText(const std::string& text, const Answer& answer) {
    const auto page = gamePage();
    if (!page) {
        answer(false, "no web page is shown");
        return;
    }
    page->evaluateJavaScript(textPlacesScript(text), [answer, page, text](base::Value places,
                                                                          std::optional<web::WebError>) {
        // The script answers null when the text is nowhere in the page; an array, even an empty
        // one, means it was found. This keeps "does not show" apart from "out of sight".
        if (!places.is_array()) {
            answer(false, "the page does not show \"" + text + "\"");
            return;
        }
        std::shared_ptr<ui::View> cover;
        // One uncovered place is enough. If all are covered, cover holds what lies over the last;
        // if there are none, it stays null and the text is reported as out of sight.
        for (const ui::Rect& place : placesInWindow(*page, places)) {
            cover = Sight::coverOver(*page, place);
            if (!cover) {
                answer(true, {});
                return;
            }
        }
        answer(false, cover ? "\"" + text + "\" on the page is covered by " + describeCover(*cover)
                            : "\"" + text + "\" on the page lies out of sight");
    });
}

void DemoWalk::clickPage(const std::string& id, const Answer& answer) {
    const auto page = gamePage();
    if (!page) {
        answer(false, "no web page is shown");
        return;
    }
    // The click goes where a press on the element's middle would go: to the page,
    // not to a native view over it.
    page->evaluateJavaScript(elementPlaceScript(id), [answer, page, id](base::Value place,
                                                                        std::optional<web::WebError>) {
        if (!place.is_array()) {
            answer(false, "the page has no element \"" + id + "\"");
            return;
        }
        const auto places = placesInWindow(*page, place);
        if (places.empty()) {
            answer(false, "the page's element \"" + id + "\" lies out of sight");
            return;
        }
        const ui::Window* window = page->window();
        const ui::Point middle = places.front().center();
        const ui::Rect frame = window->frame();
        // Hit testing takes screen points, so the window's place is added and its bounds origin
        // removed: with a frame at (0, 50) and bounds at (0, 0), window point (20, 30) becomes
        // (20, 80).
        const auto hit = InputRouter::viewAt(
            {middle.x + frame.x() - window->bounds().x(), middle.y + frame.y() - window->bounds().y()});
        // The hit must be the web view itself; even a native view placed inside it would take the
        // press.
        if (hit != page) {
            answer(false, "a click on the page's element \"" + id + "\" goes to " + (hit ? describe(*hit) : "nothing"));
            return;
        }
        page->evaluateJavaScript(clickScript(id), [answer, id](base::Value clicked, std::optional<web::WebError>) {
            answer(clicked.is_boolean() && clicked.get<bool>(), "the page has no element \"" + id + "\"");
        });
    });
}

// Checks the names one after another, each starting the next from its own answer. A retry begins
// again at index 0, so a screenshot is taken only after one pass in which all the names were met,
// not names met at different times.
void DemoWalk::seeNamed(const std::shared_ptr<std::vector<Step>>& named, size_t index, const Answer& answer) {
    if (index == named->size()) {
        // And the pictures in view have come.
        const auto image = Sight::imageOnItsWay();
        answer(!image, image ? "the picture " + image->imageURL() + " in view is still on its way" : "");
        return;
    }
    const Step name = (*named)[index];
    const Answer next = [this, named, index, answer, name](bool met, const std::string& why) {
        if (!met) {
            // The polled step is the screenshot, so the reason has to carry the name and line that
            // held it up.
            answer(false, name.verb + " " + name.argument + " (line " + std::to_string(name.line) + "): " + why);
            return;
        }
        seeNamed(named, index + 1, answer);
    };
    if (name.verb == "shows") seeNative(name.argument, next);
    else seePageText(name.argument, next);
}

// Finds the frontmost matching view and sends a touch to its visible middle, after making sure the
// touch would reach it. False means nothing was sent, so the caller can try again; refused_ then
// tells why, or is empty when no view matched.
bool DemoWalk::tapNativeText(const std::string& text) {
    // Cleared on each try, so a reason from an earlier one is not reported once the situation has
    // changed.
    refused_.clear();
    const auto windows = ui::Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // Views with no visible part are refused here, so the middle computed below lies in a part
        // that shows.
        auto view = viewReading(*it, text, true, [](const ui::View& v) { return !Sight::shownRect(v).isEmpty(); });
        if (!view) continue;
        ui::Window* window = view->window();
        const ui::Point inWindow = Sight::shownRect(*view).center();
        const ui::Rect frame = window->frame();
        const ui::Point onScreen{inWindow.x + frame.x() - window->bounds().x(), inWindow.y + frame.y() - window->bounds().y()};
        // The touch goes where a click there would go: not to a view in front, and
        // to what acts on touches for the target, enabled (a card that takes no
        // touch yet lets it through to its overlay, which may close on it).
        const auto hit = InputRouter::viewAt(onScreen);
        if (hit && Sight::liesInFront(*hit, *view)) {
            refused_ = describe(*hit) + " in front of \"" + text + "\" takes the touch";
            return false;
        }
        // If nothing around the target acts on touches, there is no receiver to compare with, and
        // the touch is sent as it is.
        if (const ui::View* receiver = receiverOf(*view)) {
            // A hit inside the receiver is fine, such as the label within a button; a hit
            // elsewhere would work some other view.
            if (!hit || (hit.get() != receiver && !hit->isDescendantOf(receiver))) {
                refused_ = "the touch at \"" + text + "\" goes to " + (hit ? describe(*hit) : "nothing") +
                           ", not to " + describe(*receiver);
                return false;
            }
            if (const auto* control = dynamic_cast<const ui::Control*>(receiver); control && !control->isEnabled()) {
                // Waiting can help here, since the control may become enabled before the deadline.
                refused_ = describe(*receiver) + " stays disabled";
                return false;
            }
        }
        // Both phases at the same point, with no movement between them, make up a tap.
        ui::Window::routeTouch(ui::TouchPhase::Began, onScreen);
        ui::Window::routeTouch(ui::TouchPhase::Ended, onScreen);
        return true;
    }
    return false;
}

void DemoWalk::seeNative(const std::string& text, const Answer& answer) const {
    // The cover of the frontmost view reading text that the player would see.
    std::shared_ptr<ui::View> cover;
    // Used as the filter of the search: refusing a covered view lets the search go on to another
    // with the same text. Only the first cover met is kept, which belongs to the frontmost
    // candidate and is the one worth naming.
    const auto uncovered = [&cover](const ui::View& view) {
        const ui::Rect seen = Sight::seenRect(view);
        if (seen.isEmpty()) return false;
        auto over = Sight::coverOver(view, seen);
        if (!cover) cover = over;
        return !over;
    };
    const auto windows = ui::Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (viewReading(*it, text, true, uncovered)) {
            answer(true, {});
            return;
        }
    }
    answer(false, cover ? "\"" + text + "\" is covered by " + describeCover(*cover)
                        : "nothing on screen reads \"" + text + "\"");
}

bool DemoWalk::holdsNative(const std::string& name) const {
    const auto windows = ui::Window::windows();
    return std::any_of(windows.begin(), windows.end(), [&name](const auto& window) { return holdsView(*window, name); });
}

bool DemoWalk::scrollToNativeText(const std::string& text) {
    const auto windows = ui::Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // Fading is not looked at and no visible part is asked for, because the target is usually
        // still scrolled out of view.
        auto view = viewReading(*it, text, false, nullptr);
        if (!view) continue;
        // The climb starts above the view and stops at the nearest scroll view; outer ones are not
        // moved.
        for (ui::View* ancestor = view->superviewPointer(); ancestor; ancestor = ancestor->superviewPointer()) {
            auto* scroll = dynamic_cast<ui::ScrollView*>(ancestor);
            if (!scroll) continue;
            // The bounds origin of a scroll view is its content offset, so target and visible can
            // be compared directly and the result can be set as the new offset.
            const ui::Rect target = view->convertRectToView(view->bounds(), scroll);
            const ui::Rect visible = scroll->bounds();
            scroll->setContentOffset({offsetShowing(visible.x(), visible.width(), target.minX(), target.maxX()),
                                      offsetShowing(visible.y(), visible.height(), target.minY(), target.maxY())});
            return true;
        }
        // The frontmost window that has the text decides; windows behind it are not tried when no
        // scroll view holds the match.
        return false;
    }
    return false;
}

bool DemoWalk::typeText(const std::string& text) {
    // With no first responder, or one that takes no key input, the cast gives null and the step is
    // tried again until something is being edited.
    auto* input = dynamic_cast<ui::KeyInput*>(ui::View::currentFirstResponder().get());
    if (!input) return false;
    // Each code point is inserted by itself, as if typed key by key, so a field that reacts to
    // each insertion sees them all. A character made of several code points arrives in parts.
    base::forEachCodePoint(text, [input](char32_t c) {
        std::string character;
        base::appendUtf8(character, c);
        input->insertText(character);
    });
    return true;
}

void DemoWalk::fail(const Step& step, const std::string& why) {
    // Picks the same limit that runNext used for the deadline, so the message names the time
    // really waited for.
    const double seconds = step.verb == "page-loaded" ? std::strtod(step.argument.c_str(), nullptr) : timeout_;
    end(step, why + base::format(" within %@ s", base::Value(seconds)));
}

void DemoWalk::markActed(const Step& step) {
    // Steps run one at a time, so a recorded step that is finishing is the last entry. A step that
    // was not recorded finds another line there and changes nothing.
    if (!acted_.empty() && acted_.back().first.line == step.line) {
        acted_.back().second = base::Dispatch::dispatcher()->monotonicNow();
    }
}

// Reports something seen by a watch outside the steps, blaming the last step that had acted by
// seenAt, which must come from the same monotonic clock. With steps acting at 12.0 and 14.5 and a
// finding at 13.25, the first is blamed, "1.25 s after it".
void DemoWalk::failBetweenSteps(const std::string& found, double seenAt) {
    if (ended_ || steps_.empty()) return;
    // The walk may have gone on while the watch made sure of what it saw.
    const auto before = std::find_if(acted_.rbegin(), acted_.rend(), [seenAt](const auto& acted) {
        return acted.second <= seenAt;
    });
    if (before == acted_.rend()) {
        // No step is to blame, but end needs one for its line number, so the first stands in.
        end(steps_.front(), "before any step acted, " + found);
        return;
    }
    char after[32];
    std::snprintf(after, sizeof after, "%.2f s after it, ", seenAt - before->second);
    end(before->first, after + found);
}

void DemoWalk::end(const Step& step, const std::string& why) {
    const std::string argument = step.verb == "type" ? "(" + std::to_string(base::utf16Length(step.argument)) + " characters)"
                                                     : step.argument;
    base::logf("walk: failed at line %d: %@ %@: %@", step.line, step.verb, argument, why);
    // Set before terminating, so callbacks still queued or waiting for a page find the walk over
    // and neither go on nor report a second failure.
    ended_ = true;
    underWay_ = false;
    ui::Application::shared().terminate(1);
}

std::string DemoWalk::screenshotFolder() const {
    for (const Step& step : steps_) {
        if (step.verb != "screenshot") continue;
        // The first screenshot decides: "shots/a.png" gives "shots", while a bare "a.png" has no
        // parent path and gives the current folder, as does a walk without screenshots.
        const std::string folder = std::filesystem::path(step.argument).parent_path().string();
        return folder.empty() ? "." : folder;
    }
    return ".";
}

}  // namespace host
