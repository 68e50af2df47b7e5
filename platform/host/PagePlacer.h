#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

typedef struct _GtkFixed GtkFixed;
typedef struct _GtkWidget GtkWidget;

namespace ui {
class View;
}  // namespace ui

namespace web {
class WebKitEngine;
}  // namespace web

namespace host {

// Keeps each web view's page widget where its web::WebView is: puts every shown web
// view's widget into the container (the host window's base layer) at the view's
// frame on screen, shows it while the view is in a visible window and it and all
// its ancestors are shown (not hidden, alpha of at least 0.01), stacks the widgets
// in the order of the views (back to front through the windows and their
// subviews), and hides the widgets of web views that left the visible windows.
//
// Its cost follows the pages, not the views: it starts from the web views that
// have made their engine (web::WebView::withEngines) and looks only up their
// ancestors; what lies under a page with a transparent background is looked up by
// painting reach (ui::View::forEachSubviewReaching), and only when the pages
// changed or a marked area of the frame (ui::DirtyRegion) meets such a page. Main
// thread.
class PagePlacer {
public:
    explicit PagePlacer(GtkFixed* container) : container_(container) {}

    // Lays out the windows, then places the pages when a page's view, place,
    // visibility or stacking changed, and finds what lies under the transparent
    // ones when that may have changed. Called by the host on every frame that the
    // main queue, an engine or input asked for, before the marked areas are taken.
    void update();
    // The page under a point of the screen: when the frontmost view there is a web
    // view shown in this window; nullptr when a native view is there, or nothing.
    web::WebKitEngine* pageAt(ui::Point screenPoint) const;
    // The pages shown now, back to front.
    std::vector<web::WebKitEngine*> shownPages() const;
    // Whether keys may go to widget: true for a widget that is no page's; for a
    // page's, only while it is shown and some part of it is in reach of a tap. A
    // native view over all of the page (a full-screen notice, a window above the
    // game) keeps the keys from it as it keeps the taps.
    bool takesKeys(GtkWidget* widget) const;
    // Where, as of the last update, a native view paints something under a shown
    // page with a transparent background (painted before it), in screen points: the
    // only places where the layer under the pages shows.
    const std::vector<ui::Rect>& areasUnderPages() const { return underPages_; }

private:
    // A shown page as placed: its view, engine, frame on screen and background.
    struct Page {
        std::weak_ptr<ui::View> view;
        web::WebKitEngine* engine = nullptr;
        ui::Rect frame;
        bool transparent = false;

        bool operator==(const Page& other) const {
            return !view.owner_before(other.view) && !other.view.owner_before(view) && engine == other.engine &&
                   frame == other.frame && transparent == other.transparent;
        }
    };

    // The shown pages as they are now, back to front.
    static std::vector<Page> shownPagesNow();
    void place(const std::vector<Page>& pages);
    void restack(const std::vector<Page>& pages);
    // Whether a marked area meets a shown page with a transparent background.
    bool marksMeetTransparentPages() const;
    // The painted areas of the native views that lie under page, before it.
    static void addAreasUnder(const Page& page, std::vector<ui::Rect>& out);

    GtkFixed* container_;
    std::vector<Page> placed_;  // back to front, as of the last update
    std::vector<ui::Rect> underPages_;
};

}  // namespace host
