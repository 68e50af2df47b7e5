#include "tests/support/UiTest.h"

#include "platform/base/Device.h"
#include "platform/base/Text.h"
#include "platform/gfx/Painter.h"
#include "platform/ui/Screen.h"

namespace testsupport {
namespace {

template <typename Pred>
std::shared_ptr<ui::View> findEverywhere(const std::shared_ptr<ui::View>& root, Pred pred) {
    if (root) return findView<ui::View>(root, pred);
    const auto windows = ui::Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (auto hit = findView<ui::View>(*it, pred)) return hit;
    }
    return nullptr;
}

ui::Point screenPointOf(const ui::View& view) {
    const ui::Point inRoot = view.convertPointToView(view.bounds().center(), nullptr);
    ui::Window* window = view.window();
    if (!window) return inRoot;
    const ui::Rect f = window->frame();
    return {inRoot.x + f.minX() - window->bounds().x(), inRoot.y + f.minY() - window->bounds().y()};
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
    std::shared_ptr<ui::View> taken;
    const auto windows = ui::Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend() && !taken; ++it) {
        const auto& w = *it;
        taken = w->hitTest(w->fromScreen(screenPoint));
    }
    ui::Window::routeTouch(ui::TouchPhase::Began, screenPoint);
    ui::Window::routeTouch(ui::TouchPhase::Ended, screenPoint);
    return taken;
}

std::shared_ptr<ui::View> tapText(const ui::TextView& view, const std::string& mark) {
    const std::string& text = view.text();
    const ui::TextRange range{base::utf16IndexOfUtf8Offset(text, text.find(mark)) + 1, 1};
    const ui::Rect rect = view.firstRectForRange(range);
    return tapAt(view.convertPointToView(rect.center(), nullptr));
}

std::shared_ptr<ui::View> tap(const std::shared_ptr<ui::View>& view) {
    if (!view) return nullptr;
    if (auto* w = view->window()) w->layoutIfNeeded();
    return tapAt(screenPointOf(*view));
}

void pan(ui::Point from, ui::Point to, int steps) {
    ui::Window::routeTouch(ui::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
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

void UiTest::SetUp() {
    PlatformTest::SetUp();
    base::Device::reset();
    ui::Screen::setSafeAreaInsets({});
    ui::Window::resetAll();
}

void UiTest::TearDown() {
    ui::Window::resetAll();
    PlatformTest::TearDown();
}

std::shared_ptr<ui::Window> UiTest::makeKeyWindow() {
    auto window = std::make_shared<ui::Window>();
    window->setBackgroundColor(ui::Color::white());
    window->makeKeyAndVisible();
    return window;
}

}  // namespace testsupport
