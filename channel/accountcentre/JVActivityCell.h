#pragma once

#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A row of the activity list: a card with the post's picture, its tag on the tag's
// colour, its title and "发布时间：<date>". Its height follows the picture, which
// keeps the card's width at an aspect of 5:2. Nib "JVActivityCell".
class JVActivityCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVActivityCell";

    JVActivityCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    // The height of a row in a table of that width.
    static double rowHeight(double tableWidth);

    // The row: "post_title", "post_date", "flag", "flag_color", "pic1".
    void setDic(const base::Value& value);
    void layoutSubviews() override;

    // Outlets.
    std::shared_ptr<ui::View> bgView;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> tagL;
    std::shared_ptr<ui::Label> timeL;
    std::shared_ptr<ui::ImageView> picView;
    base::Value dic;
};
