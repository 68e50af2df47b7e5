#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace ui {
class View;
}
class VZFloatTipView;

// How the props pages show a floating item tip, the same way everywhere: find the
// host (an ancestor of the tapped view, or in portrait the screen container on the
// main window), take off any tip already on it, place the new tip beside the tapped
// item or over the container, kept inside the design screen, and take it off 3 s
// later. Main queue only.
class PropsTipPresenter {
public:
    static constexpr double kShowSeconds = 3;

    // Beside the item, on landscape pages and pages that do not test the
    // orientation: s(55) right of the item's left edge, its bottom at most at s(367);
    // scale is the page's own design scale.
    static ui::Point besideOrigin(ui::Rect tapped, ui::Size tip, double scale);
    // Over a portrait container: inside the 375 x 667 portrait design screen, then
    // moved d design points up and left.
    static ui::Point overContainerOrigin(ui::Rect tapped, ui::Size tip, double d);

    // The view levels above view (0: the view itself); nullptr when the tree is
    // shallower.
    static std::shared_ptr<ui::View> ancestor(const std::shared_ptr<ui::View>& view, int levels);
    // The page (the PropsPageCell) that holds view, the view that encloses the whole
    // page; nullptr outside a page.
    static std::shared_ptr<ui::View> enclosingPage(const std::shared_ptr<ui::View>& view);
    // The last open portrait container of the screen type ("1" gift-pack, "2" mall,
    // "3" discount) among the main window's subviews and then its root view's, a
    // match in the latter winning; nullptr when none is open.
    static std::shared_ptr<ui::View> portraitContainer(const std::string& type);

    // Shows tip (already bound, so sized) on host next to tapped: beside, or over
    // the container when d is given. Nothing without a host.
    static void showBeside(const std::shared_ptr<ui::View>& host, const ui::View& tapped,
                           const std::shared_ptr<VZFloatTipView>& tip, double scale);
    static void showOverContainer(const std::shared_ptr<ui::View>& host, const ui::View& tapped,
                                  const std::shared_ptr<VZFloatTipView>& tip, double d);

private:
    // Takes the host's tips off, adds tip at origin and takes it off later.
    static void place(const std::shared_ptr<ui::View>& host, const std::shared_ptr<VZFloatTipView>& tip,
                      ui::Point origin);
};
