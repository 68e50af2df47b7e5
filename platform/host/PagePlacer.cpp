#include "platform/host/PagePlacer.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <typeinfo>

#include "platform/host/InputRouter.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/web/WebKitEngine.h"
#include "platform/web/WebView.h"

namespace host {
namespace {

// The native page of a web view; none for other views and for a web view that has
// not made its engine yet (it has never loaded anything).
web::WebKitEngine* engineOf(const ui::View* view) {
    auto* webView = dynamic_cast<const web::WebView*>(view);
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

// The painted areas, within pageArea (screen points), of the native views of view's
// subtree that come before page in painting order, looking only at the subviews
// whose painting reach meets area (view's bounds coordinates); toScreen maps
// view's bounds coordinates to the screen. Returns whether page was reached:
// everything after it is in front of it.
bool addPaintingBefore(const ui::View& view, const ui::View* page, const ui::AffineTransform& toScreen,
                       const ui::Rect& area, const ui::Rect& pageArea, std::vector<ui::Rect>& out) {
    if (&view == page) return true;
    if (!isShown(view)) return false;
    if (!engineOf(&view) && paintsSomething(view)) {
        if (const ui::Rect under = toScreen.apply(view.paintedArea(view.bounds())).intersection(pageArea);
            !under.isEmpty()) {
            out.push_back(under);
        }
    }
    bool reached = false;
    view.forEachSubviewReaching(area, [&](ui::View& sub) {
        const ui::AffineTransform toSuperview = sub.transformToSuperview();
        // A view squashed flat has no inverse to look through: all of it is near.
        const ui::Rect subArea =
            toSuperview.invertible() ? toSuperview.inverted().apply(area) : ui::Rect(-1e9, -1e9, 2e9, 2e9);
        reached = addPaintingBefore(sub, page, toSuperview.concat(toScreen), subArea, pageArea, out);
        return !reached;
    });
    return reached;
}

// Where a window puts its coordinates' origin on the screen.
ui::Point originOf(const ui::Window& window) {
    const ui::Rect frame = window.frame();
    const ui::Rect bounds = window.bounds();
    return {frame.x() - bounds.x(), frame.y() - bounds.y()};
}

}  // namespace

void PagePlacer::update() {
    for (const auto& window : ui::Window::windows()) window->layoutIfNeeded();
    std::vector<Page> pages = shownPagesNow();
    const bool moved = pages != placed_;
    if (moved) place(pages);
    placed_ = std::move(pages);
    if (!moved && !marksMeetTransparentPages()) return;
    underPages_.clear();
    for (const Page& page : placed_) {
        if (page.transparent) addAreasUnder(page, underPages_);
    }
}

std::vector<PagePlacer::Page> PagePlacer::shownPagesNow() {
    // A shown page with the way down to its view: the window's place in the list
    // and the views from the window to the web view.
    struct Found {
        Page page;
        size_t window;
        std::vector<const ui::View*> path;
    };
    const auto windows = ui::Window::windows();
    std::vector<Found> found;
    for (web::WebView* webView : web::WebView::withEngines()) {
        auto* engine = dynamic_cast<web::WebKitEngine*>(webView->madeEngine());
        if (!engine) continue;
        std::vector<const ui::View*> path;
        bool shown = true;
        for (const ui::View* v = webView; v && shown; v = v->superviewPointer()) {
            shown = isShown(*v);
            path.push_back(v);
        }
        if (!shown) continue;
        const auto window = std::find_if(windows.begin(), windows.end(),
                                         [&](const auto& w) { return w.get() == path.back(); });
        if (window == windows.end()) continue;
        std::reverse(path.begin(), path.end());
        const ui::Point origin = originOf(**window);
        Page page{webView->weak_from_this(), engine,
                  webView->convertRectToView(webView->bounds(), nullptr).offsetBy(origin.x, origin.y),
                  engine->hasTransparentBackground()};
        found.push_back({std::move(page), size_t(window - windows.begin()), std::move(path)});
    }
    // Back to front: by window, then where the two ways down part, by the order of
    // the subviews there; a web view inside another comes after it.
    const auto behind = [](const Found& a, const Found& b) {
        if (a.window != b.window) return a.window < b.window;
        size_t depth = 1;
        while (depth < a.path.size() && depth < b.path.size() && a.path[depth] == b.path[depth]) ++depth;
        if (depth == a.path.size() || depth == b.path.size()) return a.path.size() < b.path.size();
        const auto& subviews = a.path[depth - 1]->subviews();
        const auto at = [&](const ui::View* v) {
            return std::find_if(subviews.begin(), subviews.end(), [v](const auto& s) { return s.get() == v; });
        };
        return at(a.path[depth]) < at(b.path[depth]);
    };
    std::sort(found.begin(), found.end(), behind);
    std::vector<Page> pages;
    pages.reserve(found.size());
    for (Found& f : found) pages.push_back(std::move(f.page));
    return pages;
}

void PagePlacer::place(const std::vector<Page>& pages) {
    // Pages whose views left the visible windows (or are hidden inside them) go away.
    for (const Page& old : placed_) {
        auto view = old.view.lock();
        if (!view) continue;
        const bool stillShown = std::any_of(pages.begin(), pages.end(), [&](const Page& p) {
            return !p.view.owner_before(old.view) && !old.view.owner_before(p.view);
        });
        if (!stillShown) old.engine->setScreenFrame(0, 0, 0, 0, false);
    }
    for (const Page& page : pages) {
        // The page goes exactly where the view is.
        const ui::Rect& r = page.frame;
        GtkWidget* widget = page.engine->widget();
        if (!gtk_widget_get_parent(widget)) {
            gtk_fixed_put(container_, widget, static_cast<int>(r.x()), static_cast<int>(r.y()));
        }
        page.engine->setScreenFrame(r.x(), r.y(), r.width(), r.height(), true);
    }
    restack(pages);
}

void PagePlacer::restack(const std::vector<Page>& pages) {
    std::vector<GtkWidget*> wanted;  // back to front
    for (const Page& page : pages) wanted.push_back(page.engine->widget());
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

bool PagePlacer::marksMeetTransparentPages() const {
    for (const Page& page : placed_) {
        if (!page.transparent) continue;
        for (const ui::Rect& area : ui::DirtyRegion::areas()) {
            if (area.intersects(page.frame)) return true;
        }
    }
    return false;
}

void PagePlacer::addAreasUnder(const Page& page, std::vector<ui::Rect>& out) {
    const auto view = page.view.lock();
    // Only what lies on the screen can be under a shown page.
    const ui::Rect pageArea = page.frame.intersection(ui::Screen::bounds());
    if (!view || pageArea.isEmpty()) return;
    for (const auto& window : ui::Window::windows()) {
        if (!isShown(*window)) continue;
        const ui::Point origin = originOf(*window);
        if (addPaintingBefore(*window, view.get(), ui::AffineTransform::translation(origin.x, origin.y),
                              pageArea.offsetBy(-origin.x, -origin.y), pageArea, out)) {
            return;
        }
    }
}

web::WebKitEngine* PagePlacer::pageAt(ui::Point screenPoint) const {
    const auto hit = InputRouter::viewAt(screenPoint);
    web::WebKitEngine* engine = hit ? engineOf(hit.get()) : nullptr;
    return engine && engine->drawsInNativeWidget() ? engine : nullptr;
}

std::vector<web::WebKitEngine*> PagePlacer::shownPages() const {
    std::vector<web::WebKitEngine*> out;
    for (const Page& page : placed_) {
        if (!page.view.expired() && page.engine->drawsInNativeWidget()) out.push_back(page.engine);
    }
    return out;
}

bool PagePlacer::takesKeys(GtkWidget* widget) const {
    // The page widget that holds widget (a direct child of the container), if any.
    GtkWidget* page = widget;
    while (page && gtk_widget_get_parent(page) != GTK_WIDGET(container_)) page = gtk_widget_get_parent(page);
    if (!page) return true;
    for (const Page& placed : placed_) {
        auto view = placed.view.lock();
        web::WebKitEngine* engine = view ? placed.engine : nullptr;
        if (!engine || engine->widget() != page || !view->window()) continue;
        const ui::Point origin = originOf(*view->window());
        const ui::Rect r = view->convertRectToView(view->bounds(), nullptr).offsetBy(origin.x, origin.y);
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
