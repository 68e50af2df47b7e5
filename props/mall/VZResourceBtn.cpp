/*
 * Stacks a picture, two labels and a tip image on a button, in a layout fixed at construction, and
 * fills them from an entry. setModel overwrites each of them, so one button can be bound again to
 * another entry. The orientation is kept because setModel also depends on it, for the font scale
 * and for plain or shadowed text.
 */
#include "props/mall/VZResourceBtn.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/mall/MallEntry.h"

namespace {

using ui::DesignScale;

// White text with a sharp coloured shadow one point down.
ui::AttributedString shadowed(const std::string& text, double size, ui::Color shadow) {
    return ui::AttributedString(text, ui::TextAttributes()
                                          .withFont(ui::Font::namedOrSystem("FZCuYuan-M03S", size))
                                          .withForegroundColor(ui::Color::white())
                                          .withShadow({shadow, {0, 1}, 0}));
}

}  // namespace

VZResourceBtn::VZResourceBtn(bool landscape) : landscape_(landscape) {
    const auto s = [landscape](ui::Rect r) { return landscape ? DesignScale::L(r) : DesignScale::P(r); };
    // Frames go through s and fonts through k; both follow the same orientation, so the text keeps
    // its proportion to its box.
    const double k = landscape ? DesignScale::landscapeScale() : DesignScale::portraitScale();
    const char* folder = landscape ? "VADUVIVO.bundle/mall/" : "VADUVIVO.bundle/portrait/";
    // Both backgrounds are registered here by control state, so choosing an entry only needs the
    // button's selected state to change.
    setBackgroundImage(ui::Image::named(std::string(folder) + "bg_reitem_normal"), ui::kControlStateNormal);
    setBackgroundImage(ui::Image::named(std::string(folder) + "bg_reitem_select"), ui::kControlStateSelected);
    icon_ = std::make_shared<ui::ImageView>();
    icon_->setFrame(s(landscape ? ui::Rect{28, 12, 40, 40} : ui::Rect{25, 15, 40, 40}));
    addSubview(icon_);
    name_ = std::make_shared<ui::Label>(s(landscape ? ui::Rect{0, 52, 95, 30} : ui::Rect{0, 55, 98, 20}));
    // Zero lines means no limit, so a long title wraps. The landscape name box spans 52 to 82 and
    // the price starts at 80, so the two frames overlap slightly.
    name_->setNumberOfLines(0);
    name_->setTextAlignment(ui::TextAlignment::Center);
    name_->setTextColor(ui::Color::rgb(183, 97, 12));
    name_->setFont(ui::Font::boldSystemFont(10 * k));
    addSubview(name_);
    money_ = std::make_shared<ui::Label>(s(landscape ? ui::Rect{0, 80, 95, 20} : ui::Rect{0, 72, 95, 22}));
    money_->setTextAlignment(ui::TextAlignment::Center);
    money_->setTextColor(ui::Color::rgb(255, 253, 248));
    money_->setFont(ui::Font::boldSystemFont(12 * k));
    addSubview(money_);
    prop_getImg_ = std::make_shared<ui::ImageView>(ui::Image::named(std::string(folder) + "getforfreetips"));
    prop_getImg_->setFrame(s(landscape ? ui::Rect{0, 0, 47.5, 47.5} : ui::Rect{48, -2, 45, 12}));
    // Stays hidden until setModel has an entry to judge by.
    prop_getImg_->setHidden(true);
    addSubview(prop_getImg_);
}

void VZResourceBtn::setModel(const RPList& entry) {
    model_ = entry;
    icon_->setImageURL(entry.prop_img.value_or(""));
    const double k = landscape_ ? DesignScale::landscapeScale() : DesignScale::portraitScale();
    // Landscape relies on the fonts and colours set in the constructor. Portrait's attributed text
    // carries its own, so a change to the label fonts there doesn't show; its name is drawn at 11,
    // not 10.
    if (landscape_) {
        name_->setText(entry.title.value_or(""));
        money_->setText(MallEntry::priceText(entry));
    } else {
        name_->setAttributedText(shadowed(entry.title.value_or(""), 11 * k, ui::Color::rgb(183, 97, 12)));
        money_->setAttributedText(shadowed(MallEntry::priceText(entry), 12 * k, ui::Color::rgb(126, 30, 24)));
    }
    // Written on every bind, in both directions, so the tip of an earlier entry can't stay:
    // is_open 1 with prop_get 0 shows it, and prop_get 1 or is_open 0 hides it.
    prop_getImg_->setHidden(!(entry.is_open == 1 && entry.prop_get == 0));
}
