/*
 * Fills and lays out one voucher row. The card stretches with the row while its right part keeps
 * the width kRightCap, so the image insets and the label frames share that constant and have to
 * agree.
 */
#include "channel/accountcentre/JVSuCouponCell.h"

#include "channel/base/JVImage.h"
#include "platform/base/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// The card's fixed right part, which carries the game and the validity.
constexpr double kRightCap = 179;

}  // namespace

void JVSuCouponCell::awakeFromNib() {
    if (auto card = JVImage::sdkImageNamed("jv_su_couponCellBg.png")) bgPic->setImage(card->resizable({0, 36, 0, kRightCap}));
}

void JVSuCouponCell::setModel(const std::shared_ptr<JVSuCouponModel>& value) {
    // value must not be null, as its fields are read at once.
    model = value;
    moneyL->setText(base::format("%@", model->coupon_money));
    manL->setText(base::format("满%@元可用", model->pay_money));
    showL->setText(base::format("适用于《%@》", model->gamename));
    timeL->setText(model->time);
}

void JVSuCouponCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->width();
    bgPic->setFrame({16, 8, width - 32, 94});
    const double left = 16 + 20;
    // At a width of 375 the right part starts at 180 and its text at 200; the left labels run from
    // 36 to 170.
    const double right = 16 + width - 32 - kRightCap + 20;
    moneyL->setFrame({left, 18, right - left - 30, 44});
    manL->setFrame({left, 62, right - left - 30, 22});
    showL->setFrame({right, 28, kRightCap - 30, 22});
    timeL->setFrame({right, 56, kRightCap - 30, 22});
}
