/*
 * Fills a message row from its model and places the row's views by hand; setModel writes every
 * text and the dot each time, so a reused cell keeps nothing of its former message.
 */
#include "channel/accountcentre/JVUserMsgCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void JVUserMsgCell::setModel(const std::shared_ptr<JVUserMsgModel>& value) {
    model = value;
    nameL->setText(model ? model->title : "");
    timeL->setText(model ? model->addtime : "");
    showL->setText(model ? model->content : "");
    pointView->setHidden(!model || model->isRead());
}

void JVUserMsgCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->width();
    const double height = contentView()->height();
    iconView->setFrame({15, (height - 44) / 2, 44, 44});
    // The icon ends at x 59, so the dot starts at 51 and stands out 2 points beyond the icon's
    // edge.
    pointView->setFrame({iconView->right() - 8, iconView->y(), 10, 10});
    timeL->setFrame({width - 135, 16, 120, 20});
    // At a width of 320 the time starts at 185 and the title runs from 71 to 180, 5 points short
    // of it; a very narrow row gives width 0, not a negative one.
    nameL->setFrame({iconView->right() + 12, 16, std::max(0.0, timeL->x() - iconView->right() - 17), 20});
    showL->setFrame({nameL->x(), 42, std::max(0.0, width - nameL->x() - 15), 20});
    if (auto line = contentView()->viewWithTag(kLineTag)) line->setFrame({nameL->x(), height - 1, width - nameL->x(), 1});
}
