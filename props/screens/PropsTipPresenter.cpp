/*
 * Finds a host for an item tip, works out an origin in the host's coordinates and shows the tip
 * there for a limited time. The two show methods differ just in their origin rule and both end in
 * place(), which leaves one tip on a host at a time. The tip must have its size beforehand, since
 * the origin depends on it.
 */
#include "props/screens/PropsTipPresenter.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Window.h"
#include "props/core/PropsMainWindow.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsScreenContainer.h"
#include "props/screens/VZFloatTipView.h"

// Only the bottom edge is limited. At scale 1, an item at (100, 340) and a tip 60 high would end
// at 400, so y becomes 307 and the origin is (155, 307).
ui::Point PropsTipPresenter::besideOrigin(ui::Rect tapped, ui::Size tip, double scale) {
    double y = tapped.y();
    if (y + tip.height > 367 * scale) y = 367 * scale - tip.height;
    return {tapped.x() + 55 * scale, y};
}

// The shift by d comes after the limits. If P left lengths unchanged, an item at (300, 640), a 157
// x 60 tip and d = 10 would give (218, 607) after the limits and (208, 597) in the end.
ui::Point PropsTipPresenter::overContainerOrigin(ui::Rect tapped, ui::Size tip, double d) {
    const auto p = [](double v) { return ui::DesignScale::P(v); };
    double x = tapped.x();
    double y = tapped.y();
    if (y + tip.height > p(667)) y = p(667) - tip.height;
    if (x + tip.width > p(375)) x = p(375) - tip.width;
    return {x - p(d), y - p(d)};
}

std::shared_ptr<ui::View> PropsTipPresenter::ancestor(const std::shared_ptr<ui::View>& view, int levels) {
    std::shared_ptr<ui::View> at = view;
    for (int i = 0; i < levels && at; ++i) at = at->superview();
    return at;
}

// The search starts at view itself, so a page passed in is its own answer.
std::shared_ptr<ui::View> PropsTipPresenter::enclosingPage(const std::shared_ptr<ui::View>& view) {
    for (std::shared_ptr<ui::View> at = view; at; at = at->superview()) {
        if (std::dynamic_pointer_cast<PropsPageCell>(at)) return at;
    }
    return nullptr;
}

std::shared_ptr<ui::View> PropsTipPresenter::portraitContainer(const std::string& type) {
    const auto lastIn = [&type](const std::shared_ptr<ui::View>& parent) -> std::shared_ptr<ui::View> {
        std::shared_ptr<ui::View> found;
        if (!parent) return found;
        for (const auto& container : parent->subviewsOfType<PropsScreenContainer>()) {
            if (container->type() == type && !container->isLandscape()) found = container;
        }
        return found;
    };
    auto window = PropsMainWindow::window();
    if (!window) return nullptr;
    // The root view is searched first and the window only when it has no match.
    auto inRoot = lastIn(PropsMainWindow::rootView());
    return inRoot ? inRoot : lastIn(window);
}

void PropsTipPresenter::showBeside(const std::shared_ptr<ui::View>& host, const ui::View& tapped,
                                   const std::shared_ptr<VZFloatTipView>& tip, double scale) {
    if (!host) return;
    place(host, tip, besideOrigin(tapped.convertRectToView(tapped.bounds(), host.get()), tip->size(), scale));
}

void PropsTipPresenter::showOverContainer(const std::shared_ptr<ui::View>& host, const ui::View& tapped,
                                          const std::shared_ptr<VZFloatTipView>& tip, double d) {
    if (!host) return;
    place(host, tip, overContainerOrigin(tapped.convertRectToView(tapped.bounds(), host.get()), tip->size(), d));
}

void PropsTipPresenter::place(const std::shared_ptr<ui::View>& host, const std::shared_ptr<VZFloatTipView>& tip,
                              ui::Point origin) {
    for (const auto& old : host->subviewsOfType<VZFloatTipView>()) old->removeFromSuperview();
    tip->setFrame({origin.x, origin.y, tip->width(), tip->height()});
    host->addSubview(tip);
    // The timer holds its own tip, so it cannot take off a newer tip that has replaced this one.
    base::Dispatch::main().after(kShowSeconds, [tip] { tip->removeFromSuperview(); });
}
