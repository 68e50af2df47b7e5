/*
 * Shows one sub-account and folds its role details in and out. The model holds the lasting state
 * and the row mirrors it: setModel and doBtnClick both go through setBtnIsShow, which sets
 * btnBottom for the next layout pass. A tap also writes the state back to the model and asks for a
 * reload, since the row cannot change its own height.
 */
#include "channel/accountcentre/JVSuSuNameCell.h"

#include <cairo.h>

#include <numbers>

#include "channel/base/JVImage.h"
#include "platform/base/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kBoxInset = 15;
constexpr double kButtonSize = 30;

// The image turned a quarter turn clockwise, at its own scale.
std::shared_ptr<const ui::Image> turnedRight(const std::shared_ptr<const ui::Image>& image) {
    if (!image || !image->surface()) return image;
    cairo_surface_t* source = image->surface();
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    // The sides swap: an image of 30 by 20 pixels needs a surface of 20 by 30.
    cairo_surface_t* turned = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, height, width);
    cairo_t* cr = cairo_create(turned);
    // Turning about the origin sends (x, y) to (-y, x), which lies left of the surface; the shift
    // by height brings it back. In a 30 by 20 image the bottom left corner (0, 20) goes to (-20,
    // 0) and then to (0, 0), the new top left.
    cairo_translate(cr, height, 0);
    cairo_rotate(cr, std::numbers::pi / 2);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto result = ui::Image::fromSurface(turned, image->scale(), image->name());
    cairo_surface_destroy(turned);
    return result;
}

}  // namespace

void JVSuSuNameCell::awakeFromNib() {
    bgView->layer().borderWidth = 1;
    bgView->layer().borderColor = ui::Color::fromHex("#6137E7");
    btn->setImage(turnedRight(JVImage::sdkImageNamed(kArrowImage)), ui::kControlStateSelected);
}

void JVSuSuNameCell::setModel(const std::shared_ptr<JVSuSubNameModel>& value) {
    model = value;
    // A null model shows as a blank one, so a reused row keeps no text of its former sub-account.
    const JVSuSubNameModel empty;
    const JVSuSubNameModel& shown = model ? *model : empty;
    nameL->setText(shown.nickname);
    lastL->setHidden(!shown.isLastUsed());
    roleL->setText(base::format("角色名：%@", shown.rolename));
    levelL->setText(base::format("等级：%@", shown.rolelevel));
    serverL->setText(base::format("区服：%@", shown.zonename));
    setBtnIsShow(shown.isShow);
}

void JVSuSuNameCell::setBtnIsShow(bool show) {
    btn->setSelected(show);
    btnBottom = show ? 40 : 10;
    titlesView->setHidden(!show);
    setNeedsLayout();
}

void JVSuSuNameCell::doBtnClick(ui::Button& sender) {
    sender.setSelected(!sender.isSelected());
    const bool show = sender.isSelected();
    setBtnIsShow(show);
    // Stored before the refresh: the reload takes both the row's height and its details from the
    // model.
    if (model) model->isShow = show;
    if (doRefreshBlock) doRefreshBlock(indexPath);
}

void JVSuSuNameCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = contentView()->width();
    const double height = contentView()->height();
    bgView->setFrame({kBoxInset, 5, std::max(0.0, width - 2 * kBoxInset), std::max(0.0, height - 10)});
    // The button keeps its place when the row unfolds. Collapsed, the box is 56 tall and y is 56 -
    // 10 - 30 + 2 = 18; expanded, it is 86 tall and y is 86 - 40 - 30 + 2 = 18.
    btn->setFrame({bgView->width() - kButtonSize - 10, bgView->height() - btnBottom - kButtonSize + 2, kButtonSize,
                   kButtonSize});
    nameL->setFrame({15, btn->y(), std::max(0.0, bgView->width() - 140), kButtonSize});
    // In a box w wide the mark ends at w - 60 and the button starts at w - 40, which leaves 20
    // points between them.
    lastL->setFrame({nameL->right() + 5, btn->y() + 6, 60, 18});
    titlesView->setFrame({15, btn->bottom() + 5, std::max(0.0, bgView->width() - 30), 26});
    const double third = titlesView->width() / 3;
    roleL->setFrame({0, 0, third, 26});
    levelL->setFrame({third, 0, third, 26});
    serverL->setFrame({2 * third, 0, third, 26});
}
