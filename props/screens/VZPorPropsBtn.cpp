/*
 * Builds the portrait item button once and refits its labels for each item. drawIt nests the icon
 * and the count in the icon background and puts the name below; setModel has showItem fill and
 * measure the texts, then sizes the name and the badge from the result.
 */
#include "props/screens/VZPorPropsBtn.h"

#include <algorithm>

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

using ui::DesignScale;

}  // namespace

VZPorPropsBtn::VZPorPropsBtn(ui::Rect frame) : PropsItemButton({ui::Color::black(0.3), false}) {
    setFrame(frame);
    drawIt();
}

void VZPorPropsBtn::drawIt() {
    const ui::Font font = ui::Font::namedOrSystem("FZCuYuan-M03S", DesignScale::P(8));
    iconBg()->setImage(ui::Image::named("VADUVIVO.bundle/portrait/bg_propsicon"));
    iconBg()->setFrame(DesignScale::P({3, 0, 46, 46}));
    addSubview(iconBg());
    icon()->setFrame(DesignScale::P({0, 0, 46, 46}));
    iconBg()->addSubview(icon());
    num()->setFrame(DesignScale::P({0, 0, 18, 10}));
    num()->setFont(font);
    iconBg()->addSubview(num());
    name()->setFrame(DesignScale::P({0, 46, 52, 10}));
    name()->setFont(font);
    addSubview(name());
}

void VZPorPropsBtn::setModel(const Items& item) {
    const auto p = [](double v) { return DesignScale::P(v); };
    model_ = item;
    const Measured m = showItem(item, p(52), 44);
    // The badge is 6 wider than its count, up to 52 design points, and is held by its right edge
    // at 45. At a scale of 1, a count 14 wide gives a badge of 20, from x 25 to 45.
    const double badge = std::min(m.count.width + 6, p(52));
    name()->setFrame({0, p(46), p(46), m.name.height + p(2)});
    num()->setFrame({p(45) - badge, p(34), badge, p(10)});
}
