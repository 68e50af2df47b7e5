/*
 * Keeps one process-wide list of visible windows and uses it for showing, key status and touch
 * routing. setHidden() moves a window in and out of the list and, like setRootViewController(),
 * drives the root controller's appearance callbacks, the did-callbacks following at once. A
 * beginning touch is offered from the front window backwards, and the window that takes it gets
 * the rest. Windows must be held by a std::shared_ptr before they are shown, hidden or made key.
 */
#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace ui {
namespace {

struct WindowList {
    // The list owns the visible windows; key and tracking are weak, so neither keeps a hidden
    // window alive.
    std::vector<std::shared_ptr<Window>> visible;
    std::weak_ptr<Window> key;
    std::weak_ptr<Window> tracking;  // the window of the finger that is down
    unsigned long nextOrder = 0;
};

WindowList& list() {
    static WindowList l;
    return l;
}

void sortByLevel(std::vector<std::shared_ptr<Window>>& windows) {
    // Stable, so windows of equal level keep the order in which they were shown. With levels 0 and
    // 1000 listed, a new window of level 0 is appended and sorted in between them.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
}

}  // namespace

Window::Window(Rect frame) : View(frame) {}

Window::Window() : Window(Screen::bounds()) {}

Window::~Window() = default;

void Window::setWindowLevel(double level) {
    level_ = level;
    sortByLevel(list().visible);
    markCoveredArea();
}

void Window::setHidden(bool hidden) {
    View::setHidden(hidden);
    auto& l = list();
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    // Must be read before the erase. Showing a window that is already visible only moves it to the
    // front of its level, without new appearance callbacks.
    const bool wasVisible = isVisible();
    std::erase(l.visible, self);
    if (hidden) {
        if (l.key.lock() == self) l.key.reset();
        if (wasVisible && rootViewController_) {
            rootViewController_->beginAppearance(false, false);
            rootViewController_->endAppearance(false, false);
        }
        return;
    }
    order_ = l.nextOrder++;
    l.visible.push_back(self);
    sortByLevel(l.visible);
    markCoveredArea();
    if (!wasVisible) showRootView();
}

bool Window::isVisible() const {
    const auto& visible = list().visible;
    return std::any_of(visible.begin(), visible.end(), [this](const auto& w) { return w.get() == this; });
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow() { list().key = std::static_pointer_cast<Window>(shared_from_this()); }

void Window::resignKeyWindow() {
    if (isKeyWindow()) list().key.reset();
}

bool Window::isKeyWindow() const { return list().key.lock().get() == this; }

EdgeInsets Window::windowSafeAreaInsets() const {
    const EdgeInsets s = Screen::safeAreaInsets();
    const Rect screen = Screen::bounds();
    const Rect f = frame();
    // On a screen 800 high with insets of 44 at the top and 34 at the bottom, a window from y 20
    // to 800 gets 44 - 20 = 24 and 800 - 766 = 34. One starting at y 100 gets 0 at the top.
    return {std::max(0.0, s.top - f.minY()), std::max(0.0, s.left - f.minX()),
            std::max(0.0, f.maxY() - (screen.height() - s.bottom)), std::max(0.0, f.maxX() - (screen.width() - s.right))};
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (rootViewController_ == controller) return;
    auto old = std::move(rootViewController_);
    rootViewController_ = std::move(controller);
    const bool visible = isVisible();
    // isViewLoaded() is asked first, so that replacing a root does not load the old one's view. A
    // root whose view was taken out by a full-screen presentation is skipped.
    if (old && old->isViewLoaded() && old->view()->superview().get() == this) {
        if (visible) old->beginAppearance(false, false);
        old->view()->removeFromSuperview();
        if (visible) old->endAppearance(false, false);
    }
    if (visible) showRootView();
}

void Window::showRootView() {
    if (!rootViewController_) return;
    auto view = rootViewController_->view();
    // While the root presents something full screen its view stays off screen.
    auto presented = rootViewController_->presentedViewController();
    if (presented && presented->modalPresentationStyle() == ModalPresentationStyle::FullScreen) return;
    rootViewController_->beginAppearance(true, false);
    // A window that was hidden and is shown again still contains the view, so only the callbacks
    // run.
    if (view->superview().get() != this) {
        view->setFrame(bounds());
        insertSubviewAt(view, 0);
    }
    rootViewController_->endAppearance(true, false);
}

void Window::layoutSubviews() {
    if (rootViewController_ && rootViewController_->isViewLoaded()) rootViewController_->view()->setFrame(bounds());
}

std::vector<std::shared_ptr<Window>> Window::windows() { return list().visible; }

std::shared_ptr<Window> Window::keyWindow() { return list().key.lock(); }

Point Window::fromScreen(Point screenPoint) const {
    const Rect f = frame();
    return {screenPoint.x - f.minX() + bounds().origin.x, screenPoint.y - f.minY() + bounds().origin.y};
}

bool Window::sendTouch(TouchPhase phase, Point windowPoint) { return router_.route(*this, phase, windowPoint); }

bool Window::routeTouch(TouchPhase phase, Point screenPoint) {
    auto& l = list();
    if (phase == TouchPhase::Began) {
        l.tracking.reset();
        // A copy, because a touch handler may show or hide windows while the loop runs.
        const auto windows = l.visible;
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            const auto& w = *it;
            if (w->sendTouch(phase, w->fromScreen(screenPoint))) {
                l.tracking = w;
                return true;
            }
        }
        return false;
    }
    // Later phases go to the window that took the start, even when the finger has left its frame.
    // If none took it or that window is gone, the result is false.
    auto w = l.tracking.lock();
    if (!w) return false;
    const bool taken = w->sendTouch(phase, w->fromScreen(screenPoint));
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) l.tracking.reset();
    return taken;
}

void Window::resetAll() {
    auto& l = list();
    // The windows leave the screen: what they covered repaints.
    for (const auto& window : l.visible) window->markCoveredArea();
    // No appearance callbacks run here; the root controllers keep their state.
    l.visible.clear();
    l.key.reset();
    l.tracking.reset();
}

}  // namespace ui
