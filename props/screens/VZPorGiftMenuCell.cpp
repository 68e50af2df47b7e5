/*
 * Draws the portrait gift menu's items in one of two colour groups. Binding sets the name's size
 * from the menu id, and applyLook picks the tab image and text colour from the group and the
 * selected state. A further discount menu needs its id added to isDiscountMenu alone.
 */
#include "props/screens/VZPorGiftMenuCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr char kFont[] = "YouSheBiaoTiHei";

// An item without an id equals none of these and so gets the brown look.
bool isDiscountMenu(const std::optional<std::string>& id) {
    return id == "2" || id == "4" || id == "5" || id == "6" || id == "7" || id == "18";
}

}  // namespace

// No background image is given because it depends on the menu id, which is not known yet;
// applyLook sets it.
VZPorGiftMenuCell::VZPorGiftMenuCell(ui::Rect frame)
    : PropsMenuItemCell(frame, {.bgImage = {0, 0, 55, 36},
                                .menuLabel = {0, 15, 55, 18},
                                .hintImage = {45, 5, 10, 10},
                                .bgImageName = nullptr,
                                .fontName = kFont,
                                .fontSize = 12,
                                .textColor = ui::Color::black()}) {}

// Writes the size for both cases after the base has bound the item, so a cell reused from menu "9"
// goes back from 11 to 12.
void VZPorGiftMenuCell::bindDta(const VZJHMenuItem& item, const ui::IndexPath& indexPath) {
    PropsMenuItemCell::bindDta(item, indexPath);
    menuLabel()->setFont(ui::Font::namedOrSystem(kFont, ui::DesignScale::P(item.menu_id == "9" ? 11 : 12)));
}

// Takes the id from itemCell(), so the look follows the item held at that moment. Selected, "4"
// gets the blue selected tab; "9" gets the brown one.
void VZPorGiftMenuCell::applyLook(bool selected) {
    const bool discount = isDiscountMenu(itemCell().menu_id);
    const char* image = discount ? (selected ? "VADUVIVO.bundle/portrait/pagedis_menu_selected"
                                             : "VADUVIVO.bundle/portrait/pagedis_menu_unselected")
                                 : (selected ? "VADUVIVO.bundle/portrait/page_menu_selected"
                                             : "VADUVIVO.bundle/portrait/page_menu_unselected");
    bgImage()->setImage(ui::Image::named(image));
    if (discount) {
        menuLabel()->setTextColor(selected ? ui::Color::rgb(6, 60, 118) : ui::Color::rgb(87, 115, 130));
    } else {
        menuLabel()->setTextColor(selected ? ui::Color::rgb(114, 68, 11) : ui::Color::rgb(103, 81, 48));
    }
}
