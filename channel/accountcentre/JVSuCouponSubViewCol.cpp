/*
 * Draws one sub-account of the chooser: setDic fills the texts and the status colours, while
 * setSelected recolours only the nickname box, so the two can run in either order.
 */
#include "channel/accountcentre/JVSuCouponSubViewCol.h"

#include "channel/base/ReplyValue.h"
#include "platform/base/Json.h"
#include "platform/ui/Label.h"

namespace {

const ui::Color kBlue = ui::Color::fromHex("#4958A7");
const ui::Color kDarkGrey = ui::Color::rgb(85, 85, 85);

}  // namespace

void JVSuCouponSubViewCol::awakeFromNib() {
    subL->layer().borderColor = ui::Color::lightGray();
    statusL->layer().borderColor = ui::Color::fromHex("#C8C8C8");
}

void JVSuCouponSubViewCol::setDic(const base::Value& value) {
    dic = value;
    subL->setText(ReplyValue::text(dic, "nickname"));
    // A missing status reads as the empty text, which differs from kUnclaimed and so gets the
    // marked look.
    const std::string status = base::Json::text(base::find(dic, "status")).value_or("");
    statusL->setText(status);
    const bool unclaimed = status == kUnclaimed;
    statusL->setBackgroundColor(unclaimed ? ui::Color::clear() : ui::Color::fromHex("#b5bcd5"));
    statusL->setTextColor(unclaimed ? ui::Color::lightGray() : kBlue);
}

// Runs for both states, so a cell that loses the selection gets its grey border and text back.
void JVSuCouponSubViewCol::setSelected(bool selected) {
    ui::CollectionViewCell::setSelected(selected);
    subL->layer().borderColor = selected ? kBlue : ui::Color::lightGray();
    subL->setTextColor(selected ? kBlue : kDarkGrey);
    subL->setNeedsDisplay();
}
