#pragma once

#include <memory>

#include "channel/accountcentre/JVUserMsgModel.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A message of the message centre: icon, title, time and text, with a red dot
// while the message is unread. Nib "JVUserMsgCell".
class JVUserMsgCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVUserMsgCell";
    static constexpr int kLineTag = 1;  // the line under the row

    JVUserMsgCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    void setModel(const std::shared_ptr<JVUserMsgModel>& value);
    void layoutSubviews() override;

    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> timeL;
    std::shared_ptr<ui::Label> showL;
    std::shared_ptr<ui::View> pointView;
    std::shared_ptr<JVUserMsgModel> model;
};
