/*
 * Draws one pay way as icon, name, optional balance and check mark. setDic takes the server's row
 * and decides from its code which icon shows and whether the balance is visible; the balance text
 * itself comes from the table's data source. layoutSubviews then measures the texts and shares the
 * row's width between name and balance. The check mark follows the table's own selection through
 * setSelected.
 */
#include "channel/pay/JVPayCell.h"

#include <algorithm>

#include "channel/base/JVImage.h"
#include "channel/base/ReplyValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

// A row without a code reads as 0, which has no icon and no balance.
long codeOf(const base::Value& row) {
    const base::Value* code = base::find(row, "z");
    return code ? static_cast<long>(base::integerValue(*code)) : 0;
}

}  // namespace

JVPayCell::JVPayCell(Style style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    // The check mark shows the selection, so the row needs no highlight of its own.
    setSelectionStyle(SelectionStyle::None);
    iconView = std::make_shared<ui::ImageView>();
    iconView->setContentMode(ui::ContentMode::ScaleAspectFit);
    nameL = std::make_shared<ui::Label>();
    nameL->setFont(ui::Font::systemFont(15));
    nameL->setTextColor(ui::Color::rgb(51, 51, 51));
    moneyL = std::make_shared<ui::Label>();
    moneyL->setFont(ui::Font::systemFont(13));
    moneyL->setTextColor(ui::Color::rgb(150, 150, 150));
    statusBtn = std::make_shared<ui::Button>();
    statusBtn->setImage(JVImage::sdkImageNamed("jv_check_off.png"));
    statusBtn->setImage(JVImage::sdkImageNamed("jv_check_on.png"), ui::kControlStateSelected);
    // The button is only a picture of the state; with its touches off, a tap on it selects the row
    // like a tap elsewhere.
    statusBtn->setUserInteractionEnabled(false);
    line = std::make_shared<ui::View>();
    line->setBackgroundColor(ui::Color::rgb(235, 235, 235));
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{iconView, nameL, moneyL, statusBtn, line})
        contentView()->addSubview(view);
}

std::string JVPayCell::iconName(long code) {
    switch (code) {
        case 1: return "qel_pay_ptbIcon.png";
        case 4: return "qel_pay_djqIcon.png";
        case 5:
        case 31: return "qel_pay_alipayIcon.png";
        case 6:
        case 32: return "qel_pay_wxIcon.png";
        case 10: return "jv_tabbar_xin.png";
        default: return "";
    }
}

bool JVPayCell::showsBalance(long code) { return code == 1 || code == 4 || code == 10; }

void JVPayCell::setDic(const base::Value& row) {
    dic = row;
    nameL->setText(ReplyValue::text(row, "b"));
    const long code = codeOf(row);
    moneyL->setHidden(!showsBalance(code));
    const std::string icon = iconName(code);
    // Setting no image matters on a reused cell, which would otherwise keep the icon of its
    // earlier row.
    iconView->setImage(icon.empty() ? nullptr : JVImage::sdkImageNamed(icon));
    // The name and the balance's visibility have changed, and both enter the widths worked out in
    // layoutSubviews.
    setNeedsLayout();
}

void JVPayCell::setSelected(bool selected, bool animated) {
    ui::TableViewCell::setSelected(selected, animated);
    statusBtn->setSelected(selected);
}

void JVPayCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const ui::Rect bounds = contentView()->bounds();
    iconView->setFrame({15, (bounds.height() - 26) / 2, 26, 26});
    // The balance keeps its place on the row; a name too long for what is left is
    // cut at its end.
    constexpr double kNameX = 51;
    constexpr double kGap = 4;
    // The texts end 50 points before the right edge, 10 short of the check mark. The lower bound
    // keeps the room from going negative on a very narrow cell. With a width of 320 the texts have
    // 51 to 270; a balance 100 wide reserves 104 with its gap, which leaves the name at most 115.
    const double end = std::max(kNameX, bounds.width() - 50);
    const double balance =
        moneyL->isHidden() ? 0
                           : std::min(moneyL->sizeWithin({end - kNameX, bounds.height()}).width + kGap, end - kNameX);
    const double name = nameL->sizeWithin({end - kNameX - balance, bounds.height()}).width;
    nameL->setFrame({kNameX, 0, name, bounds.height()});
    const double balanceX = nameL->frame().maxX() + kGap;
    // When the balance takes all the room, the gap after an empty name can pass the end, so the
    // width is held at zero.
    moneyL->setFrame({balanceX, 0, std::max(0.0, end - balanceX), bounds.height()});
    statusBtn->setFrame({bounds.width() - 40, (bounds.height() - 24) / 2, 24, 24});
    line->setFrame({15, bounds.height() - 0.5, bounds.width() - 15, 0.5});
}
