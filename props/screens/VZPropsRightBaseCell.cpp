/*
 * Lays out the views shared by the landscape mall pages, from fixed design-screen frames converted
 * by DesignScale::L.
 */
#include "props/screens/VZPropsRightBaseCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void VZPropsRightBaseCell::drawIt() {
    using ui::DesignScale;
    const double k = DesignScale::landscapeScale();
    auto content = contentView();

    dayGiftImage_ = makeDayGiftButton(DesignScale::L({456, 305, 52, 55}));
    content->addSubview(dayGiftImage_);
    topTipLabel_ = makeLabel(DesignScale::L({15, 48, 150, 25}), ui::Font::namedOrSystem("FZCuYuan-M03S", 8 * k),
                             ui::Color::rgb(218, 214, 211), ui::TextAlignment::Left, 0);
    content->addSubview(topTipLabel_);
    // No image is set here, so the panel stays empty until a page supplies one.
    cellContentImage_ = std::make_shared<ui::ImageView>(DesignScale::L({10, 85, 445, 245}));
    content->addSubview(cellContentImage_);
    // Added last so that it lies over the panel image, which it overlaps between x 120 and 455 in
    // design points.
    nosetLabel_ = makeEndedNotice(DesignScale::L({120, 180, 480, 46}), k);
    content->addSubview(nosetLabel_);
}
