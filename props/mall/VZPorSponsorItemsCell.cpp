/*
 * Builds a transparent table row that can't be selected, so only its sponsor card shows; the card
 * is made once, at portrait scale, and refilled per entry.
 */
#include "props/mall/VZPorSponsorItemsCell.h"

#include "platform/ui/DesignScale.h"

VZPorSponsorItemsCell::VZPorSponsorItemsCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    card_ = std::make_shared<VZSponsorItemsView>(ui::DesignScale::P(ui::Rect{0, 0, 296, 120}), false);
    addSubview(card_);
}
