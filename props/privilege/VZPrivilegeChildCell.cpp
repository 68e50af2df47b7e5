/*
 * Builds the views of one reward card once and places them by one of two sets of design-point
 * frames. The constructor nests name, icon background and description in the frame image, and icon
 * and count in the icon background, then applies the landscape set; binType(1) runs the same
 * placement with the portrait numbers. binData changes content and leaves frames alone, so it can
 * come before or after binType.
 */
#include "props/privilege/VZPrivilegeChildCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "props/screens/PropsGiftLooks.h"

VZPrivilegeChildCell::VZPrivilegeChildCell(ui::Rect frame) : ui::CollectionViewCell(frame) {
    backImg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/frame_props_common"));
    backImg_->setUserInteractionEnabled(true);
    contentView()->addSubview(backImg_);
    name_ = std::make_shared<ui::Label>();
    name_->setTextAlignment(ui::TextAlignment::Center);
    name_->setTextColor(ui::Color::rgb(164, 100, 36));
    name_->setNumberOfLines(0);
    backImg_->addSubview(name_);
    iconBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/time_ptopsbg"));
    backImg_->addSubview(iconBg_);
    icon_ = std::make_shared<ui::ImageView>();
    iconBg_->addSubview(icon_);
    num_ = std::make_shared<ui::Label>();
    num_->setTextColor(ui::Color::white());
    num_->setTextAlignment(ui::TextAlignment::Right);
    iconBg_->addSubview(num_);
    giftContent_ = std::make_shared<ui::TextView>();
    giftContent_->setEditable(false);
    giftContent_->setBackgroundColor(ui::Color::clear());
    giftContent_->setTextColor(ui::Color::rgb(122, 91, 64));
    giftContent_->setTextAlignment(ui::TextAlignment::Left);
    backImg_->addSubview(giftContent_);
    setupChilds(true);
}

void VZPrivilegeChildCell::setupChilds(bool landscape) {
    const auto s = [landscape](const ui::Rect& r) { return landscape ? ui::DesignScale::L(r) : ui::DesignScale::P(r); };
    const double k = landscape ? ui::DesignScale::landscapeScale() : ui::DesignScale::portraitScale();
    const ui::Rect cell = s(landscape ? ui::Rect{0, 0, 112, 140} : ui::Rect{0, 0, 130, 154});
    backImg_->setFrame(cell);
    name_->setFrame(s(landscape ? ui::Rect{0, 5, 112, 20} : ui::Rect{0, 5, 130, 25}));
    name_->setFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, (landscape ? 12 : 14) * k));
    iconBg_->setFrame(s(landscape ? ui::Rect{32, 35, 50, 50} : ui::Rect{32, 41, 60, 60}));
    icon_->setFrame(s(landscape ? ui::Rect{7, 7, 35, 35} : ui::Rect{7, 7, 45, 45}));
    num_->setFrame(s(landscape ? ui::Rect{0, 36, 43, 10} : ui::Rect{0, 45, 53, 10}));
    num_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", (landscape ? 8 : 10) * k));
    const double x = (landscape ? 8 : 6) * k;
    // Read back from the frame set above, so the icon background has to be placed first. The
    // description gets what is left down to the bottom margin: in landscape points from 35 + 50 =
    // 85 to 140 - 7 = 133, 48 high; in portrait from 101 to 146, 45 high.
    const double top = iconBg_->frame().maxY();
    const double bottom = cell.height() - (landscape ? 7 : 8) * k;
    giftContent_->setFrame({x, top, (landscape ? 105 : 122) * k, bottom - top});
    giftContent_->setFont(ui::Font::namedOrSystem("Helvetica", 11 * k));
}

void VZPrivilegeChildCell::binData(const Items& item) {
    // Absent fields are written as empty strings, not skipped, so a reused cell does not keep the
    // text of its previous item.
    icon_->setImageURL(item.icon.value_or(""));
    name_->setText(item.name.value_or(""));
    num_->setText(std::to_string(item.amount));
    giftContent_->setText(item.desc.value_or(""));
}

// One way: no value brings the landscape layout back, so a card once switched stays portrait when
// it is reused. Repeating the call just sets the same frames again.
void VZPrivilegeChildCell::binType(long type) {
    if (type == 1) setupChilds(false);
}
