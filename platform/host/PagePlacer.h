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

// Keeps each web view's page widget where its web::WebView is: walks the visible
// windows, puts every web view's widget into the container (the host window's base
// layer) at the view's frame on screen, shows it when the view and all its
// ancestors are shown (not hidden, alpha of at least 0.01), stacks the widgets in
// the order of the views (back to front through the windows and their subviews),
// and hides the widgets of web views that left the visible windows. Main thread.
class PagePlacer {
public:
    explicit PagePlacer(GtkFixed* container) : container_(container) {}

    // Places the pages after laying out the windows.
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
    // Where, as of the last update, a native view that paints something lies under
    // a shown page with a transparent background (painted before it), in screen
    // points: the only places where the layer under the pages shows.
    const std::vector<ui::Rect>& areasUnderPages() const { return underPages_; }

private:
    struct Walk;
    // toScreen maps view's bounds coordinates to the screen.
    void place(ui::View& view, const ui::AffineTransform& toScreen, Walk& walk);
    void restack(const std::vector<std::weak_ptr<ui::View>>& seen);

    GtkFixed* container_;
    std::vector<std::weak_ptr<ui::View>> placed_;  // the web views of the last update, back to front
    std::vector<ui::Rect> underPages_;
};

}  // namespace host
