/*
 * Turns a tier's flags and the menu number into what the privilege pages show and send. tiers and
 * tierAt pick the tier, vipButtons or sponsorButtons turn its flags into a Buttons value, and
 * showButtons applies that value to the views. claim sends the request through the page's view
 * model, with the path chosen by menu. Nothing is remembered between calls, so a changed tier
 * needs its buttons worked out and shown again.
 */
#include "props/privilege/PropsPrivilegeRules.h"

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "props/core/VZJHDataFormat.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsTapRequest.h"

namespace {

constexpr char kOneTapClaim[] = "一键领取";
constexpr char kClaimed[] = "已领取";
constexpr char kFreeClaim[] = "免费领取";
constexpr char kClaimNow[] = "立即领取";

ui::Font titleFont(double size, double k) { return ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, size * k); }

}  // namespace

long PropsPrivilegeRules::menuNumber(const std::string& menuId) {
    return static_cast<long>(base::integerValue(menuId));
}

// The static empty vector allows a reference to be returned even without a model. Otherwise the
// reference points into the model and holds only while the model lives and its list is unchanged.
const std::vector<List>& PropsPrivilegeRules::tiers(const VZJHPropsModel* model) {
    static const std::vector<List> none;
    if (!model || !model->menu_info || !model->menu_info->list) return none;
    return *model->menu_info->list;
}

// With 3 tiers, index 2 stays 2, while 3 and -1 become 0. An empty list gives 0 too, so the result
// is not proof that a tier exists; tierAt tests for that first.
long PropsPrivilegeRules::shownIndex(const VZJHPropsModel* model, long index) {
    return index >= 0 && index < static_cast<long>(tiers(model).size()) ? index : 0;
}

const List* PropsPrivilegeRules::tierAt(const VZJHPropsModel* model, long index) {
    const auto& rows = tiers(model);
    return rows.empty() ? nullptr : &rows[static_cast<size_t>(shownIndex(model, index))];
}

PropsPrivilegeRules::Buttons PropsPrivilegeRules::vipButtons(long menu, const List& tier) {
    Buttons b;
    b.getShown = true;
    // The configuration is read for menu 3 alone, because the menu test comes first. The claimed
    // branch below takes the recharge button away again.
    b.chargeShown = menu == 3 && rechargeOpen();
    // Closed is tested before claimed, so a tier with is_open 0 keeps the grey one-tap title
    // whatever is_get says.
    if (tier.is_open == 0) {
        b.getTitle = kOneTapClaim;
    } else if (tier.is_get != 0) {
        b.getTitle = kClaimed;
        b.chargeShown = false;
    } else {
        b.getTitle = kOneTapClaim;
        b.getActive = true;
    }
    return b;
}

PropsPrivilegeRules::Buttons PropsPrivilegeRules::sponsorButtons(const List& tier) {
    Buttons b;
    b.getShown = true;
    // The flags are compared with exactly 1 here: is_open 2 does not count as open and goes on to
    // the is_buy test, whereas vipButtons would treat it as open.
    if (tier.is_open == 1) {
        b.getTitle = tier.is_get == 1 ? kClaimed : kFreeClaim;
        b.getActive = tier.is_get != 1;
    } else if (tier.is_buy == 1) {
        b.getTitle = tier.is_get == 1 ? kClaimed : kClaimNow;
        b.getActive = tier.is_get != 1;
    } else {
        // getActive keeps its default false, which makes the claim button grey beside the buy
        // button.
        b.getTitle = kFreeClaim;
        b.buyShown = true;
    }
    return b;
}

bool PropsPrivilegeRules::rechargeOpen() {
    // The text must be exactly "1"; "true" or "01" leaves the recharge button out.
    return VZJHDataFormat::configurationText("openRecharge") == "1";
}

