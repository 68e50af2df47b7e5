/*
 * Fills a server row from one dictionary and places its dot, name, time and status badge by hand
 * for the current cell size.
 */
#include "channel/accountcentre/JVServerCell.h"

#include "channel/base/ReplyEnvelope.h"
#include "channel/base/ReplyValue.h"
#include "platform/base/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void JVServerCell::awakeFromNib() {
    // Template rendering makes the tint below colour the icon's shape in place of its own colours.
    if (const auto& image = pointIcon->image())
        pointIcon->setImage(image->withRenderingMode(ui::Image::RenderingMode::AlwaysTemplate));
    pointIcon->setTintColor(ui::Color::fromHex("#6137E7"));
}

void JVServerCell::setDic(const base::Value& value) {
    dic = value;
    serverL->setText(ReplyValue::text(dic, "servername"));
    timeL->setText(base::format("%@ %@", ReplyValue::text(dic, "day"), ReplyValue::text(dic, "hour")));
    const bool opened = ReplyEnvelope::flag(dic, "status");
    statusL->setText(opened ? "已开服" : "未开服");
    statusL->setBackgroundColor(opened ? ui::Color::lightGray() : ui::Color::fromHex("#6137E7"));
}

void JVServerCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->width();
    const double height = contentView()->height();
    pointIcon->setFrame({16, (height - 8) / 2, 8, 8});
    statusL->setFrame({width - 76, (height - 24) / 2, 60, 24});
    // Leaves 32 before the texts and 80 after them. A width of 375 gives 263, so the time ends at
    // 295, 4 short of the badge at 299; below 112 it stays 0.
    const double textWidth = std::max(0.0, width - 112);
    serverL->setFrame({32, 0, textWidth * 0.45, height});
    timeL->setFrame({32 + textWidth * 0.45, 0, textWidth * 0.55, height});
}
