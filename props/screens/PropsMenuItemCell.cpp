/*
 * Lays out one item of a portrait menu strip from the design its kind supplies, then shows an
 * entry's name and red dot in it. The selected look is left to the derived kind. Binding and
 * selecting both make sure the parts exist before they touch them, so either may come first.
 */
#include "props/screens/PropsMenuItemCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsMenu.h"

PropsMenuItemCell::PropsMenuItemCell(ui::Rect frame, Design design) : CollectionViewCell(frame), design_(design) {}

void PropsMenuItemCell::setupCell() {
    using ui::DesignScale;
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    // A kind without an image name still gets an image view, so that applyLook has one to work on.
    bgImage_ = design_.bgImageName ? std::make_shared<ui::ImageView>(ui::Image::named(design_.bgImageName))
                                   : std::make_shared<ui::ImageView>();
    bgImage_->setFrame(DesignScale::P(design_.bgImage));
    contentView()->addSubview(bgImage_);
    menuLabel_ = std::make_shared<ui::Label>(DesignScale::P(design_.menuLabel));
    menuLabel_->setFont(ui::Font::namedOrSystem(design_.fontName, DesignScale::P(design_.fontSize)));
    menuLabel_->setTextColor(design_.textColor);
    menuLabel_->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(menuLabel_);
    hintImage_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/menu_hint"));
    hintImage_->setFrame(DesignScale::P(design_.hintImage));
    // Hidden until bindDta has looked the menu up in the red list.
    hintImage_->setHidden(true);
    contentView()->addSubview(hintImage_);
}

void PropsMenuItemCell::bindDta(const VZJHMenuItem& item, const ui::IndexPath&) {
    setUpIfNeeded();
    itemCell_ = item;
    menuLabel_->setText(item.menu_name.value_or(""));
    // Reads the list held at this moment, so setListArray has to come before bindDta; a new list
    // alone does not change the dot.
    hintImage_->setHidden(!PropsMenu::showsRedDot(listArray_, item.menu_id));
}

void PropsMenuItemCell::setSelected(bool selected) {
    CollectionViewCell::setSelected(selected);
    setUpIfNeeded();
    applyLook(selected);
}
