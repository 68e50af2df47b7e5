/*
 * Draws one sub-row: binData sets the title and lock, setSelected the tab image and text colour.
 * Both choose between blue and brown by the menu id that binData stores, so the row has to be
 * bound before its selection look can be right. Image and label share one frame, renewed at each
 * layout pass.
 */
#include "props/screens/VZJHMenuSubViewCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// Has to equal VZJHMenuSubView::kRowHeight, or the tab image no longer fills the row exactly.
constexpr double kRowHeight = 30;  // design points

}  // namespace

VZJHMenuSubViewCell::VZJHMenuSubViewCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void VZJHMenuSubViewCell::setupCell() {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    bgImage_ = std::make_shared<ui::ImageView>();
    contentView()->addSubview(bgImage_);
    label_ = std::make_shared<ui::Label>();
    label_->setFont(ui::Font::namedOrSystem("YouSheBiaoTiHei", ui::DesignScale::L(12)));
    label_->setTextColor(ui::Color::rgb(85, 53, 61));
    label_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(label_);
}

// The width is taken from the content view on each pass, since it is not known when setupCell
// creates the subviews.
void VZJHMenuSubViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const ui::Rect frame{0, 0, contentView()->bounds().width(), ui::DesignScale::L(kRowHeight)};
    bgImage_->setFrame(frame);
    label_->setFrame(frame);
}

bool VZJHMenuSubViewCell::isDiscountMenu() const {
    return menuId_ == "2" || menuId_ == "4" || menuId_ == "5" || menuId_ == "7";
}

void VZJHMenuSubViewCell::binData(const List& row, const std::string& menuId) {
    setUpIfNeeded();
    // Stored before the lock is chosen, because isDiscountMenu reads the member and not the
    // parameter.
    menuId_ = menuId;
    const std::string title = row.title.value_or("");
    // A row with is_open 0 gets the blue lock on menu "4", the other lock on menu "3" and none on
    // menu "9".
    if (row.is_open != 0 || menuId == "9") {
        // A reused cell may still hold the lock and title of its former row, so the attributed
        // text is cleared before the plain title is set.
        label_->setAttributedText(std::nullopt);
        label_->setText(title);
        return;
    }
    const double k = ui::DesignScale::landscapeScale();
    const char* lock = isDiscountMenu() ? "VADUVIVO.bundle/gifts/image_blue_lock" : "VADUVIVO.bundle/gifts/image_lock";
    ui::AttributedString text;
    // The lock is put in as a text attachment, so it is centred together with the title. Its
    // bounds are scaled by hand, as the font is.
    text.append(ui::AttributedString::withAttachment({ui::Image::named(lock), {-2 * k, 0, 10 * k, 10 * k}}));
    text.append(ui::AttributedString(title));
    label_->setAttributedText(text);
}

void VZJHMenuSubViewCell::setSelected(bool selected, bool animated) {
    TableViewCell::setSelected(selected, animated);
    setUpIfNeeded();
    // The id is empty until binData has run, and the brown images are used then.
    const bool discount = isDiscountMenu();
    const char* image = discount ? (selected ? "VADUVIVO.bundle/gifts/page_subdis_selected"
                                             : "VADUVIVO.bundle/gifts/page_subdis_unselected")
                                 : (selected ? "VADUVIVO.bundle/gifts/page_submenu_selected"
                                             : "VADUVIVO.bundle/gifts/page_submenu_unselected");
    bgImage_->setImage(ui::Image::named(image));
    if (discount) {
        label_->setTextColor(selected ? ui::Color::rgb(6, 60, 118) : ui::Color::rgb(113, 142, 158));
    } else {
        label_->setTextColor(selected ? ui::Color::rgb(85, 53, 61) : ui::Color::rgb(157, 132, 78));
    }
}
