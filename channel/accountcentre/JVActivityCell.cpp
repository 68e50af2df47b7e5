/*
 * Fills an activity row from one post and places its parts by arithmetic on the cell's content
 * size. Setting a post only stores texts, colour and picture address; the frames follow in the
 * layout pass it requests, because the tag's width depends on its text.
 */
#include "channel/accountcentre/JVActivityCell.h"

#include <algorithm>

#include "channel/base/JVImage.h"
#include "channel/base/JVViewShadow.h"
#include "channel/base/ReplyValue.h"
#include "platform/base/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kMargin = 12;

}  // namespace

void JVActivityCell::setDic(const base::Value& value) {
    dic = value;
    tagL->setText(ReplyValue::text(dic, "flag"));
    tagL->setBackgroundColor(ui::Color::fromHex(ReplyValue::text(dic, "flag_color")));
    nameL->setText(ReplyValue::text(dic, "post_title"));
    timeL->setText(base::format("发布时间：%@", ReplyValue::text(dic, "post_date")));
    // No placeholder while it loads, and no picture for a value that is no address.
    JVImage::setGameIconWithUrlStr(*picView, ReplyValue::text(dic, "pic1"), "");
    // A reused cell still has the frames of its former tag text, so the new text needs a fresh
    // layout.
    setNeedsLayout();
}

void JVActivityCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // Clamped at 0, so that a cell narrower than its two margins gets no negative width.
    const double width = std::max(0.0, contentView()->width() - 2 * kMargin);
    const double pictureHeight = kPictureHeight;
    // At a content height of 206 the card is 194 high; the date line ends at 130 + 36 + 18 = 184,
    // inside it.
    bgView->setFrame({kMargin, kMargin, width, std::max(0.0, contentView()->height() - kMargin)});
    picView->setFrame({0, 0, width, pictureHeight});
    // The tag (its text and 6 points each side) is cut where the card ends.
    const double tagWidth =
        tagL->text().empty() ? 0 : tagL->sizeWithin({std::max(0.0, width - 36), 20}).width + 12;
    tagL->setFrame({12, pictureHeight + 10, tagWidth, 20});
    // The title follows the tag: a tag 42 wide ends at 54 and the title starts at 62. Without a
    // tag it starts at 12, where the tag would have been.
    const double nameX = tagWidth > 0 ? tagL->right() + 8 : 12;
    nameL->setFrame({nameX, pictureHeight + 8, std::max(0.0, width - nameX - 12), 24});
    timeL->setFrame({12, pictureHeight + 36, std::max(0.0, width - 24), 18});
    JVViewShadow::setShadowWithRadius(*bgView, 10);
}
