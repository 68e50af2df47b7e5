/*
 * Measures wrapped text with a temporary label; text, font and line limit must be set before
 * sizeToFit uses them.
 */
#include "channel/base/JVLabelHeight.h"

#include <memory>

#include "platform/ui/Label.h"

double JVLabelHeight::getLabelHeightByWidth(double width, const std::string& title, const ui::Font& font) {
    auto label = std::make_shared<ui::Label>(ui::Rect{0, 0, width, 0});
    label->setText(title);
    label->setFont(font);
    label->setNumberOfLines(0);
    label->sizeToFit();
    return label->height();
}
