#include "platform/host/DemoWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/host/InputRouter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

namespace host {
namespace {

// Every web view in view's tree that is not hidden, front ones last.
void collectShownWebViews(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<web::WebView>>& out) {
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

// The part of the view that shows, in its window's coordinates: inside its window
// and every ancestor that clips (a page scrolled out of a pager is not on screen);
// empty when none of it shows. A button docked half off the screen edge shows its
// inner half.
ui::Rect shownRect(const ui::View& view) {
    ui::Rect shown = view.convertRectToView(view.bounds(), nullptr);
    for (const ui::View* ancestor = view.superviewPointer(); ancestor; ancestor = ancestor->superviewPointer()) {
        const bool root = ancestor->superviewPointer() == nullptr;
        if (!root && !ancestor->clipsToBounds()) continue;
        shown = shown.intersection(ancestor->convertRectToView(ancestor->bounds(), nullptr));
        if (shown.isEmpty()) return {};
    }
    return shown;
}

// The frontmost view reading text (its label or identifier) that shows, or with
// onScreen off that is merely not hidden.
std::shared_ptr<ui::View> viewReading(const std::shared_ptr<ui::View>& view, const std::string& text,
                                      bool onScreen = true) {
    if (!view || view->isHidden()) return nullptr;
    // A view still fading in (or faded out) shows nothing a player could tap.
    if (onScreen && view->alpha() < 0.01) return nullptr;
    // Front to back: later subviews lie above earlier ones.
    const auto& subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        if (auto hit = viewReading(*it, text, onScreen)) return hit;
    }
    return (view->accessibilityLabel() == text || view->accessibilityIdentifier() == text) &&
                   (!onScreen || !shownRect(*view).isEmpty())
               ? view
               : nullptr;
}

// Whether view's tree, hidden parts left out, holds a view reading name, named so
// by its identifier or of that type, whatever its alpha.
bool holdsView(const ui::View& view, const std::string& name) {
    if (view.isHidden()) return false;
    if (view.accessibilityLabel() == name || view.accessibilityIdentifier() == name || view.typeName() == name)
        return true;
    const auto& subs = view.subviews();
    return std::any_of(subs.begin(), subs.end(), [&name](const auto& sub) { return holdsView(*sub, name); });
}

// Whether view lies in front of target, over it where they overlap: in a window
// above target's, or later in the tree of the same window without holding target or
// being held by it. A view in front that takes a touch keeps it from target; one
// behind (or holding it) gets only touches that target lets through, as a label
// lets them through to its button or row.
bool liesInFront(const ui::View& view, const ui::View& target) {
    if (&view == &target || view.isDescendantOf(&target) || target.isDescendantOf(&view)) return false;
    const ui::Window* viewWindow = view.window();
    const ui::Window* targetWindow = target.window();
    if (viewWindow != targetWindow) {
        for (const auto& window : ui::Window::windows()) {  // back to front
            if (window.get() == targetWindow) return true;  // target's window lies behind
            if (window.get() == viewWindow) return false;
        }
        return false;
    }
    // Below their nearest common ancestor, the later of the two branches lies in front.
    const ui::View* viewBranch = &view;
    while (viewBranch->superviewPointer() && !target.isDescendantOf(viewBranch->superviewPointer())) {
        viewBranch = viewBranch->superviewPointer();
    }
    const ui::View* common = viewBranch->superviewPointer();
    if (!common) return false;
    const ui::View* targetBranch = &target;
    while (targetBranch->superviewPointer() != common) targetBranch = targetBranch->superviewPointer();
    for (const auto& sub : common->subviews()) {  // back to front
        if (sub.get() == targetBranch) return true;
        if (sub.get() == viewBranch) return false;
    }
    return false;
}

// What a touch on view is meant for: view itself or the nearest view holding it
// that acts on touches (a control, a view with a gesture recognizer); nullptr when
// none does (a label on a row that takes touches by itself).
const ui::View* receiverOf(const ui::View& view) {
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
    const std::string reads =
        !view.accessibilityLabel().empty() ? view.accessibilityLabel() : view.accessibilityIdentifier();
    return reads.empty() ? view.typeName() : view.typeName() + " \"" + reads + "\"";
}

// The offset along one axis that brings [start, end) into [offset, offset + size).
double offsetShowing(double offset, double size, double start, double end) {
    if (end > offset + size) offset = end - size;
    return start < offset ? start : offset;
}

}  // namespace

std::optional<std::vector<DemoWalk::Step>> DemoWalk::parse(const std::string& text, std::string& error) {
    std::vector<Step> steps;
    int number = 0;
    for (const std::string& raw : base::split(base::normalizeNewlines(text), "\n")) {
        ++number;
        const std::string line = base::trim(raw);
        if (line.empty() || base::hasPrefix(line, "#")) continue;
        const auto space = line.find(' ');
        Step step{line.substr(0, space), space == std::string::npos ? "" : base::trim(line.substr(space + 1)), number};
        const bool takesSeconds = step.verb == "wait" || step.verb == "page-loaded" || step.verb == "timeout";
        const bool needsArgument = takesSeconds || step.verb == "page" || step.verb == "page-shows" ||
                                   step.verb == "tap" || step.verb == "see" || step.verb == "gone" ||
                                   step.verb == "type" ||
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
            if (*end != '\0' || !std::isfinite(seconds) || seconds < 0) {
                error = "line " + std::to_string(number) + ": \"" + step.verb + "\" needs a number of seconds";
                return std::nullopt;
            }
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

DemoWalk::DemoWalk(std::vector<Step> steps, Screenshooter screenshot)
    : steps_(std::move(steps)), screenshot_(std::move(screenshot)) {}

void DemoWalk::start() {
    base::Dispatch::main().async([this] { runNext(); });
}

int DemoWalk::currentLine() const {
    if (underWay_) return steps_[next_ - 1].line;
    return next_ < steps_.size() ? steps_[next_].line : 0;
}

void DemoWalk::runNext() {
    underWay_ = false;
    if (ended_ || next_ >= steps_.size()) return;
    underWay_ = true;
    const Step step = steps_[next_++];
    const bool waits = step.verb == "wait" || step.verb == "page-loaded" || step.verb == "page-shows" ||
                       step.verb == "see" || step.verb == "gone";
    if (!waits && step.verb != "timeout" && step.verb != "log" && step.verb != "moving") {
        acted_.push_back({step, base::Dispatch::dispatcher()->monotonicNow()});
    }
    if (step.verb == "type") base::logf("walk: type (%zu characters)", base::utf16Length(step.argument));
    else base::logf("walk: %@ %@", step.verb, step.argument);
    const double now = base::Dispatch::dispatcher()->monotonicNow();
    if (step.verb == "wait") {
        base::Dispatch::main().after(std::strtod(step.argument.c_str(), nullptr), [this] { runNext(); });
        return;
    }
    if (step.verb == "timeout") timeout_ = std::strtod(step.argument.c_str(), nullptr);
    if (step.verb == "page-loaded" || step.verb == "tap" || step.verb == "see" || step.verb == "gone" ||
        step.verb == "scroll" || step.verb == "type") {
        attempt(step, now + (step.verb == "page-loaded" ? std::strtod(step.argument.c_str(), nullptr) : timeout_));
        return;
    }
    if (step.verb == "page" || step.verb == "page-shows") {
        askPage(step, now + timeout_);
        return;
    }
    if (step.verb == "screenshot") {
        const std::string moving = std::exchange(moving_, {});
        screenshot_(step.argument, moving, [this, step](bool written, std::string difference) {
            base::logf(written ? "screenshot written: %@" : "screenshot failed: %@", step.argument);
            markActed(step);
            if (!difference.empty()) {
                fail(step, difference);
                return;
            }
            runNext();
        });
        return;
    }
    if (step.verb == "moving") moving_ = step.argument;
    if (step.verb == "exit") {
        underWay_ = false;
        ui::Application::shared().terminate(0);
        return;
    }
    if (step.verb == "scheme") ui::Application::shared().registerScheme(step.argument);
    if (step.verb == "background") ui::Application::shared().enterBackground();
    if (step.verb == "foreground") ui::Application::shared().enterForeground();
    base::Dispatch::main().async([this] { runNext(); });
}

void DemoWalk::attempt(const Step& step, double deadline) {
    if (ended_) return;
    if (tryStep(step)) {
        markActed(step);
        base::Dispatch::main().async([this] { runNext(); });
        return;
    }
    if (base::Dispatch::dispatcher()->monotonicNow() >= deadline) {
        if (step.verb == "page-loaded") fail(step, "no web page finished loading in time");
        else if (step.verb == "tap" && !refused_.empty()) fail(step, refused_);
        else if (step.verb == "tap" || step.verb == "see")
            fail(step, "nothing on screen reads \"" + step.argument + "\"");
        else if (step.verb == "gone") fail(step, "\"" + step.argument + "\" has not left its window");
        else if (step.verb == "scroll") fail(step, "nothing in a scrolling view reads \"" + step.argument + "\"");
        else fail(step, "nothing is being edited");
        return;
    }
    base::Dispatch::main().after(0.1, [this, step, deadline] { attempt(step, deadline); });
}

bool DemoWalk::tryStep(const Step& step) {
    if (step.verb == "page-loaded") return pageHasLoaded();
    if (step.verb == "tap") return tapNativeText(step.argument);
    if (step.verb == "see") return seesNativeText(step.argument);
    if (step.verb == "gone") return !holdsNative(step.argument);
    if (step.verb == "scroll") return scrollToNativeText(step.argument);
    return typeText(step.argument);
}

bool DemoWalk::pageHasLoaded() const {
    bool some = false;
    for (const auto& page : shownWebViews()) {
        if (page->url().empty()) continue;
        if (page->isLoading()) return false;
        some = true;
    }
    return some;
}

void DemoWalk::askPage(const Step& step, double deadline) {
    if (ended_) return;
    const auto pages = shownWebViews();
    const std::shared_ptr<web::WebView> page = pages.empty() ? nullptr : pages.front();
    const auto retry = [this, step, deadline](const std::string& why) {
        if (base::Dispatch::dispatcher()->monotonicNow() >= deadline) {
            fail(step, why);
            return;
        }
        base::Dispatch::main().after(0.1, [this, step, deadline] { askPage(step, deadline); });
    };
    if (!page) {
        retry("no web page is shown");
        return;
    }
    // The argument goes into the script as a JSON string literal, so it stays a text.
    const std::string argument = base::Json::writeCompact(base::Value(step.argument));
    const bool click = step.verb == "page";
    const std::string script =
        click ? "(function () { var element = document.getElementById(" + argument +
                    "); if (!element) return false; element.click(); return true; })()"
              : "(function () { return !!document.body && document.body.innerText.indexOf(" + argument +
                    ") >= 0; })()";
    page->evaluateJavaScript(script, [this, retry, step, click](base::Value answer, std::optional<web::WebError>) {
        if (!answer.is_boolean() || !answer.get<bool>()) {
            retry(click ? "the page has no element \"" + step.argument + "\""
                        : "the page does not show \"" + step.argument + "\"");
            return;
        }
        markActed(step);
        runNext();
    });
}

bool DemoWalk::tapNativeText(const std::string& text) {
    refused_.clear();
    const auto windows = ui::Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto view = viewReading(*it, text);
        if (!view) continue;
        ui::Window* window = view->window();
        const ui::Point inWindow = shownRect(*view).center();
        const ui::Rect frame = window->frame();
        const ui::Point onScreen{inWindow.x + frame.x() - window->bounds().x(), inWindow.y + frame.y() - window->bounds().y()};
        // The touch goes where a click there would go: not to a view in front, and
        // to what acts on touches for the target, enabled (a card that takes no
        // touch yet lets it through to its overlay, which may close on it).
        const auto hit = InputRouter::viewAt(onScreen);
        if (hit && liesInFront(*hit, *view)) {
            refused_ = describe(*hit) + " in front of \"" + text + "\" takes the touch";
            return false;
        }
        if (const ui::View* receiver = receiverOf(*view)) {
            if (!hit || (hit.get() != receiver && !hit->isDescendantOf(receiver))) {
                refused_ = "the touch at \"" + text + "\" goes to " + (hit ? describe(*hit) : "nothing") +
                           ", not to " + describe(*receiver);
                return false;
            }
            if (const auto* control = dynamic_cast<const ui::Control*>(receiver); control && !control->isEnabled()) {
                refused_ = describe(*receiver) + " stays disabled";
                return false;
            }
        }
        ui::Window::routeTouch(ui::TouchPhase::Began, onScreen);
        ui::Window::routeTouch(ui::TouchPhase::Ended, onScreen);
        return true;
    }
    return false;
}

bool DemoWalk::seesNativeText(const std::string& text) const {
    for (const auto& window : ui::Window::windows()) {
        if (viewReading(window, text)) return true;
    }
    return false;
}

bool DemoWalk::holdsNative(const std::string& name) const {
    const auto windows = ui::Window::windows();
    return std::any_of(windows.begin(), windows.end(), [&name](const auto& window) { return holdsView(*window, name); });
}

bool DemoWalk::scrollToNativeText(const std::string& text) {
    const auto windows = ui::Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto view = viewReading(*it, text, false);
        if (!view) continue;
        for (ui::View* ancestor = view->superviewPointer(); ancestor; ancestor = ancestor->superviewPointer()) {
            auto* scroll = dynamic_cast<ui::ScrollView*>(ancestor);
            if (!scroll) continue;
            const ui::Rect target = view->convertRectToView(view->bounds(), scroll);
            const ui::Rect visible = scroll->bounds();
            scroll->setContentOffset({offsetShowing(visible.x(), visible.width(), target.minX(), target.maxX()),
                                      offsetShowing(visible.y(), visible.height(), target.minY(), target.maxY())});
            return true;
        }
        return false;
    }
    return false;
}

bool DemoWalk::typeText(const std::string& text) {
    auto* input = dynamic_cast<ui::KeyInput*>(ui::View::currentFirstResponder().get());
    if (!input) return false;
    base::forEachCodePoint(text, [input](char32_t c) {
        std::string character;
        base::appendUtf8(character, c);
        input->insertText(character);
    });
    return true;
}

void DemoWalk::fail(const Step& step, const std::string& why) {
    // A screenshot fails on what it found, the other steps on a target that did not
    // show in their time.
    if (step.verb == "screenshot") {
        end(step, why);
        return;
    }
    const double seconds = step.verb == "page-loaded" ? std::strtod(step.argument.c_str(), nullptr) : timeout_;
    end(step, why + base::format(" within %@ s", base::Value(seconds)));
}

void DemoWalk::markActed(const Step& step) {
    if (!acted_.empty() && acted_.back().first.line == step.line) {
        acted_.back().second = base::Dispatch::dispatcher()->monotonicNow();
    }
}

void DemoWalk::failBetweenSteps(const std::string& found, double seenAt) {
    if (ended_ || steps_.empty()) return;
    // The walk may have gone on while the watch made sure of what it saw.
    const auto before = std::find_if(acted_.rbegin(), acted_.rend(), [seenAt](const auto& acted) {
        return acted.second <= seenAt;
    });
    if (before == acted_.rend()) {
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
    ended_ = true;
    underWay_ = false;
    ui::Application::shared().terminate(1);
}

std::string DemoWalk::screenshotFolder() const {
    for (const Step& step : steps_) {
        if (step.verb != "screenshot") continue;
        const std::string folder = std::filesystem::path(step.argument).parent_path().string();
        return folder.empty() ? "." : folder;
    }
    return ".";
}

}  // namespace host
