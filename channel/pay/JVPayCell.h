#pragma once

#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// One pay way of the pay centre: its icon, name, balance (platform coins,
// vouchers and star coins only) and selection mark. Row height 50.
class JVPayCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVPayCell";
    static constexpr double kRowHeight = 50;

    JVPayCell(Style style, const std::string& reuseIdentifier);

    // The cell icon of a pay-way code; empty for a code that is not listed.
    static std::string iconName(long code);
    // Whether a pay way shows a balance.
    static bool showsBalance(long code);

    // Stores the row ("z" code, "b" name, "c" subsidy allowed) and shows it.
    void setDic(const base::Value& row);
    void setSelected(bool selected, bool animated) override;
    void layoutSubviews() override;

    base::Value dic;
    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> moneyL;
    std::shared_ptr<ui::Button> statusBtn;
    std::shared_ptr<ui::View> line;
};
