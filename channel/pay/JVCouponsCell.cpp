/*
 * Builds a voucher card once in the constructor and refills it through setModel each time the cell
 * is given another voucher. setModel keeps its own copy of the voucher, which btnClick later
 * passes to couponsBlock. layoutSubviews places the parts by fixed offsets, with only the name,
 * the validity and the button following the card's width.
 */
#include "channel/pay/JVCouponsCell.h"

#include "platform/base/Format.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<ui::Label> cardLabel(double size, const ui::Color& colour) {
    auto label = std::make_shared<ui::Label>();
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(colour);
    return label;
}

}  // namespace

JVCouponsCell::JVCouponsCell(Style style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    bgView = std::make_shared<ui::View>();
    bgView->setBackgroundColor(ui::Color::white());
    bgView->layer().cornerRadius = 5;
    bgView->setClipsToBounds(true);
    couponsL = cardLabel(22, ui::Color::rgb(255, 80, 60));
    // cardLabel sets the regular weight, so the font of the value is replaced with the bold one
    // here.
    couponsL->setFont(ui::Font::boldSystemFont(22));
    nameL = cardLabel(15, ui::Color::rgb(51, 51, 51));
    moneyL = cardLabel(12, ui::Color::rgb(120, 120, 120));
    timeL = cardLabel(12, ui::Color::rgb(150, 150, 150));
    showL = cardLabel(11, ui::Color::rgb(97, 55, 231));
    btn = std::make_shared<ui::Button>();
    btn->setTitle("立即使用");
    btn->setTitleColor(ui::Color::white());
    btn->titleLabel()->setFont(ui::Font::systemFont(13));
    btn->titleLabel()->setNumberOfLines(0);
    btn->layer().cornerRadius = 5;
    btn->setClipsToBounds(true);
    // One colour per state: setModel only switches the button on or off, and the background
    // changes between blue and grey with it.
    btn->setBackgroundColor(ui::Color::rgb(48, 146, 246), ui::kControlStateNormal);
    btn->setBackgroundColor(ui::Color::rgb(170, 170, 170), ui::kControlStateDisabled);
    // No shared_ptr owns the cell while its constructor runs, so a weak pointer taken here would
    // be empty. The handler holds the bare pointer instead, which means btn must not be used after
    // the cell is gone.
    JVCouponsCell* self = this;
    btn->addTarget([self](ui::Control&) { self->btnClick(); }, ui::kControlEventTouchUpInside);
    contentView()->addSubview(bgView);
    // The element type is spelled out because labels and the button have different pointer types,
    // from which no common list type could be deduced.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{couponsL, nameL, moneyL, timeL, showL, btn})
        bgView->addSubview(view);
}

void JVCouponsCell::setModel(const JVCouponsModel& value) {
    model = value;
    btn->setEnabled(model.isUsable());
    // Each text is set on every call, even to an empty one, so that a reused cell keeps nothing
    // from the voucher it showed before.
    nameL->setText(base::format("%@", model.coupon_name));
    // An amount the voucher does not carry shows nothing, not its unit alone.
    couponsL->setText(model.coupon_money.empty() ? "" : base::format("%@元", model.coupon_money));
    moneyL->setText(model.pay_money.empty() ? "" : base::format("满%@元可用", model.pay_money));
    timeL->setText(base::format("有效期:%@", model.av_time));
    // A gid that reads as 0 marks a general voucher; any other number, 12 for example, marks one
    // for a particular game.
    showL->setText(base::intValue(model.gid) != 0 ? "专用券" : "通用券");
    setNeedsLayout();
}

void JVCouponsCell::btnClick() {
    // The block is optional; calling an empty std::function would throw.
    if (couponsBlock) couponsBlock(model);
}

void JVCouponsCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const ui::Rect bounds = contentView()->bounds();
    // The card is inset by 6 at the top and the bottom: a cell 112 high holds a card of 100, and
    // neighbouring cards stand 12 apart.
    bgView->setFrame({0, 6, bounds.width(), bounds.height() - 12});
    const double width = bgView->bounds().width();
    couponsL->setFrame({12, 12, 100, 30});
    moneyL->setFrame({12, 48, 100, 20});
    showL->setFrame({12, 66, 60, 16});
    // 118 is the left column and 96 the space kept for the button. On a card 320 wide the name is
    // 106 wide and ends at 224, while the button runs from 234 to 308, leaving a margin of 12. On
    // a card narrower than 214 this width would be negative.
    nameL->setFrame({118, 12, width - 118 - 96, 22});
    timeL->setFrame({118, 44, width - 118 - 96, 20});
    btn->setFrame({width - 86, 24, 74, 40});
}
