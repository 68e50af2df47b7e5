#pragma once

#include "platform/base/Value.h"
#include "platform/ui/TableViewCell.h"

// A row of the welfare page's VIP table: the level (label tag 10) and the recharge
// it needs (label tag 11); the heading row is styled apart. Nib "JVWelfareVipCell".
class JVWelfareVipCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVWelfareVipCell";
    static constexpr int kLevelTag = 10;
    static constexpr int kAmountTag = 11;

    JVWelfareVipCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    // The row {"item1": level, "item2": amount}.
    void setDic(const base::Value& value);
    // Heading: "#E2EAFD" behind "#4816CA" semibold; other rows "#F2F3F1" behind
    // "#666666" regular; system 16.
    void setIsFirst(bool value);
    // The two labels share the row, a point apart.
    void layoutSubviews() override;

    bool isFirst = false;
    base::Value dic;
};
