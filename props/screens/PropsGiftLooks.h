#pragma once

#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace ui {
class Button;
}
class PropsPageHeader;
class VZPorContentGiftCell;
class VZRightViewCell;

// What the gift, reward and privilege pages share in how they look: the texts of
// their countdowns, the two-colour money line and the looks of their buttons by
// state. Stateless; main queue (the button looks change views).
class PropsGiftLooks {
public:
    static constexpr char kActiveImage[] = "VADUVIVO.bundle/gifts/time_btn_normal";
    static constexpr char kGreyImage[] = "VADUVIVO.bundle/gifts/time_btn_disabled";
    static constexpr char kTitleFont[] = "YouSheBiaoTiHei";
    static ui::Color outline() { return ui::Color::rgb(121, 94, 24); }
    static ui::Color moneyText() { return ui::Color::rgb(85, 53, 61); }
    static ui::Color moneyAmount() { return ui::Color::rgb(242, 66, 66); }

    // "倒计时：" and the non-zero parts of the whole seconds (VZJHCountdown::wholeSeconds):
    // "%d天", then the hours of the day "%d时", "%d分", "%d秒" (86400 gives
    // 倒计时：1天, 3661 倒计时：1时1分1秒; below one second 倒计时： alone).
    static std::string countdownText(double seconds);

    // prefix, amount and "元", all in font: the prefix in moneyText(), the amount
    // and "元" in moneyAmount() ("累计充值：" "128" gives 累计充值：128元 with 128元 red).
    static ui::AttributedString moneyLine(const std::string& prefix, const std::string& amount, const ui::Font& font);

    // text filled with fill and outlined in stroke (strokeWidth: percent of the font
    // size, negative: filled and stroked).
    static ui::AttributedString outlined(const std::string& text, const ui::Font& font, ui::Color fill,
                                         double strokeWidth, ui::Color stroke);

    // Active: tappable, on kActiveImage, title white outlined in outline().
    static void setActive(ui::Button& button, const std::string& title, const ui::Font& font,
                          double strokeWidth = -2);
    // Grey: not tappable, on kGreyImage, with the styled title given.
    static void setGrey(ui::Button& button, const ui::AttributedString& title);
    // Grey with a plain title in colour, replacing any styled title shown before.
    static void setGrey(ui::Button& button, const std::string& title, ui::Color colour);

    // The header texts of a landscape gift page: rule_1 as the top tip, the title
    // at (30, 62) sized to its text, rule_2 as the rules; empty without a model.
    static void showHeader(VZRightViewCell& page, const PropsPageHeader* model);
    // Where a portrait page's bottom tip stands: at the base cell's place
    // (22, 484, 320, 22), or raised two points to (22, 482, 320, 22).
    enum class BottomTip { Base, Raised };
    // The portrait ones: rule_1 as the bottom tip at tip in Helvetica 10 with a
    // light shadow one point down, the title, rule_2 as the rules at
    // (30, 57, 320, 40) with the props rule paragraph style.
    static void showHeader(VZPorContentGiftCell& page, const PropsPageHeader* model, BottomTip tip);
};
