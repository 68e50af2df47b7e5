/*
 * Shows one held voucher on a card. awakeFromNib loads both card images once, so that setStatus,
 * called for each row shown, only swaps them; it must therefore run before setStatus. setModel
 * fills the texts and layoutSubviews places them by hand.
 */
#include "channel/accountcentre/JVSuMyCouponCell.h"

#include "channel/base/ChannelStrings.h"
#include "channel/base/JVImage.h"
#include "platform/base/Format.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// The card's coloured left part, which carries the value and the minimum.
constexpr double kValueWidth = 110;

std::shared_ptr<const ui::Image> card(const char* name) {
    auto image = JVImage::sdkImageNamed(name);
    // A missing image stays null instead of being asked for a stretchable copy.
    return image ? image->resizable({0, 226, 0, 18}) : nullptr;
}

}  // namespace

void JVSuMyCouponCell::awakeFromNib() {
    firstBackground = card("jv_tab_myCouponBg0.png");
    secondBackground = card("jv_tab_myCouponBg1.png");
}

// The model must not be null, as its fields are read at once. With pay_money "100" and
// coupon_money "10", showL reads "满100减10".
void JVSuMyCouponCell::setModel(const std::shared_ptr<JVSuCouponModel>& value) {
    model = value;
    moneyL->setAttributedText(
        ChannelStrings::getPriceAttribute(base::format("¥%@", model->coupon_money), ui::Font::systemFont(20)));
    manL->setText(base::format("满%@可用", model->pay_money));
    showL->setText(base::format("满%@减%@", model->pay_money, model->coupon_money));
    nameL->setText(base::format("%@可用", model->gamename));
    timeL->setText(base::format("%@到期", model->end_time));
}

void JVSuMyCouponCell::setStatus(const std::string& value) {
    status = value;
    // The text is compared as a number: "1" picks secondBackground, while "2" and "0" both pick
    // firstBackground.
    bgPic->setImage(base::intValue(status) == 1 ? secondBackground : firstBackground);
}

void JVSuMyCouponCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->width();
    bgPic->setFrame({16, 8, width - 32, 84});
    moneyL->setFrame({16, 22, kValueWidth, 36});
    manL->setFrame({16, 58, kValueWidth, 20});
    // The texts start right of the value part, at 16 + 110 + 20 = 146. In a cell 375 wide the card
    // ends at 359 and the texts are 375 - 32 - 146 = 197 wide, so they end at 343, 16 inside the
    // card.
    const double text = 16 + kValueWidth + 20;
    const double textWidth = std::max(0.0, width - 32 - text);
    showL->setFrame({text, 18, textWidth, 22});
    nameL->setFrame({text, 42, textWidth, 18});
    timeL->setFrame({text, 62, textWidth, 18});
}
