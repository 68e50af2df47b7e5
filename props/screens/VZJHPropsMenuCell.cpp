/*
 * Draws one tab of the landscape mall menu in two steps: bindDta fills in the name, red dot and
 * step to the right, while setSelected swaps the image, font and colour. The views are null until
 * setupCell has run, so both methods call setUpIfNeeded before touching them. The red list has to
 * be set before binding, because bindDta reads it to decide on the dot.
 */
#include "props/screens/VZJHPropsMenuCell.h"

#include <algorithm>
#include <array>

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsMenu.h"

namespace {

constexpr char kSelected[] = "VADUVIVO.bundle/mall/page_menu_selected";
constexpr char kUnselected[] = "VADUVIVO.bundle/mall/page_menu_unselected";
// How far right each row sits, by row index; later rows keep the last step.
constexpr std::array<double, 5> kSteps = {0, 0, 1, 3, 5};

}  // namespace

VZJHPropsMenuCell::VZJHPropsMenuCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VZJHPropsMenuCell::setupCell() {
    using ui::DesignScale;
    // The system highlight is off because setSelected draws the selected state itself.
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    bgImage_ = std::make_shared<ui::ImageView>(ui::Image::named(kSelected));
    bgImage_->setFrame(DesignScale::L({0, 0, 75, 52}));
    contentView()->addSubview(bgImage_);
    menuLabel_ = std::make_shared<ui::Label>(DesignScale::L({0, 0, 75, 52}));
    menuLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", DesignScale::L(10)));
    menuLabel_->setTextColor(ui::Color::rgb(113, 51, 39));
    menuLabel_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(menuLabel_);
    hintImage_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/menu_hint"));
    hintImage_->setFrame(DesignScale::L({0, 0, 12, 12}));
    hintImage_->setHidden(true);
    contentView()->addSubview(hintImage_);
}

void VZJHPropsMenuCell::bindDta(const VZJHMenuItem& item, const ui::IndexPath& indexPath) {
    using ui::DesignScale;
    setUpIfNeeded();
    menuLabel_->setText(item.menu_name.value_or(""));
    // Written on both outcomes, so a reused cell does not keep the dot of the menu it showed
    // before.
    hintImage_->setHidden(!PropsMenu::showsRedDot(listArray_, item.menu_id));
    // A negative row becomes 0 before the cast; cast directly, it would turn into a huge index and
    // land on the last step.
    const size_t row = indexPath.row < 0 ? 0 : static_cast<size_t>(indexPath.row);
    // Row 3 gives index 3 and a shift of 3; row 7 is capped at index 4 and shifts by 5, like row
    // 4.
    const double x = kSteps[std::min(row, kSteps.size() - 1)];
    bgImage_->setFrame(DesignScale::L({x, 0, 75, 52}));
    hintImage_->setFrame(DesignScale::L({x, 0, 12, 12}));
}

// Sets image, font and colour for both states, so a reused cell carries nothing over from its
// former state.
void VZJHPropsMenuCell::setSelected(bool selected, bool animated) {
    using ui::DesignScale;
    TableViewCell::setSelected(selected, animated);
    setUpIfNeeded();
    bgImage_->setImage(ui::Image::named(selected ? kSelected : kUnselected));
    menuLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", DesignScale::L(selected ? 12 : 10)));
    menuLabel_->setTextColor(selected ? ui::Color::rgb(155, 66, 17) : ui::Color::rgb(113, 51, 39));
}
