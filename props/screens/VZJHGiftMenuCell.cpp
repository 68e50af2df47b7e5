/*
 * Draws one row of the left gift menu in two passes over the same subviews. Binding stores the
 * entry and sets the name, arrow and red dot; the selection pass picks tab image, colours, font
 * and label frame from the stored entry's id. A row bound to another menu therefore keeps its old
 * colours until setSelected runs again. Both passes first make sure that the subviews exist.
 */
#include "props/screens/VZJHGiftMenuCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsMenu.h"

namespace {

constexpr char kFont[] = "YouSheBiaoTiHei";

// An entry without an id equals none of these strings, so it counts as a brown menu; arrowOf
// likewise gives it no arrow.
bool isDiscountMenu(const std::optional<std::string>& id) {
    return id == "2" || id == "4" || id == "5" || id == "6" || id == "7" || id == "18";
}

// The arrow after the name of a menu that opens a sub-menu; none for the others.
const char* arrowOf(const std::optional<std::string>& id) {
    if (id == "4" || id == "5") return "VADUVIVO.bundle/gifts/page_dis_down";
    if (id == "3" || id == "9") return "VADUVIVO.bundle/gifts/page_menu_down";
    return nullptr;
}

}  // namespace

VZJHGiftMenuCell::VZJHGiftMenuCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

// The inset is 5 screen points at any scale, while width and height are scaled. At scale 1 the
// label spans 5 to 96 on the 101-point tab, leaving 5 points on each side.
ui::Rect VZJHGiftMenuCell::unselectedLabelFrame() {
    return {5, 0, ui::DesignScale::L(91), ui::DesignScale::L(38)};
}

void VZJHGiftMenuCell::setupCell() {
    using ui::DesignScale;
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    bgImage_ = std::make_shared<ui::ImageView>();
    bgImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
    bgImage_->setFrame(DesignScale::L({0, 0, 101, 38}));
    contentView()->addSubview(bgImage_);
    menuLabel_ = std::make_shared<ui::Label>(unselectedLabelFrame());
    menuLabel_->setFont(ui::Font::namedOrSystem(kFont, DesignScale::L(16)));
    menuLabel_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(menuLabel_);
    hintImage_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/menu_hint"));
    hintImage_->setFrame(DesignScale::L({0, 0, 10, 10}));
    hintImage_->setHidden(true);
    contentView()->addSubview(hintImage_);
}

// The list given to setListArray must already be in place, because the red dot is decided here and
// a later list does not change it.
void VZJHGiftMenuCell::bindDta(const VZJHMenuItem& item, const ui::IndexPath&) {
    setUpIfNeeded();
    itemCell_ = item;
    const std::string name = item.menu_name.value_or("");
    hintImage_->setHidden(!PropsMenu::showsRedDot(listArray_, item.menu_id));
    const char* arrow = arrowOf(item.menu_id);
    if (!arrow) {
        menuLabel_->setText(name);
        return;
    }
    // The attachment's bounds are multiplied by the landscape scale here, so that the arrow grows
    // with the scaled font: 10 x 6 design points, 2 to the right of the name.
    const double k = ui::DesignScale::landscapeScale();
    ui::AttributedString text(name);
    text.append(ui::AttributedString::withAttachment({ui::Image::named(arrow), {2 * k, 0, 10 * k, 6 * k}}));
    menuLabel_->setAttributedText(text);
}

void VZJHGiftMenuCell::setSelected(bool selected, bool animated) {
    using ui::DesignScale;
    TableViewCell::setSelected(selected, animated);
    // Selection may reach the cell before any bind; the subviews are used below, so they have to
    // exist by now.
    setUpIfNeeded();
    const bool discount = isDiscountMenu(itemCell_.menu_id);
    const char* image = discount ? (selected ? "VADUVIVO.bundle/gifts/page_discount_selected"
                                             : "VADUVIVO.bundle/gifts/page_discount_unselected")
                                 : (selected ? "VADUVIVO.bundle/gifts/page_menu_selected"
                                             : "VADUVIVO.bundle/gifts/page_menu_unselected");
    bgImage_->setImage(ui::Image::named(image));
    if (discount) {
        menuLabel_->setTextColor(selected ? ui::Color::rgb(6, 60, 118) : ui::Color::rgb(87, 115, 130));
    } else {
        menuLabel_->setTextColor(selected ? ui::Color::rgb(85, 53, 61) : ui::Color::rgb(103, 81, 48));
    }
    // Not selected, the day-welfare menu's longer name sits smaller and left-aligned.
    const bool small = !selected && itemCell_.menu_id == "9";
    // Frame, font and alignment are set on every call, since the same cell changes between states
    // and menus. Menu "9" goes from size 14, left-aligned, to size 16, centred, when it is
    // selected.
    menuLabel_->setFrame(selected ? DesignScale::L({0, 0, 101, 38}) : unselectedLabelFrame());
    menuLabel_->setFont(ui::Font::namedOrSystem(kFont, DesignScale::L(small ? 14 : 16)));
    menuLabel_->setTextAlignment(small ? ui::TextAlignment::Left : ui::TextAlignment::Center);
}
