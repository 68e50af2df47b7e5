#include "channel/accountcentre/JVSuBillCell.h"

#include "platform/base/Json.h"
#include "platform/ui/Label.h"

namespace {

// The text form of the row's value under key; a missing value shows nothing.
std::string field(const base::Value& row, const char* key) { return base::Json::text(base::find(row, key)).value_or(""); }

}  // namespace

void JVSuBillCell::setDic(const base::Value& value) {
    dic = value;
    timeL->setText(field(dic, "time"));
    extL->setText(field(dic, "remark"));
}

void JVSuBillCell::setIsGet(bool value) {
    isGet = value;
    numL->setText((isGet ? "+" : "-") + field(dic, "money"));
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
