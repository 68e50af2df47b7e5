#pragma once

#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A row of the activity list: a card with the post's picture across its width, its
// tag on the tag's colour, its title and "发布时间：<date>". Nib "JVActivityCell".
class JVActivityCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVActivityCell";
    static constexpr double kPictureHeight = 130;
    static constexpr double kRowHeight = 206;  // the card under a margin: picture, title and date

    JVActivityCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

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
