/*
 * Lays out the views shared by the landscape gift-pack and discount pages once, from design-screen
 * frames. The title's rectangle is the anchor for the text block: the title and the rules take
 * their left edge from it, and the rules also take their top from it, while the two lines have
 * frames of their own.
 */
#include "props/screens/VZRightViewCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void VZRightViewCell::drawIt() {
    using ui::DesignScale;
    const double k = DesignScale::landscapeScale();
    const ui::Color brown = ui::Color::rgb(101, 80, 46);
    auto content = contentView();

    dayGiftImage_ = makeDayGiftButton(DesignScale::L({483, 307, 62, 60}));
    content->addSubview(dayGiftImage_);
    topTipLabel_ = makeLabel(DesignScale::L({12, 22, 533, 22}), ui::Font::namedOrSystem("FZCuYuan-M03S", 12 * k), brown);
    content->addSubview(topTipLabel_);
    titleLeftLine_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/title_left_line"));
    titleLeftLine_->setFrame(DesignScale::L({20, 70, 2, 16}));
    content->addSubview(titleLeftLine_);
    // Only the origin and the height are used; the title and the rules each work out their own
    // width.
    const ui::Rect title = DesignScale::L({28, 63, 0, 25});
    titleLabel_ = makeLabel({title.x(), title.y(), content->bounds().width() - title.x(), title.height()},
                            ui::Font::namedOrSystem("YouSheBiaoTiHei", 20 * k), ui::Color::rgb(85, 53, 61));
    content->addSubview(titleLabel_);
    titleBottomLine_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/title_bottom_line"));
    titleBottomLine_->setFrame(DesignScale::L({28, 90, 125, 1}));
    content->addSubview(titleBottomLine_);
    // In design points the rules start at 63 + 25 + 2 = 90 and are 545 - 28 - 65 = 452 wide. They
    // end at x 480, just short of the daily gift button at 483.
    ruleLabel_ = makeLabel({title.x(), title.maxY() + 2 * k, DesignScale::L(545) - title.x() - DesignScale::L(65),
                            DesignScale::L(40)},
                           ui::Font::namedOrSystem("Helvetica", 12 * k), brown, ui::TextAlignment::Left, 0);
    content->addSubview(ruleLabel_);
    // Added last, so it lies over the other views when a page shows it.
    nosetLabel_ = makeEndedNotice(DesignScale::L({150, 180, 480, 46}), k);
    content->addSubview(nosetLabel_);
}
