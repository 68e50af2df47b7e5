#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "props/core/List.h"
#include "props/core/VZJHPropsModel.h"

namespace ui {
class Button;
}
class PropsPageCell;

// The rules the privilege pages (menus 3, 4, 5) share in both orientations: which
// tier a page shows, the claim, buy and recharge buttons of a tier by its flags, the
// claim request, the buy's datum, and the texts of the header. Menus 3 and 5 are VIP
// gifts (a flag counts as set when it is not 0), menu 4 the sponsor tiers (a flag
// counts only when it is 1). Stateless; main queue (the button looks change views).
class PropsPrivilegeRules {
public:
    // What a tier's buttons show.
    struct Buttons {
        bool getShown = false;
        std::string getTitle;
        bool getActive = false;
        bool buyShown = false;
        bool chargeShown = false;
    };

    // The menu id's integer value (a text that is not a number reads 0).
    static long menuNumber(const std::string& menuId);
    static bool isVipMenu(long menu) { return menu == 3 || menu == 5; }
    static bool isSponsorMenu(long menu) { return menu == 4; }

    // The tiers of the model; none without a model or a list.
    static const std::vector<List>& tiers(const VZJHPropsModel* model);
    // The tier at index; one outside the list shows the first. nullptr for no tiers.
    static const List* tierAt(const VZJHPropsModel* model, long index);
    // The index tierAt shows for index.
    static long shownIndex(const VZJHPropsModel* model, long index);

    // The VIP tier: "一键领取" grey while closed, "已领取" grey once claimed (and no
    // recharge button), else "一键领取" active; the recharge button on menu 3 only
    // and only when the configuration's openRecharge reads "1".
    static Buttons vipButtons(long menu, const List& tier);
    // The sponsor tier: claimed "已领取" grey; open "免费领取" active; closed and
    // bought "立即领取" active; closed and not bought the buy button beside a grey
    // "免费领取". No recharge button.
    static Buttons sponsorButtons(const List& tier);
    // Shows the buttons: the claim button titled in the active or grey look, the
    // buy button with buyTitle in the active look (buyFontSize design points), the
    // recharge button "充 值" active; k turns design points into points.
    static void showButtons(const Buttons& buttons, const List& tier, ui::Button& getBtn, ui::Button& buyBtn,
                            ui::Button& chargeBtn, double k, double buyFontSize);
    // The grey look with its plain brown title (YouSheBiaoTiHei 14 design points).
    static void setGrey(ui::Button& button, const std::string& title, double k);
    // Whether the configuration offers the recharge button of menu 3.
    static bool rechargeOpen();

    // "¥<total_money>购买".
    static std::string buyTitle(const List& tier);
    // The claim path of the menu: "/getprop/privilege", "/getprop/privilege4",
    // "/getprop/privilege5"; "" for another menu.
    static std::string claimPath(long menu);
    // Claims the tier for the page's role with the page's own view model, a
    // PropsTapRequest of button; success shows "领取成功" and sends the reload event
    // with the menu id, on the main queue, while the page is there.
    static void claim(const std::shared_ptr<PropsPageCell>& page, const std::shared_ptr<ui::Button>& button,
                      const std::string& menuId, const List& tier);
    // What the buy event carries: the tier under the menu id.
    static std::map<std::string, List> buyDatum(const std::string& menuId, const List& tier);

    // The header's money line: "已经充值：" on menu 3, "累计充值：" on the others, then
    // the total and "元" in red.
    static ui::AttributedString moneyLine(long menu, const std::string& total, const ui::Font& font);
    // "(累计充值<amount>元领取)" in font, the amount in its own red.
    static ui::AttributedString subtitle(const std::string& amount, const ui::Font& font);
    // "倒计时：" with days, hours and minutes where not 0 ("倒计时：1天1时1分"), or with
    // the seconds alone when all three are 0 ("倒计时：45秒").
    static std::string countdownText(long seconds);
};
