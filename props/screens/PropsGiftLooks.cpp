/*
 * Turns seconds, amounts and page headers into the texts and button states the gift pages show.
 * Nothing is kept between calls: each function returns a text or changes the views passed in.
 * Switching a button between active and grey sets its touch handling, its image and its title
 * together, so a state can follow another without traces of the one before. The active look builds
 * its title through the same outlining helper that callers can use for their own titles.
 */
#include "props/screens/PropsGiftLooks.h"

#include "platform/base/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "props/core/PropsPageHeader.h"
#include "props/core/VZJHCountdown.h"
#include "props/core/VZJHDataFormat.h"
#include "props/screens/VZPorContentGiftCell.h"
#include "props/screens/VZRightViewCell.h"

// Each part is a division followed by a remainder, so it holds what the larger units leave over:
// 90061 gives 1天1时1分1秒 after the prefix. A zero part drops out even between two others: 86405
// gives 倒计时：1天5秒.
std::string PropsGiftLooks::countdownText(double seconds) {
    const long s = VZJHCountdown::wholeSeconds(seconds);
    const auto part = [](long value, const char* unit) {
        return value != 0 ? base::format("%d", static_cast<int>(value)) + unit : std::string();
    };
    return std::string("倒计时：") + part(s / 86400, "天") + part(s / 3600 % 24, "时") + part(s / 60 % 60, "分") +
           part(s % 60, "秒");
}

// Both pieces start from the same const base attributes, so they share the font and differ in
// colour alone.
ui::AttributedString PropsGiftLooks::moneyLine(const std::string& prefix, const std::string& amount,
                                               const ui::Font& font) {
    const ui::TextAttributes base = ui::TextAttributes().withFont(font);
    ui::AttributedString line(prefix, base.withForegroundColor(moneyText()));
    line.append(ui::AttributedString(amount + "元", base.withForegroundColor(moneyAmount())));
    return line;
}

ui::AttributedString PropsGiftLooks::outlined(const std::string& text, const ui::Font& font, ui::Color fill,
                                              double strokeWidth, ui::Color stroke) {
    return ui::AttributedString(
        text, ui::TextAttributes().withFont(font).withForegroundColor(fill).withStroke(strokeWidth, stroke));
}

void PropsGiftLooks::setActive(ui::Button& button, const std::string& title, const ui::Font& font,
                               double strokeWidth) {
    // Touches are switched on again here because a button greyed earlier has them off.
    button.setUserInteractionEnabled(true);
    button.setBackgroundImage(ui::Image::named(kActiveImage));
    button.setAttributedTitle(outlined(title, font, ui::Color::white(), strokeWidth, outline()));
}

void PropsGiftLooks::setGrey(ui::Button& button, const ui::AttributedString& title) {
    button.setUserInteractionEnabled(false);
    button.setBackgroundImage(ui::Image::named(kGreyImage));
    button.setAttributedTitle(title);
}

void PropsGiftLooks::setGrey(ui::Button& button, const std::string& title, ui::Color colour) {
    button.setUserInteractionEnabled(false);
    button.setBackgroundImage(ui::Image::named(kGreyImage));
    // A styled title left by setActive is cleared first, so that the plain text and its colour are
    // what show.
    button.setAttributedTitle(std::nullopt);
    button.setTitle(title);
    button.setTitleColor(colour);
}

void PropsGiftLooks::showHeader(VZRightViewCell& page, const PropsPageHeader* model) {
    page.topTipLabel()->setText(model ? model->rule_1.value_or("") : "");
    page.titleLabel()->setText(model ? model->title.value_or("") : "");
    // The text has to be set before it is measured. The limit of a million points each way keeps
    // the title from being wrapped, and the measured size then goes into the frame unscaled, while
    // the origin is scaled by L.
    const ui::Size title = page.titleLabel()->sizeThatFits({1e6, 1e6});
    page.titleLabel()->setFrame({ui::DesignScale::L(30), ui::DesignScale::L(62), title.width, title.height});
    page.ruleLabel()->setText(model ? model->rule_2.value_or("") : "");
}

void PropsGiftLooks::showHeader(VZPorContentGiftCell& page, const PropsPageHeader* model, BottomTip tip) {
    // The font size is scaled by hand with k; the frames get their scaling from P.
    const double k = ui::DesignScale::portraitScale();
    ui::TextShadow shadow;
    shadow.color = ui::Color::rgb(244, 241, 233);
    shadow.offset = {0, 1};
    // 482 and 484 are design points and are scaled by P along with the rest of the frame.
    page.bottomTipLabel()->setFrame(ui::DesignScale::P({22, tip == BottomTip::Raised ? 482.0 : 484.0, 320, 22}));
    page.bottomTipLabel()->setAttributedText(ui::AttributedString(
        model ? model->rule_1.value_or("") : "", ui::TextAttributes()
                                                     .withFont(ui::Font::namedOrSystem("Helvetica", 10 * k))
                                                     .withForegroundColor(ui::Color::rgb(114, 68, 11))
                                                     .withShadow(shadow)));
    page.titleLabel()->setText(model ? model->title.value_or("") : "");
    page.ruleLabel()->setFrame(ui::DesignScale::P({30, 57, 320, 40}));
    page.ruleLabel()->setAttributedText(VZJHDataFormat::attContentText(model ? model->rule_2.value_or("") : ""));
}
