/*
 * Shows a gift pack in one of two forms and gives its single button the matching action. The
 * pack's "status" decides both, read afresh from the stored value at each fill and each tap. A
 * claim does not alter the row itself: the list is reloaded through doRefrsh and fills the row
 * again.
 */
#include "channel/accountcentre/JVGiftCell.h"

#include "channel/accountcentre/JVGiftClaim.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/ReplyValue.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"

bool JVGiftCell::isClaimed() const {
    return ReplyEnvelope::flag(dic, "status");
}

void JVGiftCell::setDic(const base::Value& value) {
    // Stored first, because isClaimed reads the member and not the argument.
    dic = value;
    nameL->setText(ReplyValue::text(dic, "name"));
    const bool claimed = isClaimed();
    btn->setTitle(claimed ? "复制" : "领取");
    btn->setBackgroundColor(claimed ? ui::Color::lightGray() : ui::Color::fromHex("#6137E7"));
    showL->setText(claimed ? base::format("礼包码：%@", ReplyValue::text(dic, "code"))
                           : ReplyValue::text(dic, "excerpt"));
    timeL->setText(claimed ? ReplyValue::text(dic, "card_context")
                           : base::format("有效期至：%@", ReplyValue::text(dic, "end_time")));
}

void JVGiftCell::doBtnClick() {
    if (isClaimed()) {
        ui::Pasteboard::general().setString(ReplyValue::text(dic, "code"));
        // The delayed block captures nothing of the cell, so it may run after the row has been
        // reused or released.
        base::Dispatch::main().after(kCopiedToastDelay, [] { HVJMessage::showMessage(std::string(kCopied)); });
        return;
    }
    // A row that was given no claim object ignores the tap.
    if (!claim) return;
    claim->claim(ReplyValue::text(dic, "id"),
                 [refresh = doRefrsh](bool took, const std::optional<std::string>& message) {
                     HVJMessage::showMessage(message);
                     if (took && refresh) refresh();
                 });
}

void JVGiftCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->width();
    btn->setFrame({width - 76, 20, 64, 30});
    // The 104 points are 16 before the text, 12 between text and button, the button's 64 and 12
    // after it. At a width of 343 the text spans 16 to 255 and the button 267 to 331.
    const double textWidth = std::max(0.0, width - 104);
    nameL->setFrame({16, 14, textWidth, 22});
    showL->setFrame({16, 42, textWidth, 36});
    timeL->setFrame({16, 80, textWidth, 30});
    if (auto line = contentView()->viewWithTag(kLineTag)) line->setFrame({16, contentView()->height() - 1, width - 32, 1});
}
