#include "platform/host/PagePlacer.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/ui/Window.h"
#include "platform/web/WebKitEngine.h"
#include "platform/web/WebView.h"

namespace host {
namespace {

web::WebKitEngine* engineOf(ui::View* view) {
    auto* webView = dynamic_cast<web::WebView*>(view);
    return webView ? dynamic_cast<web::WebKitEngine*>(&webView->engine()) : nullptr;
}

bool isShown(const ui::View& view) { return !view.isHidden() && view.alpha() >= 0.01; }

}  // namespace

bool PagePlacer::update() {
    std::vector<std::weak_ptr<ui::View>> seen;
    bool animating = false;
    for (const auto& window : ui::Window::windows()) {
        window->layoutIfNeeded();
        if (!isShown(*window)) continue;
        const ui::Rect frame = window->frame();
        const ui::Rect bounds = window->bounds();
        place(*window, {frame.x() - bounds.x(), frame.y() - bounds.y()}, seen, animating);
    }
    // Pages whose views left the visible windows (or are hidden inside them) go away.
    for (const auto& weak : placed_) {
        auto view = weak.lock();
        if (!view) continue;
        const bool stillSeen = std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.lock() == view; });
        if (stillSeen) continue;
        if (auto* engine = engineOf(view.get())) engine->setScreenFrame(0, 0, 0, 0, false);
    }
    restack(seen);
    placed_ = std::move(seen);
    return animating;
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

void PagePlacer::place(ui::View& view, ui::Point windowOrigin, std::vector<std::weak_ptr<ui::View>>& seen,
                       bool& animating) {
    if (!isShown(view)) return;
    if (!view.layer().animations().empty()) animating = true;
    if (auto* engine = engineOf(&view)) {
        const ui::Rect r = view.convertRectToView(view.bounds(), nullptr);
        GtkWidget* widget = engine->widget();
        if (!gtk_widget_get_parent(widget)) {
            gtk_fixed_put(container_, widget, static_cast<int>(windowOrigin.x + r.x()),
                          static_cast<int>(windowOrigin.y + r.y()));
        }
        engine->setScreenFrame(windowOrigin.x + r.x(), windowOrigin.y + r.y(), r.width(), r.height(), true);
        seen.push_back(view.weak_from_this());
    }
    for (const auto& sub : view.subviews()) place(*sub, windowOrigin, seen, animating);
}

web::WebKitEngine* PagePlacer::pageAt(ui::Point screenPoint) const {
    const auto windows = ui::Window::windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const auto& window = *it;
        const ui::Point windowPoint = window->fromScreen(screenPoint);
        auto hit = window->hitTest(window->convertPointFromView(windowPoint, nullptr));
        if (!hit) continue;
        web::WebKitEngine* engine = engineOf(hit.get());
        return engine && engine->drawsInNativeWidget() ? engine : nullptr;
    }
    return nullptr;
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

}  // namespace host
