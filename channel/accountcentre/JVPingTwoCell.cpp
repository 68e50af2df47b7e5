/*
 * Shows one reply: setModel copies the record into the outlets and asks for a new layout, and
 * layoutSubviews places them from the width and the name's length. The table asks heightFor for
 * the row's height before it has a cell, so that sum and the layout must use the same text width,
 * font size and top. Margins, font size and the page behind the pay badge come from JVPingTwoHead.
 */
#include "channel/accountcentre/JVPingTwoCell.h"

#include <algorithm>

#include "channel/accountcentre/JVPingModel.h"
#include "channel/accountcentre/JVPingTwoHead.h"
#include "channel/base/ChannelStrings.h"
#include "channel/base/JVImage.h"
#include "platform/base/Json.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kSide = JVPingTwoHead::kSideMargin;

// Stops at zero for a table not sized yet; a width of 375 gives 343.
double textWidthFor(double width) { return std::max(0.0, width - 2 * kSide); }

}  // namespace

double JVPingTwoCell::heightFor(const JVPingModel& model, double width) {
    return kTextTop + ChannelStrings::getHeightWithText(model.content, textWidthFor(width), JVPingTwoHead::kTextFontSize) +
           kBottomMargin;
}

void JVPingTwoCell::awakeFromNib() {
    payPic->setUserInteractionEnabled(true);
    // The badge is owned by the cell and keeps the recognizer, so a strong pointer here would keep
    // the cell alive for good.
    std::weak_ptr<ui::View> weak = weak_from_this();
    payPic->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<JVPingTwoCell>(weak.lock())) self->goToWebVc();
    }));
}

void JVPingTwoCell::setModel(const std::shared_ptr<JVPingModel>& record) {
    model = record;
    JVImage::setGameIconWithUrlStr(*iconView, model->avatar, "jv_noPic.png");
    nameL->setText(model->full_name);
    timeL->setText(model->createtime);
    showL->setText(model->content);
    vipPic->setHidden(model->vippic.empty());
    if (!model->vippic.empty()) JVImage::setGameIconWithUrlStr(*vipPic, model->vippic, "");
    if (model->paypic.is_object() && !model->paypic.empty()) {
        payPic->setHidden(false);
        // Reads the VIP badge's state, so it must follow the setHidden for this record; a reused
        // cell would otherwise go by its previous reply.
        payPicLeft = vipPic->isHidden() ? 5 : 60;
        JVImage::setGameIconWithUrlStr(*payPic, base::Json::text(base::find(model->paypic, "pic")).value_or(""), "");
    } else {
        payPic->setHidden(true);
    }
    setNeedsLayout();
}

void JVPingTwoCell::goToWebVc() { JVPingTwoHead::pushTitleLevelPage(myVC.lock()); }

void JVPingTwoCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->width();
    iconView->setFrame({kSide, 12, 36, 36});
    const double nameX = iconView->right() + 8;
    // At 375 wide the name gets at most 375 - 60 - 100 = 215 and ends at 275; the badges after it
    // then end at 351, inside the margin.
    const double nameWidth = nameL->sizeWithin({std::max(0.0, width - nameX - 100), 20}).width;
    nameL->setFrame({nameX, 12, nameWidth, 20});
    vipPic->setFrame({nameL->right() + 5, 14, 50, 16});
    const double payLeft = vipPic->isHidden() ? nameL->right() : vipPic->left() - 5;
    payPic->setFrame({payLeft + payPicLeft, 14, 16, 16});
    timeL->setFrame({nameX, 34, std::max(0.0, width - nameX - kSide), 18});
    showL->setFrame({kSide, kTextTop, textWidthFor(width),
                     ChannelStrings::getHeightWithText(showL->text(), textWidthFor(width), JVPingTwoHead::kTextFontSize)});
}
