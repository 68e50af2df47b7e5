/*
 * Creates the views common to the portrait mall pages, which are null until drawIt has run. The
 * tips belong to the bottom panel and move with it.
 */
#include "props/screens/VZPorContentMallCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void VZPorContentMallCell::drawIt() {
    using ui::DesignScale;
    const double k = DesignScale::portraitScale();
    auto content = contentView();

    bottomBg_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/portrait/bg_mallbottom"));
    bottomBg_->setFrame(DesignScale::P({8, 361, 365, 84}));
    content->addSubview(bottomBg_);
    // Relative to the panel: on the page the text starts at 8 + 32 = 40 and ends at 310, 3 short
    // of the gift button at 313.
    bottomTips_ = makeLabel(DesignScale::P({32, 25, 270, 40}), ui::Font::namedOrSystem("FZCuYuan-M03S", 9 * k),
                            ui::Color::rgb(184, 93, 53), ui::TextAlignment::Left, 0);
    bottomBg_->addSubview(bottomTips_);
    dayGiftImage_ = makeDayGiftButton(DesignScale::P({313, 390, 52, 55}));
    content->addSubview(dayGiftImage_);
    nosetLabel_ = makeEndedNotice(DesignScale::P({80, 180, 260, 46}), k);
    content->addSubview(nosetLabel_);
}
