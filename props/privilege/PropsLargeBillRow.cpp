/*
 * Turns the shared pack row into a large-bill row. The constructor translates this row's look into
 * the base's, and the overrides supply the title strip, the lettering and the data a buy sends.
 */
#include "props/privilege/PropsLargeBillRow.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "props/screens/PropsGiftLooks.h"

// The strip's image and frame are not part of the base's look, so they are kept here for
// placeTitle. titleImage_ stores the bare pointer: the text passed in must outlive the row, as a
// string literal does.
PropsLargeBillRow::PropsLargeBillRow(Style style, std::string reuseIdentifier, const Look& look)
    : PropsPackRow(style, std::move(reuseIdentifier),
                   PropsPackRow::Look{look.landscape, "VADUVIVO.bundle/gifts/limitbuy_cellbg", look.contentBg,
                                      look.titleLabel, look.scrollView, look.getBtn, 16, look.prizeStep,
                                      look.prizeWidth, look.stripExtra, false}),
      titleImage_(look.titleImage),
      titleFrame_(look.titleBg) {}

base::Value PropsLargeBillRow::buyData(const List& pack) {
    base::Value data = base::Value::object();
    // One ID fills two keys. A pack with ID "7" and a title but no pay_money gives remarks "7",
    // good_id "7" and the title, with no money key.
    if (pack.ID) {
        data["remarks"] = *pack.ID;
        data["good_id"] = *pack.ID;
    }
    if (pack.pay_money) data["money"] = *pack.pay_money;
    if (pack.title) data["title"] = *pack.title;
    return data;
}

ui::AttributedString PropsLargeBillRow::styledTitle(const std::string& title) {
    ui::TextShadow shadow;
    shadow.color = ui::Color::rgb(147, 104, 51);
    shadow.offset = {0, 2};
    shadow.blurRadius = 2;
    return ui::AttributedString(title, ui::TextAttributes()
                                           .withFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, 16))
                                           .withForegroundPattern(ui::Image::named("VADUVIVO.bundle/gifts/fontchange"))
                                           .withShadow(shadow)
                                           .withStroke(-2, ui::Color::rgb(191, 94, 29)));
}

void PropsLargeBillRow::placeTitle() {
    titleBg_ = std::make_shared<ui::ImageView>(ui::Image::named(titleImage_));
    titleBg_->setFrame(s(titleFrame_));
    titleBg_->setUserInteractionEnabled(true);
    // The strip goes in before the label so that the title lies on top of it.
    contentView()->addSubview(titleBg_);
    contentView()->addSubview(titleLabel());
}

void PropsLargeBillRow::bindTitle(const List& pack) {
    // A pack without a title sets an empty text, so a reused row does not keep the title of the
    // pack it showed before.
    titleLabel()->setAttributedText(styledTitle(pack.title.value_or("")));
}
