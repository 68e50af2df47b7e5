/*
 * Draws one stage button, a gift picture with a status plate, and restyles it when getGiftStauts
 * receives a status and a stage index. The same call reports a bar width through the progress
 * block, so the block has to be set before the status for that width to arrive.
 */
#include "props/gifts/VZDayChildBtn.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<const ui::Image> gifts(const std::string& name) {
    return ui::Image::named("VADUVIVO.bundle/gifts/" + name);
}

}  // namespace

VZDayChildBtn::VZDayChildBtn() { drawIt(); }

void VZDayChildBtn::drawIt() {
    const auto s = [](const ui::Rect& r) { return ui::DesignScale::ofStatusBar(r); };
    giftBg_ = std::make_shared<ui::ImageView>(s({11, 0, 35, 39}));
    giftBg_->setImage(gifts("coin_gift_normal.png"));
    addSubview(giftBg_);
    statusBg_ = std::make_shared<ui::ImageView>(s({0, 32, 58, 14}));
    statusBg_->setImage(gifts("voucher_status_normal.png"));
    addSubview(statusBg_);
    statusLabel_ = std::make_shared<ui::Label>(s({0, 2, 58, 12}));
    statusLabel_->setFont(ui::Font::namedOrSystem("FZCuYuan-M03S", ui::DesignScale::ofStatusBar(9)));
    statusLabel_->setTextAlignment(ui::TextAlignment::Center);
    statusLabel_->setTextColor(ui::Color::rgb(191, 94, 29));
    statusBg_->addSubview(statusLabel_);
}

void VZDayChildBtn::getGiftStauts(long status, unsigned long index) {
    // An unknown status keeps the previous look and reports no width.
    if (status < 0 || status > 2) return;
    const bool luxury = index == kLuxuryStage;
    const bool active = status == 1;
    const std::string gift = luxury ? "voucher_gift_" : "coin_gift_";
    giftBg_->setImage(gifts(gift + (active ? "normal.png" : "disable.png")));
    statusBg_->setImage(gifts(active ? "voucher_status_normal.png" : "voucher_status_disable.png"));
    statusLabel_->setTextColor(active ? ui::Color::rgb(191, 94, 29) : ui::Color::rgb(95, 47, 14));
    if (luxury) {
        statusLabel_->setText(status == 2 ? "已领取" : "豪华礼包");
    } else {
        statusLabel_->setText(status == 2 ? "已签到" : "签到");
    }
    // A stage that is not reachable stays silent, so it does not overwrite the width another stage
    // reported.
    if (status == 0 || !getProgressBlocks_) return;
    // A third is about 88.3. Stage 1 reports 88.3 when claimable and 176.7 when done; stage 2 done
    // reports the full 265.
    const double third = kBarWidth / 3;
    const double i = static_cast<double>(index);
    getProgressBlocks_(luxury ? 0 : (status == 1 ? i * third : (i + 1) * third));
}
