#pragma once

#include <memory>

#include "channel/accountcentre/JVSuOrderModel.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A game of the reservation lists: icon, name, the info line (welfare, size,
// players), up to three welfare tags (the labels of view tags 10 to 12) and the box
// app's discount tag, rounded on two corners. Nib "JVSuOrderCell".
class JVSuOrderCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVSuOrderCell";
    static constexpr char kPlaceIcon[] = "jv_tab_gamePlace.png";
    static constexpr int kFirstTagLabel = 10;
    static constexpr int kTagLabels = 3;
    static constexpr int kLineTag = 1;  // the line under the row
    static constexpr double kDiscountRadius = 7;

    JVSuOrderCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    void setModel(const std::shared_ptr<JVSuOrderModel>& value);
    void layoutSubviews() override;

    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> showL;  // info line
    std::shared_ptr<ui::Label> tagL;   // discount tag
    std::shared_ptr<JVSuOrderModel> model;
};
