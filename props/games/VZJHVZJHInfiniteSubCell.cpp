/*
 * Builds the row's two views once, a text label on the left and a state picture on the right, and
 * fills both again on every bind, from either a time rule or a pay rule.
 */
#include "props/games/VZJHVZJHInfiniteSubCell.h"

#include "platform/base/Format.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void VZJHVZJHInfiniteSubCell::setupCell() {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    contentLabel_ = std::make_shared<ui::Label>(ui::DesignScale::ofStatusBar(ui::Rect{0, 0, 220, 44}));
    contentLabel_->setFont(ui::Font::namedOrSystem("Helvetica", ui::DesignScale::ofStatusBar(12)));
    contentLabel_->setTextColor(ui::Color::rgb(0x88, 0x62, 0x45));
    // Zero lifts the line limit, so a long rule wraps inside the label.
    contentLabel_->setNumberOfLines(0);
    contentView()->addSubview(contentLabel_);
    statusImage_ = std::make_shared<ui::ImageView>(ui::DesignScale::ofStatusBar(ui::Rect{230, 12, 65, 20}));
    contentView()->addSubview(statusImage_);
}

void VZJHVZJHInfiniteSubCell::binTimeRuleData(const IRTime_rules& rule) {
    timemodel_ = rule;
    contentLabel_->setText(base::format("在线%lld分钟，可获得%lld次刷充机会。", (long long)rule.online_times,
                                        (long long)rule.get_nums));
    showStatus(rule.is_get);
}

// Only paymodel_ is replaced here; a time rule bound earlier to a reused row stays in timemodel_.
void VZJHVZJHInfiniteSubCell::binPayRuleData(const IRPay_rules& rule) {
    paymodel_ = rule;
    contentLabel_->setText(base::format("累充%lld元，可获得%lld次刷充机会。", (long long)rule.total_money,
                                        (long long)rule.get_nums));
    showStatus(rule.is_get);
}

void VZJHVZJHInfiniteSubCell::showStatus(int64_t isGet) {
    // Values other than 1 and 2 fall to picture 0, so an isGet of 3 shows Infinite_status0.
    const int picture = isGet == 2 ? 2 : isGet == 1 ? 1 : 0;
    statusImage_->setImage(ui::Image::named(base::format("VADUVIVO.bundle/gifts/Infinite_status%d", picture)));
}
