/*
 * Builds the parts of an item button and fills them from an item, measuring the name and the count
 * so that a derived kind can lay them out. The constructor neither adds the parts to the button
 * nor frames them, nor does it give the labels a font. Showing an item reads the button's height
 * and both label fonts, so these have to be set before.
 */
#include "props/screens/PropsItemButton.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

PropsItemButton::PropsItemButton(Look look) {
    iconBg_ = std::make_shared<ui::ImageView>();
    iconBg_->setUserInteractionEnabled(false);
    icon_ = std::make_shared<ui::ImageView>();
    num_ = std::make_shared<ui::Label>();
    num_->setNumberOfLines(0);
    num_->setClipsToBounds(true);
    num_->layer().cornerRadius = 2;
    num_->setTextColor(ui::Color::white());
    num_->setBackgroundColor(look.numBackground);
    num_->setTextAlignment(ui::TextAlignment::Center);
    name_ = std::make_shared<ui::Label>();
    name_->setNumberOfLines(0);
    name_->setTextColor(ui::Color::rgb(101, 80, 46));
    name_->setTextAlignment(ui::TextAlignment::Center);
    if (look.masking) {
        maskingIcon_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/time_gift_masking"));
    }
}

ui::Size PropsItemButton::measure(const std::string& text, const ui::Font& font, double width, double shownHeight) {
    // An empty text takes no room at all, not even the height of a line.
    if (text.empty()) return {0, 0};
    const ui::Size size = ui::TextLayout::boundingSize(ui::AttributedString(text), width, font, shownHeight);
    // Rounding up keeps the last glyph or line from being cut: 20.2 by 13.1 becomes 21 by 14.
    return {std::ceil(size.width), std::ceil(size.height)};
}

// At least 1, because measure takes 0 as no limit and would lay out a long name whole on a button
// without a height.
double PropsItemButton::nameShownHeight() const { return std::max(1.0, bounds().height()); }

PropsItemButton::Measured PropsItemButton::showItem(const Items& item, double nameWidth, double countWidth) {
    num_->setHidden(false);
    icon_->setImageURL(item.icon.value_or(""));
    // An item without a name shows an empty label; its height is that of a word.
    name_->setText(item.name.value_or(""));
    const std::string count = std::to_string(item.amount);
    num_->setText(count);
    return {measure(item.name.value_or("(null)"), name_->font(), nameWidth, nameShownHeight()),
            measure(count, num_->font(), countWidth)};
}
