/*
 * Draws the landscape holiday page and fills it from the menu's model. drawIt adds the header
 * image, banner label and board after the base page has drawn its own views; binDataWithEvent then
 * picks out the model and passes it to the badge, the tip, the banner and the board. The board's
 * answer decides between the header image and the ended-activity notice. hgmodel_ is kept for the
 * badge tap, which claims with its menu id.
 */
#include "props/rewards/VZHolidayWelfareCell.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/rewards/HolidayWelfareBoard.h"
#include "props/screens/PropsDailyGiftBadge.h"

namespace {

// The banner: a fixed size on every screen, filled with the pattern image.
ui::AttributedString bannerText(const std::string& title) {
    ui::TextShadow shadow;
    shadow.color = ui::Color::rgb(147, 104, 51);
    shadow.offset = {0, 2};
    shadow.blurRadius = 2;
    return ui::AttributedString(title, ui::TextAttributes()
                                           .withFont(ui::Font::namedOrSystem("YouSheBiaoTiHei", 20))
                                           .withForegroundPattern(ui::Image::named("VADUVIVO.bundle/gifts/fontchange"))
                                           .withStroke(-2, ui::Color::rgb(191, 94, 29))
                                           .withShadow(shadow));
}

}  // namespace

void VZHolidayWelfareCell::drawIt() {
    VZRightViewCell::drawIt();
    titleLeftLine()->setHidden(true);
    titleBottomLine()->setHidden(true);
    topBg_ = std::make_shared<ui::ImageView>(ui::DesignScale::L({10, 32, 479, 35}));
    topBg_->setImage(ui::Image::named("VADUVIVO.bundle/gifts/holiday_topbg"));
    topBg_->setUserInteractionEnabled(true);
    contentView()->addSubview(topBg_);
    holidayLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 0, topBg_->bounds().width(), ui::DesignScale::L(30)});
    holidayLabel_->setTextAlignment(ui::TextAlignment::Center);
    topBg_->addSubview(holidayLabel_);
    // shared_from_this needs the cell to be owned by a shared_ptr already, so drawIt cannot be run
    // from a constructor.
    board_ = HolidayWelfareBoard::make({true,
                                        {12, 70, 102, 88},
                                        {346, 70, 128, 80},
                                        {94, 67, 407, 20},
                                        {124, 92, 444, 20},
                                        {0, 120, 479, 20},
                                        20,
                                        12,
                                        1,
                                        {15, 140, 474, 227},
                                        {0, 0, 0, 0}},
                                       std::static_pointer_cast<PropsPageCell>(shared_from_this()));
}

void VZHolidayWelfareCell::binDataWithEvent(const std::string& menuId, const MenuModels& data, long) {
    if (menuId != kMenuId) return;
    // May be null; the badge then gets 0 and the tip and banner an empty text, which replaces what
    // an earlier bind showed.
    hgmodel_ = modelFor<VZHolidayGiftModel>(menuId, data);
    PropsDailyGiftBadge::bindLater(dayGiftImage(), hgmodel_ ? hgmodel_->day_gift_get : 0, true);
    topTipLabel()->setText(hgmodel_ ? hgmodel_->rule_1.value_or("") : "");
    holidayLabel_->setAttributedText(bannerText(hgmodel_ ? hgmodel_->title.value_or("") : ""));
    // bind tells whether there is something to show. The notice and the header image are set from
    // it in opposite senses, so just one of them is visible.
    const bool shown = board_->bind(hgmodel_);
    nosetLabel()->setHidden(shown);
    topBg_->setHidden(!shown);
}

void VZHolidayWelfareCell::dayGiftImageClick() {
    // Without a bound model there is no menu id to claim for, so the tap is dropped.
    if (!hgmodel_) return;
    PropsDailyGiftBadge::claim(std::static_pointer_cast<PropsPageCell>(shared_from_this()), dayGiftImage(),
                               hgmodel_->menu_id.value_or(""), true);
}
