/*
 * Places a centred white 12-point caption 86 design points down the button; no text is set here,
 * so the creator sets it through name().
 */
#include "props/games/VZJHInfiniteBtn.h"

#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"

VZJHInfiniteBtn::VZJHInfiniteBtn(ui::Rect frame) : ui::Button(frame) {
    name_ = std::make_shared<ui::Label>(ui::DesignScale::ofStatusBar(ui::Rect{0, 86, 104, 15}));
    name_->setFont(ui::Font::systemFont(ui::DesignScale::ofStatusBar(12)));
    name_->setTextColor(ui::Color::white());
    name_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(name_);
}
