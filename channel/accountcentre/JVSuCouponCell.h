#pragma once

#include <memory>

#include "channel/accountcentre/JVSuCouponModel.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A voucher of the claim list: face value, minimum payment, game and validity on
// the voucher card. Nib "JVSuCouponCell".
class JVSuCouponCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVSuCouponCell";

    JVSuCouponCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    // The nib's card image, stretchable between its two ends.
    void awakeFromNib();
    void setModel(const std::shared_ptr<JVSuCouponModel>& value);
    void layoutSubviews() override;

    std::shared_ptr<ui::ImageView> bgPic;
    std::shared_ptr<ui::Label> moneyL;
    std::shared_ptr<ui::Label> manL;
    std::shared_ptr<ui::Label> showL;
    std::shared_ptr<ui::Label> timeL;
    std::shared_ptr<JVSuCouponModel> model;
};
