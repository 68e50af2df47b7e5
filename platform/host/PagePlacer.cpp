#include "platform/host/PagePlacer.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <typeinfo>

#include "platform/host/InputRouter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/web/WebKitEngine.h"
#include "platform/web/WebView.h"

namespace host {
namespace {

// The native page of a web view; none for other views and for a web view that has
// not made its engine yet (it has never loaded anything).
web::WebKitEngine* engineOf(ui::View* view) {
    auto* webView = dynamic_cast<web::WebView*>(view);
    return webView ? dynamic_cast<web::WebKitEngine*>(webView->madeEngine()) : nullptr;
}

bool isShown(const ui::View& view) { return !view.isHidden() && view.alpha() >= 0.01; }

// Whether a native view paints anything: a background, border or shadow, or content
// of its own, which every kind of view but the plain container and the window may
// draw.
bool paintsSomething(const ui::View& view) {
    const ui::Layer& layer = view.layer();
    if (!view.backgroundColor().isClear() || layer.borderWidth > 0 || layer.shadowOpacity > 0) return true;
    return typeid(view) != typeid(ui::View) && !dynamic_cast<const ui::Window*>(&view);
}

}  // namespace

// What one update gathers while it walks the windows back to front.
struct PagePlacer::Walk {
    std::vector<std::weak_ptr<ui::View>> seen;  // web views
    std::vector<ui::Rect> painting;             // native views that paint something
    std::vector<ui::Rect> underPages;
    ui::Point windowOrigin;  // where the window being walked puts its coordinates' origin
    ui::Rect screen = ui::Screen::bounds();
};

void PagePlacer::update() {
    Walk walk;
    for (const auto& window : ui::Window::windows()) {
        window->layoutIfNeeded();
        if (!isShown(*window)) continue;
        const ui::Rect frame = window->frame();
        const ui::Rect bounds = window->bounds();
        walk.windowOrigin = {frame.x() - bounds.x(), frame.y() - bounds.y()};
        place(*window, ui::AffineTransform::translation(walk.windowOrigin.x, walk.windowOrigin.y), walk);
    }
    // Pages whose views left the visible windows (or are hidden inside them) go away.
    for (const auto& weak : placed_) {
        auto view = weak.lock();
        if (!view) continue;
        const bool stillSeen =
            std::any_of(walk.seen.begin(), walk.seen.end(), [&](const auto& s) { return s.lock() == view; });
        if (stillSeen) continue;
        if (auto* engine = engineOf(view.get())) engine->setScreenFrame(0, 0, 0, 0, false);
    }
    restack(walk.seen);
    placed_ = std::move(walk.seen);
    underPages_ = std::move(walk.underPages);
}

void PagePlacer::restack(const std::vector<std::weak_ptr<ui::View>>& seen) {
    std::vector<GtkWidget*> wanted;  // back to front
    for (const auto& weak : seen) {
        auto view = weak.lock();
        if (auto* engine = view ? engineOf(view.get()) : nullptr) wanted.push_back(engine->widget());
    }
    std::vector<GtkWidget*> current;
    GList* children = gtk_container_get_children(GTK_CONTAINER(container_));
    for (GList* child = children; child; child = child->next) {
        auto* widget = GTK_WIDGET(child->data);
        if (std::find(wanted.begin(), wanted.end(), widget) != wanted.end()) current.push_back(widget);
    }
    g_list_free(children);
    if (current == wanted) return;
    // A fixed container draws its children in the order they were put, the last on
    // top: put the pages again, back to front. The page and its process stay.
    for (GtkWidget* widget : wanted) {
        int x = 0, y = 0;
        gtk_container_child_get(GTK_CONTAINER(container_), widget, "x", &x, "y", &y, nullptr);
        g_object_ref(widget);
        gtk_container_remove(GTK_CONTAINER(container_), widget);
        gtk_fixed_put(container_, widget, x, y);
        g_object_unref(widget);
    }
}

void PagePlacer::place(ui::View& view, const ui::AffineTransform& toScreen, Walk& walk) {
    if (!isShown(view)) return;
    if (auto* engine = engineOf(&view)) {
        // The page goes exactly where the view is, step by step up the tree.
        const ui::Rect r =
            view.convertRectToView(view.bounds(), nullptr).offsetBy(walk.windowOrigin.x, walk.windowOrigin.y);
        GtkWidget* widget = engine->widget();
        if (!gtk_widget_get_parent(widget)) {
            gtk_fixed_put(container_, widget, static_cast<int>(r.x()), static_cast<int>(r.y()));
        }
        engine->setScreenFrame(r.x(), r.y(), r.width(), r.height(), true);
        walk.seen.push_back(view.weak_from_this());
        if (engine->hasTransparentBackground()) {
            for (const ui::Rect& behind : walk.painting) {
                if (const ui::Rect under = behind.intersection(r); !under.isEmpty()) walk.underPages.push_back(under);
            }
        }
    } else if (paintsSomething(view)) {
        // Only what lies on the screen can be under a shown page.
        if (const ui::Rect r = toScreen.apply(view.bounds()); r.intersects(walk.screen)) {
            walk.painting.push_back(r);
        }
    }
    for (const auto& sub : view.subviews()) place(*sub, sub->transformToSuperview().concat(toScreen), walk);
}

web::WebKitEngine* PagePlacer::pageAt(ui::Point screenPoint) const {
    const auto hit = InputRouter::viewAt(screenPoint);
    web::WebKitEngine* engine = hit ? engineOf(hit.get()) : nullptr;
    return engine && engine->drawsInNativeWidget() ? engine : nullptr;
}

std::vector<web::WebKitEngine*> PagePlacer::shownPages() const {
    std::vector<web::WebKitEngine*> out;
    for (const auto& weak : placed_) {
        auto view = weak.lock();
        if (auto* engine = view ? engineOf(view.get()) : nullptr; engine && engine->drawsInNativeWidget()) {
            out.push_back(engine);
        }
    }
    return out;
}

bool PagePlacer::takesKeys(GtkWidget* widget) const {
    // The page widget that holds widget (a direct child of the container), if any.
    GtkWidget* page = widget;
    while (page && gtk_widget_get_parent(page) != GTK_WIDGET(container_)) page = gtk_widget_get_parent(page);
    if (!page) return true;
    for (const auto& weak : placed_) {
        auto view = weak.lock();
        web::WebKitEngine* engine = view ? engineOf(view.get()) : nullptr;
        if (!engine || engine->widget() != page || !view->window()) continue;
        const ui::Window& window = *view->window();
        const ui::Rect inWindow = view->convertRectToView(view->bounds(), nullptr);
        const ui::Rect r = inWindow.offsetBy(window.frame().x() - window.bounds().x(), window.frame().y() - window.bounds().y());
        // A grid of points over the page: one of them reaching it is enough.
        constexpr int kSteps = 8;
        for (int i = 0; i < kSteps; ++i) {
            for (int j = 0; j < kSteps; ++j) {
                const ui::Point point{r.x() + r.width() * (i + 0.5) / kSteps, r.y() + r.height() * (j + 0.5) / kSteps};
                if (pageAt(point) == engine) return true;
            }
        }
        return false;
    }
    return false;  // a page that is not shown
}

}  // namespace host
