/*
 * Fills, styles and lays out the two labels of a table row, which it finds by tag in the content
 * view. The table's data source calls setIsFirst() and setDic() each time it hands out a cell; the
 * two touch different properties, so their order does not matter.
 */
#include "channel/accountcentre/JVWelfareVipCell.h"

#include "channel/base/ReplyValue.h"
#include "platform/base/Format.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<ui::Label> labelWithTag(ui::TableViewCell& cell, int tag) {
    // Null when no view has the tag or the view is not a label; the callers then skip that label.
    return std::dynamic_pointer_cast<ui::Label>(cell.contentView()->viewWithTag(tag));
}

}  // namespace

void JVWelfareVipCell::setDic(const base::Value& value) {
    dic = value;
    for (int i = 1; i <= 2; ++i) {
        // Pairs tags with keys by position: i = 1 puts "item1" in tag 10, i = 2 puts "item2" in
        // tag 11. The two tags must therefore stay consecutive.
        if (auto label = labelWithTag(*this, kLevelTag + i - 1))
            label->setText(ReplyValue::text(dic, base::format("item%d", i)));
    }
}

void JVWelfareVipCell::setIsFirst(bool value) {
    isFirst = value;
    for (int tag : {kLevelTag, kAmountTag}) {
        auto label = labelWithTag(*this, tag);
        if (!label) continue;
        // Both styles are written out in full, so a cell reused in either direction keeps nothing
        // of the other.
        label->setBackgroundColor(ui::Color::fromHex(isFirst ? "#E2EAFD" : "#F2F3F1"));
        label->setTextColor(ui::Color::fromHex(isFirst ? "#4816CA" : "#666666"));
        label->setFont(ui::Font::systemFont(16, isFirst ? ui::FontWeight::Semibold : ui::FontWeight::Regular));
    }
}

void JVWelfareVipCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // For a content view 300 by 44, the labels are 149 by 42 at x 0 and 151, which leaves 2 points
    // between them and 1 above and below.
    const double half = contentView()->width() / 2;
    const double height = std::max(0.0, contentView()->height() - 2);
    if (auto level = labelWithTag(*this, kLevelTag)) level->setFrame({0, 1, half - 1, height});
    if (auto amount = labelWithTag(*this, kAmountTag)) amount->setFrame({half + 1, 1, half - 1, height});
}
