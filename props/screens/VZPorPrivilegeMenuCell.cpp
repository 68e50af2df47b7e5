/*
 * Draws one row of the tier list as a tab image with a centred caption over it. The views are
 * built in setupCell, sized in layoutSubviews and filled by the two binData overloads, which
 * differ only in whether they can ask showCaption for a lock. Selection is separate from binding:
 * setSelected swaps the tab image and the caption colour and leaves the text alone.
 */
#include "props/screens/VZPorPrivilegeMenuCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

VZPorPrivilegeMenuCell::VZPorPrivilegeMenuCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VZPorPrivilegeMenuCell::setupCell() {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    bgImage_ = std::make_shared<ui::ImageView>();
    contentView()->addSubview(bgImage_);
    label_ = std::make_shared<ui::Label>();
    label_->setNumberOfLines(0);
    label_->setFont(ui::Font::namedOrSystem("YouSheBiaoTiHei", ui::DesignScale::P(12)));
    label_->setTextColor(ui::Color::rgb(85, 53, 61));
    label_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(label_);
    // Gives a new row its unselected image and colour before the table selects anything. It comes
    // last because setSelected needs both views.
    setSelected(false, false);
}

void VZPorPrivilegeMenuCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // Layout may come before the views exist. setupCell makes the label together with the image,
    // so one test covers both.
    if (!bgImage_) return;
    const ui::Rect content = contentView()->bounds();
    bgImage_->setFrame(content);
    label_->setFrame({2, 2, content.width() - 2, content.height() - 2});
}

void VZPorPrivilegeMenuCell::binData(const List& row, const std::string& menuId) {
    menuId_ = menuId;
    // Both conditions count: on menu "3" a row with is_open 0 gets the lock, while on menu "6" the
    // same row would show its title alone.
    const bool privilege = menuId == "3" || menuId == "4" || menuId == "5";
    showCaption(row.title.value_or(""), privilege && row.is_open == 0);
}

void VZPorPrivilegeMenuCell::binData(const TCList& row, const std::string& menuId) {
    menuId_ = menuId;
    showCaption(row.title.value_or(""), false);
}

void VZPorPrivilegeMenuCell::showCaption(const std::string& title, bool locked) {
    setUpIfNeeded();
    if (!label_) return;
    if (!locked) {
        // Rows are reused, so a lock left by an earlier tier is cleared before the plain title is
        // set.
        label_->setAttributedText(std::nullopt);
        label_->setText(title);
        return;
    }
    const double k = ui::DesignScale::portraitScale();
    ui::AttributedString text;
    // The lock is part of the text, so it stays beside the title when the caption is centred. Its
    // box scales with k: at k = 1.5 it is 15 square and starts at -3.
    text.append(ui::AttributedString::withAttachment(
        {ui::Image::named("VADUVIVO.bundle/gifts/image_lock"), {-2 * k, 0, 10 * k, 10 * k}}));
    text.append(ui::AttributedString(title));
    label_->setAttributedText(text);
}

void VZPorPrivilegeMenuCell::setSelected(bool selected, bool animated) {
    TableViewCell::setSelected(selected, animated);
    // A selection may arrive before any bind, so missing views are requested here too.
    setUpIfNeeded();
    if (!bgImage_) return;
    bgImage_->setImage(ui::Image::named(selected ? "VADUVIVO.bundle/portrait/page_submenu_selected"
                                                 : "VADUVIVO.bundle/portrait/page_submenu_unselected"));
    label_->setTextColor(selected ? ui::Color::rgb(85, 53, 61) : ui::Color::rgb(157, 132, 78));
}
