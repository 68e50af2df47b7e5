#pragma once

#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// An article of the strategy list on a shadowed card: its picture, title and
// publication date ("发布时间：%@"). Nib "JVStrategyCell".
class JVStrategyCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVStrategyCell";

    JVStrategyCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    // The row: "post_title", "post_date" and the picture address "pic1" of the reply.
    void setDic(const base::Value& value);
    void layoutSubviews() override;

    std::shared_ptr<ui::View> bgView;  // the card
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> timeL;
    std::shared_ptr<ui::ImageView> picView;
    base::Value dic;
};