void PropsPrivilegeRules::showButtons(const Buttons& buttons, const List& tier, ui::Button& getBtn,
                                      ui::Button& buyBtn, ui::Button& chargeBtn, double k, double buyFontSize) {
    // Each call sets the visibility and title of all three buttons, so nothing of a previously
    // shown tier remains. The buy and recharge buttons are titled even while hidden.
    getBtn.setHidden(!buttons.getShown);
    if (buttons.getActive) {
        PropsGiftLooks::setActive(getBtn, buttons.getTitle, titleFont(14, k));
    } else {
        setGrey(getBtn, buttons.getTitle, k);
    }
    buyBtn.setHidden(!buttons.buyShown);
    PropsGiftLooks::setActive(buyBtn, buyTitle(tier), titleFont(buyFontSize, k));
    chargeBtn.setHidden(!buttons.chargeShown);
    PropsGiftLooks::setActive(chargeBtn, "充 值", titleFont(14, k));
}

void PropsPrivilegeRules::setGrey(ui::Button& button, const std::string& title, double k) {
    PropsGiftLooks::setGrey(button, ui::AttributedString(title, ui::TextAttributes()
                                                                    .withFont(titleFont(14, k))
                                                                    .withForegroundColor(PropsGiftLooks::outline())));
}

std::string PropsPrivilegeRules::buyTitle(const List& tier) {
    // A tier without total_money reads "¥购买".
    return "¥" + tier.total_money.value_or("") + "购买";
}

std::string PropsPrivilegeRules::claimPath(long menu) {
    switch (menu) {
        case 3:
            return "/getprop/privilege";
        case 4:
            return "/getprop/privilege4";
        case 5:
            return "/getprop/privilege5";
        default:
            return "";
    }
}

void PropsPrivilegeRules::claim(const std::shared_ptr<PropsPageCell>& page, const std::shared_ptr<ui::Button>& button,
                                const std::string& menuId, const List& tier) {
    // A false from begin ends the claim before anything is sent. After a true, the success and
    // failure handlers both receive the same button and menu id.
    if (!PropsTapRequest::begin(*button)) return;
    // The ID is passed twice to the request; a missing one becomes an empty text.
    const std::string id = tier.ID.value_or("");
    page->viewModel()->getpropWithMenuID(
        menuId, id, id, page->userInfo(), claimPath(menuNumber(menuId)),
        PropsTapRequest::success(page, button, "领取成功", menuId), PropsTapRequest::failure(page, button, menuId));
}

std::map<std::string, List> PropsPrivilegeRules::buyDatum(const std::string& menuId, const List& tier) {
    // The map holds a copy of the tier, so the datum stays valid after the model it came from is
    // replaced.
    return {{menuId, tier}};
}

ui::AttributedString PropsPrivilegeRules::moneyLine(long menu, const std::string& total, const ui::Font& font) {
    return PropsGiftLooks::moneyLine(menu == 3 ? "已经充值：" : "累计充值：", total, font);
}

ui::AttributedString PropsPrivilegeRules::subtitle(const std::string& amount, const ui::Font& font) {
    // The three pieces start from the same attributes, so they share the font and differ in colour
    // alone.
    const ui::TextAttributes base = ui::TextAttributes().withFont(font);
    ui::AttributedString text("(累计充值", base.withForegroundColor(PropsGiftLooks::moneyText()));
    text.append(ui::AttributedString(amount, base.withForegroundColor(ui::Color::rgb(225, 41, 87))));
    text.append(ui::AttributedString("元领取)", base.withForegroundColor(PropsGiftLooks::moneyText())));
    return text;
}

std::string PropsPrivilegeRules::countdownText(long seconds) {
    // Integer division drops the rest at each step. 90061 seconds give 1 day, 25 % 24 = 1 hour and
    // 1501 % 60 = 1 minute, and the last second is not shown.
    const long d = seconds / 86400;
    const long h = seconds / 3600 % 24;
    const long m = seconds / 60 % 60;
    // Under a minute the seconds are shown, so 0 reads "倒计时：0秒" and not a bare prefix.
    if (d == 0 && h == 0 && m == 0) return "倒计时：" + std::to_string(seconds % 60) + "秒";
    // A part that is 0 is left out even between two others: 86460 seconds read "倒计时：1天1分".
    const auto part = [](long value, const char* unit) { return value != 0 ? std::to_string(value) + unit : ""; };
    return "倒计时：" + part(d, "天") + part(h, "时") + part(m, "分");
}
