/*
 * Lays out an item button from fixed parts and parts that depend on the item. The constructor
 * places background, icon and masking for the orientation at that moment; each bind then replaces
 * only the frames of name and count, using the text sizes that showItem returns.
 */
#include "props/screens/VZJHPropsButton.h"

#include <algorithm>

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

using ui::DesignScale;

}  // namespace

VZJHPropsButton::VZJHPropsButton(ui::Rect frame)
    : PropsItemButton({ui::Color::white(0.3), true}) {
    setFrame(frame);
    drawIt();
}

void VZJHPropsButton::drawIt() {
    const auto s = [](ui::Rect r) { return DesignScale::ofStatusBar(r); };
    const ui::Font font = ui::Font::namedOrSystem("FZCuYuan-M03S", DesignScale::ofStatusBar(8));
    iconBg()->setImage(ui::Image::named("VADUVIVO.bundle/gifts/time_ptopsbg"));
    iconBg()->setFrame(s({8, 0, 40, 40}));
    addSubview(iconBg());
    icon()->setFrame(s({4, 4, 32, 32}));
    iconBg()->addSubview(icon());
    num()->setFrame(s({0, 28, 37, 10}));
    num()->setFont(font);
    iconBg()->addSubview(num());
    name()->setFrame(s({0, 40, 50, 10}));
    name()->setFont(font);
    addSubview(name());
    // Added after icon and count, so it covers both once the host shows it. The name is a subview
    // of the button itself and stays uncovered.
    maskingIcon()->setFrame(s({0, 0, 40, 40}));
    iconBg()->addSubview(maskingIcon());
    maskingIcon()->setHidden(true);
}

void VZJHPropsButton::setModel(const Items& item) {
    const auto s = [](double v) { return DesignScale::ofStatusBar(v); };
    model_ = item;
    const Measured m = showItem(item, s(DesignScale::statusBarIsLandscape() ? 50 : 56), s(44));
    // The badge is the text plus 6 points, at most as wide as the background. At scale 1 a count
    // 12 wide gives a badge of 18 at x 22, ending at the right edge, 40; a count 34 wide fills the
    // whole width.
    const double badge = std::min(m.count.width + 6, s(40));
    name()->setFrame({0, s(40), s(56), m.name.height + 1});
    num()->setFrame({s(34) - m.count.width, s(28), badge, s(10)});
}

void VZJHPropsButton::bindModel(const Items& item) {
    const auto p = [](double v) { return DesignScale::P(v); };
    model_ = item;
    const Measured m = showItem(item, p(48), 44);
    const double badge = std::min(m.count.width + 6, p(40));
    name()->setFrame({p(2), p(40), p(48), m.name.height + 5});
    num()->setFrame({p(34) - m.count.width, p(28), badge, 10});
}
