/*
 * Shifts a button's image and title with insets computed once from the current image, text and
 * font; a change to any of these needs another call.
 */
#include "channel/base/JVImageTitleSpacing.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void JVImageTitleSpacing::layoutButtonWithEdgeInsetsStyle(ui::Button& button, int style, double imageTitleSpace) {
    const auto image = button.currentImage();
    const ui::Size imageSize = image ? image->size() : ui::Size{};
    const ui::Size titleSize =
        button.titleLabel()->text().empty() ? ui::Size{} : button.titleLabel()->sizeThatFits({0, 0});
    const double iw = imageSize.width, ih = imageSize.height;
    const double tw = titleSize.width, th = titleSize.height;
    const double h = imageTitleSpace / 2;
    ui::EdgeInsets imageInsets, titleInsets;
    switch (style) {
    case kImageTop:
        imageInsets = {-th - h, 0, 0, -tw};
        titleInsets = {0, -iw, -ih - h, 0};
        break;
    case kImageLeft:
        imageInsets = {0, -h, 0, h};
        titleInsets = {0, h, 0, -h};
        break;
    case kImageBottom:
        imageInsets = {0, 0, -th - h, -tw};
        titleInsets = {-ih - h, -iw, 0, 0};
        break;
    // With an image 20 wide, a title 40 wide and a space of 10, h is 5: the image moves right by
    // 45 and the title left by 25, which swaps them with 10 between. Opposite left and right
    // insets shift a part without resizing its area.
    case kImageRight:
        imageInsets = {0, tw + h, 0, -tw - h};
        titleInsets = {0, -iw - h, 0, iw + h};
        break;
    default:
        break;
    }
    button.setTitleEdgeInsets(titleInsets);
    button.setImageEdgeInsets(imageInsets);
}
