/*
 * Drives the UI as a user would, for tests that run without a real screen or finger. Views are
 * looked up in the window list, a point in them is converted to screen coordinates, and touch
 * phases are sent from there through the windows' own routing, while typed text goes to whichever
 * view is first responder. The drawing helpers turn windows or a single view into PNG files or raw
 * bytes. The window list is shared by the whole process, so the fixture empties it before and
 * after each test.
 */
#include "tests/support/UiTest.h"

#include <cmath>
#include <vector>

#include "platform/base/Device.h"
#include "platform/base/Text.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace testsupport {
namespace {

// How far beyond a view's right edge touchUpOutside lifts the finger: plainly outside.
constexpr double kLiftedOutside = 50;

// A given root limits the search to its tree. Without one the window list is walked from its end,
// where the frontmost window is, and the first match wins, so a duplicate further back is not
// reported.
template <typename Pred>
std::shared_ptr<ui::View> findEverywhere(const std::shared_ptr<ui::View>& root, Pred pred) {
    if (root) return findView<ui::View>(root, pred);
    const auto windows = ui::Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto hit = findView<ui::View>(*it, pred)) return hit;
    }
    return nullptr;
}

// A point in view's coordinates, in screen coordinates.
ui::Point screenPointOf(const ui::View& view, ui::Point point) {
    const ui::Point inRoot = view.convertPointToView(point, nullptr);
    ui::Window* window = view.window();
    // A view outside any window has no place on screen; its root's coordinates are returned as
    // they are.
    if (!window) return inRoot;
    const ui::Rect f = window->frame();
    // Takes off the window's bounds origin and adds its frame origin: with the frame at (100, 50)
    // and bounds starting at (0, 10), root point (20, 30) becomes (120, 70).
    return {inRoot.x + f.minX() - window->bounds().x(), inRoot.y + f.minY() - window->bounds().y()};
}

// Where a finger touches view: its centre on screen, after the layout the host runs
// before it paints.
ui::Point touchPointOf(const ui::View& view) {
    // Without this, a view added or resized since the last layout would be touched where its old
    // frame was.
    if (auto* w = view.window()) w->layoutIfNeeded();
    return screenPointOf(view, view.bounds().center());
}

// Puts a finger down at screenPoint; returns the view of the frontmost window that
// took it.
std::shared_ptr<ui::View> fingerDown(ui::Point screenPoint) {
    std::shared_ptr<ui::View> taken;
    const auto windows = ui::Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend() && !taken; ++it) {
        const auto& w = *it;
        taken = w->hitTest(w->fromScreen(screenPoint));
    }
    // Sent only after the hit test, because handling the touch may change the windows; the result
    // names the view that was under the finger beforehand.
    ui::Window::routeTouch(ui::TouchPhase::Began, screenPoint);
    return taken;
}

}  // namespace

std::shared_ptr<ui::View> findByText(const std::string& text, const std::shared_ptr<ui::View>& root) {
    return findEverywhere(root, [&](const ui::View& v) { return v.accessibilityLabel() == text; });
}

std::shared_ptr<ui::View> findByAccessibilityId(const std::string& id, const std::shared_ptr<ui::View>& root) {
    return findEverywhere(root, [&](const ui::View& v) { return v.accessibilityIdentifier() == id; });
}

std::shared_ptr<ui::View> findByTag(int tag, const std::shared_ptr<ui::View>& root) {
    return findEverywhere(root, [&](const ui::View& v) { return v.tag() == tag; });
}

std::shared_ptr<ui::View> tapAt(ui::Point screenPoint) {
    auto taken = fingerDown(screenPoint);
    ui::Window::routeTouch(ui::TouchPhase::Ended, screenPoint);
    return taken;
}

std::shared_ptr<ui::View> tapText(const ui::TextView& view, const std::string& mark) {
    const std::string& text = view.text();
    // The text is UTF-8 but ranges count UTF-16 units. In "é link" the mark "link" starts at byte
    // 3, which is index 2; adding 1 picks the "i".
    const ui::TextRange range{base::utf16IndexOfUtf8Offset(text, text.find(mark)) + 1, 1};
    const ui::Rect rect = view.firstRectForRange(range);
    return tapAt(screenPointOf(view, rect.center()));
}

std::shared_ptr<ui::View> tap(const std::shared_ptr<ui::View>& view) {
    if (!view) return nullptr;
    return tapAt(touchPointOf(*view));
}

std::shared_ptr<ui::View> touchDown(const std::shared_ptr<ui::View>& view) {
    if (!view) return nullptr;
    return fingerDown(touchPointOf(*view));
}

void touchUpInside(const std::shared_ptr<ui::View>& view) {
    if (!view) return;
    // The centre is worked out afresh, so if the view moved after the finger went down, the finger
    // is lifted at its new place.
    ui::Window::routeTouch(ui::TouchPhase::Ended, touchPointOf(*view));
}

