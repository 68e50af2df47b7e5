#include "channel/accountcentre/JVSuBillCell.h"

#include "channel/base/ReplyValue.h"
#include "platform/ui/Label.h"

void JVSuBillCell::setDic(const base::Value& value) {
    dic = value;
    timeL->setText(ReplyValue::text(dic, "time"));
    extL->setText(ReplyValue::text(dic, "remark"));
}

void JVSuBillCell::setIsGet(bool value) {
    isGet = value;
    // The tab signs the amount once: an amount the reply signed itself keeps its
    // sign, and no amount shows no sign.
    const std::string money = ReplyValue::text(dic, "money");
    const bool signedAlready = !money.empty() && (money.front() == '+' || money.front() == '-');
    numL->setText(money.empty() || signedAlready ? money : (isGet ? "+" : "-") + money);
}

void JVSuBillCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->width();
    const double height = contentView()->height();
    timeL->setFrame({12, 0, 150, height});
    numL->setFrame({width - 112, 0, 100, height});
    extL->setFrame({170, 0, std::max(0.0, width - 290), height});
    if (auto line = contentView()->viewWithTag(kLineTag)) line->setFrame({12, height - 1, width - 24, 1});
}
