/*
 * Lays out an item button with an icon, a count badge and a name, in sizes that follow the
 * status-bar orientation. The constructor sets up the views through drawIt(); setModel() then fits
 * name and badge to the item and picks the background from its state. bindModel() is a second way
 * to lay out, with P-scaled landscape measures whatever the orientation.
 */
#include "props/screens/VZJHFixButton.h"

#include <algorithm>

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

using ui::DesignScale;

}  // namespace

VZJHFixButton::VZJHFixButton(ui::Rect frame) : PropsItemButton({ui::Color::white(0.3), true}) {
    setFrame(frame);
    drawIt();
}

void VZJHFixButton::drawIt() {
    const bool landscape = DesignScale::statusBarIsLandscape();
    const auto s = [](ui::Rect r) { return DesignScale::ofStatusBar(r); };
    addSubview(iconBg());
    // Icon, count and mask sit inside the background, so their frames count from its corner: in
    // portrait the icon's x of 3 lies 5 from the button's edge, as the background starts at 2.
    iconBg()->addSubview(icon());
    iconBg()->addSubview(num());
    iconBg()->addSubview(maskingIcon());
    addSubview(name());
    name()->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", DesignScale::ofStatusBar(8)));
    num()->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", DesignScale::ofStatusBar(landscape ? 8 : 6)));
    if (landscape) {
        iconBg()->setFrame(s({0, 0, 48, 48}));
        icon()->setFrame(s({8, 8, 32, 32}));
        num()->setFrame(s({0, 38, 48, 10}));
        maskingIcon()->setFrame(s({0, 0, 48, 48}));
        name()->setFrame(s({0, 50, 50, 10}));
    } else {
        iconBg()->setFrame(s({2, 0, 36, 36}));
        icon()->setFrame(s({3, 2, 30, 30}));
        num()->setFrame(s({0, 28, 36, 10}));
        maskingIcon()->setFrame(s({0, 0, 36, 36}));
        name()->setFrame(s({0, 36, 36, 10}));
    }
}

void VZJHFixButton::setModel(const StateItems& item) {
    const auto s = [](double v) { return DesignScale::ofStatusBar(v); };
    model_ = item;
    // The mask is hidden first and shown again only for state 4, so a button given a new item does
    // not keep the old mask.
    maskingIcon()->setHidden(true);
    if (DesignScale::statusBarIsLandscape()) {
        const Measured m = showItem(item, s(50), s(44));
        // The badge is the text width plus 6, capped, and grows leftwards from a fixed right edge
        // at 46. At scale 1 a count 20 wide gives a badge of 26 from x = 20; one 60 wide is capped
        // at 44 and starts at 2.
        const double badge = std::min(m.count.width + 6, s(44));
        name()->setFrame({0, s(50), s(50), m.name.height + 1});
        num()->setFrame({s(46) - badge, s(35), badge, s(10)});
    } else {
        const Measured m = showItem(item, s(40), s(44));
        const double badge = std::min(m.count.width + 6, s(40));
        name()->setFrame({0, s(40), s(40), m.name.height + 1});
        num()->setFrame({s(34) - badge, s(26), badge, s(10)});
    }
    switch (item.state) {
        case 1:
        case 2:
            iconBg()->setImage(ui::Image::named(kItemBackground));
            break;
        case 4:
            iconBg()->setImage(ui::Image::named(kItemBackground));
            maskingIcon()->setHidden(false);
            break;
        // Any other state shows the add background and no count.
        default:
            iconBg()->setImage(ui::Image::named(kAddBackground));
            num()->setHidden(true);
            break;
    }
}

// Leaves model_, the background image and the mask's visibility as they were, so item.state has no
// effect here.
void VZJHFixButton::bindModel(const StateItems& item) {
    const auto p = [](double v) { return DesignScale::P(v); };
    const ui::Font font = ui::Font::namedOrSystem("FZCuYuan-M03S", p(8));
    name()->setFont(font);
    num()->setFont(font);
    const std::string count = std::to_string(item.amount);
    num()->setText(count);
    // A missing name is measured as "(null)", so the name's frame still gets the height of a text.
    const Measured m{measure(item.name.value_or("(null)"), font, p(50), nameShownHeight()), measure(count, font, 44)};
    const double badge = std::min(m.count.width + 6, p(44));
    name()->setFrame({0, p(50), p(50), m.name.height + 1});
    num()->setFrame({p(46) - badge, p(35), badge, p(10)});
    iconBg()->setFrame(DesignScale::P({0, 0, 48, 48}));
    maskingIcon()->setFrame(DesignScale::P({0, 0, 48, 48}));
    icon()->setFrame(DesignScale::P({8, 8, 32, 32}));
}
