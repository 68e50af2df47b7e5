#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Button;
class CountDownButton;
class Label;
class TextField;
class TextFieldDelegate;
class View;
}  // namespace ui

// The small view makers the channel's interface files share: each makes one view,
// styles it with the colours and sizes it is given, adds it to parent and returns
// it. Free functions; main queue.
namespace JVNibKit {

std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, const std::string& text, const ui::Font& font,
                                 ui::Color color, ui::TextAlignment alignment = ui::TextAlignment::Left);

// A plain white panel.
std::shared_ptr<ui::View> card(ui::View& parent, ui::Rect frame);

// The box a text field sits in: its fill, its border (none without a colour), its
// corner radius and how far the text stands in from either side.
struct FieldBox {
    ui::Color background;
    std::optional<ui::Color> border;
    double cornerRadius;
    double inset;
};

// A text field of 15-point text in a box of frame's size; returns the field.
std::shared_ptr<ui::TextField> field(ui::View& parent, ui::Rect frame, const std::string& placeholder,
                                     const std::shared_ptr<ui::TextFieldDelegate>& delegate, const FieldBox& box,
                                     bool secure = false);

// A rounded button in the accent colour: filled with white title, or outlined with
// the title in the accent.
std::shared_ptr<ui::Button> accentButton(ui::View& parent, ui::Rect frame, const std::string& title,
                                         ui::Color accent, bool filled, const ui::Font& font, double cornerRadius);

// The outlined "get code" button of a form: its title and border in the accent,
// the title in disabled while it counts down.
std::shared_ptr<ui::CountDownButton> codeButton(ui::View& parent, ui::Rect frame, ui::Color accent,
                                                ui::Color disabled, double cornerRadius);

}  // namespace JVNibKit
