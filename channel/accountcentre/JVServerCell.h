#pragma once

#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A row of the server-opening list: a dot, the server's name, its opening day and
// hour, and whether it has opened ("已开服" on light grey, else "未开服" on
// "#6137E7"). Nib "JVServerCell".
class JVServerCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVServerCell";

    JVServerCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    // The dot becomes a template tinted "#6137E7".
    void awakeFromNib();
    // The row: "servername", "day", "hour", "status".
    void setDic(const base::Value& value);
    void layoutSubviews() override;

    // Outlets.
    std::shared_ptr<ui::Label> serverL;
    std::shared_ptr<ui::Label> timeL;
    std::shared_ptr<ui::Label> statusL;
    std::shared_ptr<ui::ImageView> pointIcon;
    base::Value dic;
};
