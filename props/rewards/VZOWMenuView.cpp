/*
 * Lays a white strip and a wrapping caption side by side; the constructor makes both, and
 * layoutSubviews sizes them again at each layout.
 */
#include "props/rewards/VZOWMenuView.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"

VZOWMenuView::VZOWMenuView(ui::Rect frame) : ui::View(frame) {
    marginBg_ = std::make_shared<ui::View>();
    marginBg_->setBackgroundColor(ui::Color::white());
    addSubview(marginBg_);
    menuLabel_ = std::make_shared<ui::Label>();
    menuLabel_->setTextAlignment(ui::TextAlignment::Center);
    menuLabel_->setNumberOfLines(0);
    menuLabel_->setTextColor(ui::Color::rgb(122, 91, 64));
    addSubview(menuLabel_);
    layoutSubviews();
}

void VZOWMenuView::layoutSubviews() {
    ui::View::layoutSubviews();
    const bool landscape = ui::DesignScale::statusBarIsLandscape();
    // The font is chosen at layout, not at construction, so a layout after a rotation picks up the
    // other orientation's size.
    menuLabel_->setFont(ui::Font::namedOrSystem("YouSheBiaoTiHei", landscape ? ui::DesignScale::L(11)
                                                                             : ui::DesignScale::P(10)));
    const ui::Size size = bounds().size;
    marginBg_->setFrame({0, 0, 2, size.height});
    // The label starts past the strip: a 60 x 30 view gives it 58 x 28.
    menuLabel_->setFrame({2, 0, size.width - 2, size.height - 2});
}
