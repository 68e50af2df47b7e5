/*
 * Fills and lays out one row of a reservation list. setModel writes the texts and decides which
 * tags show, and layoutSubviews places everything from the current row width and the measured tag
 * texts. The two meet through the view tags of the welfare labels and the line, which are looked
 * up under contentView on each pass. Setting a discount forces a layout at once, since the tag's
 * width follows its text.
 */
#include "channel/accountcentre/JVSuOrderCell.h"

#include <algorithm>

#include "channel/base/JVImage.h"
#include "platform/base/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kTextX = 92;
constexpr double kTagY = 60;
constexpr double kTagHeight = 18;
constexpr double kTagGap = 6;

}  // namespace

void JVSuOrderCell::setModel(const std::shared_ptr<JVSuOrderModel>& value) {
    // A null model is replaced by an empty one, so the code below can read its fields without
    // checks.
    model = value ? value : std::make_shared<JVSuOrderModel>();
    JVImage::setGameIconWithUrlStr(*iconView, model->pic1, kPlaceIcon);
    nameL->setText(model->gamename);
    showL->setText(base::format("%@ %@ %@人在玩", model->welfare, model->gamesize, model->downloadnum));
    for (int i = 0; i < kTagLabels; ++i) {
        auto label = std::dynamic_pointer_cast<ui::Label>(contentView()->viewWithTag(kFirstTagLabel + i));
        if (!label) continue;
        // With two texts in fuli, labels 10 and 11 show and label 12 is hidden and emptied, so a
        // reused row keeps no old tag. Texts after the third are not shown.
        const bool shown = static_cast<size_t>(i) < model->fuli.size();
        label->setHidden(!shown);
        label->setText(shown ? base::format(" %@ ", model->fuli[static_cast<size_t>(i)]) : "");
    }
    if (model->box_discount.empty()) {
        tagL->setHidden(true);
        tagL->setText("");
    } else {
        tagL->setHidden(false);
        tagL->setText(base::format("  %@  ", model->box_discount));
        // The tag gets its place for the new text before its corners are set.
        setNeedsLayout();
        layoutIfNeeded();
        tagL->layer().maskedCorners = ui::kCornerTopRight | ui::kCornerBottomLeft;
        tagL->layer().maskCornerRadii = {kDiscountRadius, kDiscountRadius};
    }
}

void JVSuOrderCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->width();
    iconView->setFrame({16, 13, 64, 64});
    // Tags are as wide as their texts, cut where the row has no more room: the
    // discount tag never covers the icon, the welfare tags never run off the row.
    const double textEnd = width - 16;
    // In a row 375 wide textEnd is 359, so the discount tag may take up to 267. A tag 40 wide
    // starts at 319 and leaves the name 319 - 8 - 92 = 219.
    const ui::Size tag = tagL->sizeWithin({std::max(0.0, textEnd - kTextX), kTagHeight});
    tagL->setFrame({textEnd - tag.width, 12, tag.width, kTagHeight});
    const double textWidth = std::max(0.0, tagL->x() - 8 - kTextX);
    nameL->setFrame({kTextX, 12, textWidth, 22});
    showL->setFrame({kTextX, 37, std::max(0.0, textEnd - kTextX), 18});
    double x = kTextX;
    for (int i = 0; i < kTagLabels; ++i) {
        auto label = std::dynamic_pointer_cast<ui::Label>(contentView()->viewWithTag(kFirstTagLabel + i));
        if (!label) continue;
        const double tagWidth = label->sizeWithin({std::max(0.0, textEnd - x), kTagHeight}).width;
        label->setFrame({x, kTagY, tagWidth, kTagHeight});
        // Stopping at textEnd keeps the next tag's start inside the row. After a tag at 330 that
        // is 29 wide the sum is 365, so x becomes 359 and the next tag has no room.
        x = std::min(textEnd, x + tagWidth + kTagGap);
    }
    const double height = contentView()->height();
    if (auto line = contentView()->viewWithTag(kLineTag)) line->setFrame({16, height - 0.5, width - 32, 0.5});
}
