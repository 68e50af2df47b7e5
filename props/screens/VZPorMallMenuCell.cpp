/*
 * Draws the portrait mall menu's items, differing from the shared item cell in measures and in the
 * selected look. The constructor's values are a starting state that applyLook then replaces.
 */
#include "props/screens/VZPorMallMenuCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr char kFont[] = "FZCuYuan-M03S";
constexpr char kSelected[] = "VADUVIVO.bundle/portrait/pagemall_menu_selected";

}  // namespace

VZPorMallMenuCell::VZPorMallMenuCell(ui::Rect frame)
    : PropsMenuItemCell(frame, {.bgImage = {0, 0, 96, 41},
                                .menuLabel = {0, 2, 96, 38},
                                .hintImage = {86, 5, 10, 10},
                                .bgImageName = kSelected,
                                .fontName = kFont,
                                .fontSize = 18,
                                .textColor = ui::Color::rgb(113, 51, 39)}) {}

// Writes image, font, colour and frame for both states, so nothing lingers when the selection
// moves. The font goes from 17 to 19 and the label rises from y = 2 to 0 at the same height, which
// lifts the centred name by 2 design points.
void VZPorMallMenuCell::applyLook(bool selected) {
    using ui::DesignScale;
    bgImage()->setImage(ui::Image::named(selected ? kSelected : "VADUVIVO.bundle/portrait/pagemall_menu_unselected"));
    menuLabel()->setFont(ui::Font::namedOrSystem(kFont, DesignScale::P(selected ? 19 : 17)));
    menuLabel()->setTextColor(selected ? ui::Color::rgb(155, 66, 17) : ui::Color::rgb(113, 51, 39));
    menuLabel()->setFrame(DesignScale::P(selected ? ui::Rect{0, 0, 96, 38} : ui::Rect{0, 2, 96, 38}));
}
