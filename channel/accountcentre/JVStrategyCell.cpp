/*
 * Fills an article card from one row of the reply and lays it out by hand: the picture across the
 * top, then the title and the date below it.
 */
#include "channel/accountcentre/JVStrategyCell.h"

#include "channel/base/JVImage.h"
#include "channel/base/ReplyValue.h"
#include "platform/base/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kPictureHeight = 160;

}  // namespace

void JVStrategyCell::setDic(const base::Value& value) {
    dic = value;
    nameL->setText(ReplyValue::text(dic, "post_title"));
    timeL->setText(base::format("发布时间：%@", ReplyValue::text(dic, "post_date")));
    JVImage::setGameIconWithUrlStr(*picView, ReplyValue::text(dic, "pic1"), "");
}

void JVStrategyCell::layoutSubviews() {
    // The base class goes first, so that the content view's size is settled before it is read.
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->width();
    const double height = contentView()->height();
    // The card keeps margins of 16 and 8; the clamps stop a tiny content view from giving negative
    // sizes. In a content view 243 high the card is 227, and the date line ends at 218.
    bgView->setFrame({16, 8, std::max(0.0, width - 32), std::max(0.0, height - 16)});
    const double inner = bgView->width();
    picView->setFrame({0, 0, inner, kPictureHeight});
    nameL->setFrame({12, kPictureHeight + 12, std::max(0.0, inner - 24), 24});
    timeL->setFrame({12, kPictureHeight + 40, std::max(0.0, inner - 24), 18});
    // The card's shadow: corners of 10, a light grey shadow of radius 3 all round.
    bgView->layer().cornerRadius = 10;
    bgView->layer().shadowColor = ui::Color::rgb(230, 230, 230);
    bgView->layer().shadowOpacity = 0.9;
    bgView->layer().shadowRadius = 3;
    bgView->layer().shadowOffset = {0, 0};
}
