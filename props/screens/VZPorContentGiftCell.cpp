/*
 * Creates the views common to the portrait gift pages and adds them to the content view. The
 * getters return null until drawIt has run, so a page that overrides it has to call this one
 * before using them. Rectangles are scaled by P, while fonts and loose distances are multiplied by
 * k.
 */
#include "props/screens/VZPorContentGiftCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"

void VZPorContentGiftCell::drawIt() {
    using ui::DesignScale;
    const double k = DesignScale::portraitScale();
    const ui::Color brown = ui::Color::rgb(101, 80, 46);
    auto content = contentView();

    dayGiftImage_ = makeDayGiftButton({});
    content->addSubview(dayGiftImage_);
    bottomTipLabel_ = makeLabel(DesignScale::P({22, 484, 320, 22}), ui::Font::namedOrSystem("Helvetica", 10 * k),
                                brown, ui::TextAlignment::Center, 0);
    content->addSubview(bottomTipLabel_);
    const ui::Rect title = DesignScale::P({30, 15, 150, 30});
    titleLabel_ = makeLabel(title, ui::Font::namedOrSystem("YouSheBiaoTiHei", 20 * k), ui::Color::rgb(85, 53, 61),
                            ui::TextAlignment::Center);
    content->addSubview(titleLabel_);
    // title is already scaled, so just the added distances take k: in design points the rules
    // start at 15 + 30 + 12 = 57, aligned with the title's left edge.
    ruleLabel_ = makeLabel({title.x(), title.maxY() + 12 * k, 220 * k, 40 * k},
                           ui::Font::namedOrSystem("Helvetica", 11 * k), brown, ui::TextAlignment::Left, 0);
    content->addSubview(ruleLabel_);
    nosetLabel_ = makeEndedNotice(DesignScale::P({80, 220, 260, 46}), k);
    content->addSubview(nosetLabel_);
}