void touchUpOutside(const std::shared_ptr<ui::View>& view) {
    if (!view) return;
    const ui::Rect b = view->bounds();
    const ui::Point outside = screenPointOf(*view, {b.maxX() + kLiftedOutside, b.midY()});
    // The move comes before the lift so that the touched view sees the finger leave. For bounds
    // 100 wide starting at 0, it leaves to x = 150.
    ui::Window::routeTouch(ui::TouchPhase::Moved, outside);
    ui::Window::routeTouch(ui::TouchPhase::Ended, outside);
}

bool typeText(const std::string& text) {
    bool typed = true;
    base::forEachCodePoint(text, [&](char32_t c) {
        // The walk over the text still visits the remaining characters after a failure; they are
        // skipped here. Empty text counts as typed.
        if (!typed) return;
        // Asked again for every key: a Return may end editing or move it elsewhere.
        const auto responder = ui::View::currentFirstResponder();
        auto* input = dynamic_cast<ui::KeyInput*>(responder.get());
        if (!input) {
            typed = false;
            return;
        }
        std::string key;
        base::appendUtf8(key, c);
        input->insertText(key);
    });
    return typed;
}

std::shared_ptr<ui::View> selectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Scrolls without animation, so the cell is in place for the tap without moving the clock on.
    table.scrollToRowAtIndexPath(indexPath, ui::TableView::ScrollPosition::None, false);
    return tap(table.cellForRowAtIndexPath(indexPath));
}

std::shared_ptr<ui::ViewController> presentedController(const ui::Window& window) {
    const auto root = window.rootViewController();
    std::shared_ptr<ui::ViewController> top;
    // Follows the chain to its last controller; top stays null when the root is missing or
    // presents nothing.
    for (auto c = root ? root->presentedViewController() : nullptr; c; c = c->presentedViewController()) top = c;
    return top;
}

void pan(ui::Point from, ui::Point to, int steps) {
    ui::Window::routeTouch(ui::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to 1, so the last move lands on the end point: 0 to 100 in 5 steps
        // moves to 20, 40, 60, 80 and 100.
        const double t = double(i) / steps;
        ui::Window::routeTouch(ui::TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    ui::Window::routeTouch(ui::TouchPhase::Ended, to);
}

std::filesystem::path screenshotDir() { return GAMEHOST_SCREENSHOT_DIR; }

std::filesystem::path screenshot(const std::string& name) {
    const auto path = screenshotDir() / (name + ".png");
    gfx::Painter::writeScreenPng(path, ui::Screen::scale());
    return path;
}

std::filesystem::path screenshotOf(ui::View& view, const std::string& name) {
    const auto path = screenshotDir() / (name + ".png");
    gfx::Painter::writePng(view, path, ui::Screen::scale());
    return path;
}

std::vector<unsigned char> pixelsOf(ui::View& view) {
    cairo_surface_t* surface = gfx::Painter::render(view, 2, true);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Copies stride times height bytes, so any padding at the row ends is included. The copy must
    // precede the destroy, which frees the surface's pixels.
    std::vector<unsigned char> out(data, data + cairo_image_surface_get_stride(surface) *
                                                    cairo_image_surface_get_height(surface));
    cairo_surface_destroy(surface);
    return out;
}

void turnWithoutEnd(ui::View& view, double duration) {
    ui::LayerAnimation turn;
    turn.keyPath = "transform.rotation.z";
    turn.toValue = M_PI;
    turn.duration = duration;
    turn.repeatCount = ui::LayerAnimation::kRepeatForever;
    view.layer().addAnimation(std::move(turn), "turn");
}

void UiTest::SetUp() {
    // The platform fixture goes first, so the resets below run with the test's own dispatcher,
    // folders and settings in place.
    PlatformTest::SetUp();
    base::Device::reset();
    ui::Screen::setSafeAreaInsets({});
    ui::Window::resetAll();
}

void closeAllWindows() {
    // A screen that keeps its own window alive (the window's root controller holds
    // it back) lets go of it when the screen closes; a test may end with such a
    // screen still open, so the windows let go of their controllers here, after
    // they have left the list and without appearance callbacks.
    const std::vector<std::shared_ptr<ui::Window>> open = ui::Window::windows();
    // The copy taken above keeps the windows alive past this call, so their controllers can still
    // be released one by one.
    ui::Window::resetAll();
    for (const auto& window : open) window->setRootViewController(nullptr);
}

void UiTest::TearDown() {
    // Windows close before the base class drains the clock, so blocks posted while they close
    // still run within the test.
    closeAllWindows();
    PlatformTest::TearDown();
}

std::shared_ptr<ui::Window> UiTest::makeKeyWindow() {
    auto window = std::make_shared<ui::Window>();
    window->setBackgroundColor(ui::Color::white());
    window->makeKeyAndVisible();
    return window;
}

}  // namespace testsupport
