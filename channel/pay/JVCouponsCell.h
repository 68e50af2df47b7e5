#pragma once

#include <functional>
#include <memory>
#include <string>

#include "channel/pay/JVCouponsModel.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// One voucher card of the voucher picker: name, value, minimum amount, validity,
// whether it is for this game only, and the use button (enabled only for a voucher
// the server marked usable whose value is a plain amount: JVCouponsModel::isUsable).
class JVCouponsCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVCouponsCell";

    JVCouponsCell(Style style, const std::string& reuseIdentifier);

    void setModel(const JVCouponsModel& value);
    // The use button: runs couponsBlock with the model.
    void btnClick();
    void layoutSubviews() override;

    JVCouponsModel model;
    std::function<void(const JVCouponsModel&)> couponsBlock;
    std::shared_ptr<ui::View> bgView;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> couponsL;
    std::shared_ptr<ui::Label> moneyL;
    std::shared_ptr<ui::Label> timeL;
    std::shared_ptr<ui::Label> showL;
    std::shared_ptr<ui::Button> btn;
};
