/*
 * Builds ready-styled controls for screens laid out in code. Each function creates its view at the
 * given frame, adds it to parent and returns it, so callers need to keep the pointer only to read
 * or change the control later. The field function differs: it returns a text field that sits
 * inside a box of its own.
 */
#include "channel/base/JVNibKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/CountDownButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace JVNibKit {

std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, const std::string& text, const ui::Font& font,
                                 ui::Color color, ui::TextAlignment alignment) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setText(text);
    made->setFont(font);
    made->setTextColor(color);
    made->setTextAlignment(alignment);
    parent.addSubview(made);
    return made;
}

std::shared_ptr<ui::View> card(ui::View& parent, ui::Rect frame) {
    auto made = std::make_shared<ui::View>(frame);
    made->setBackgroundColor(ui::Color::white());
    parent.addSubview(made);
    return made;
}

std::shared_ptr<ui::TextField> field(ui::View& parent, ui::Rect frame, const std::string& placeholder,
                                     const std::shared_ptr<ui::TextFieldDelegate>& delegate, const FieldBox& box,
                                     bool secure) {
    // The box carries background, border and corners. Only the inner field is returned, so moving
    // or hiding that leaves the box in place, and its superview is the box, not parent.
    auto holder = std::make_shared<ui::View>(frame);
    holder->setBackgroundColor(box.background);
    if (box.border) {
        holder->layer().borderWidth = 1;
        holder->layer().borderColor = *box.border;
    }
    holder->layer().cornerRadius = box.cornerRadius;
    // The inset is taken from both sides: a frame 300 wide with an inset of 12 gives a field from
    // 12 to 288, which is 276 wide.
    auto made =
        std::make_shared<ui::TextField>(ui::Rect{box.inset, 0, frame.width() - 2 * box.inset, frame.height()});
    made->setPlaceholder(placeholder);
    made->setFont(ui::Font::systemFont(15));
    made->setSecureTextEntry(secure);
    made->setDelegate(delegate);
    holder->addSubview(made);
    parent.addSubview(holder);
    return made;
}

std::shared_ptr<ui::Button> accentButton(ui::View& parent, ui::Rect frame, const std::string& title,
                                         ui::Color accent, bool filled, const ui::Font& font, double cornerRadius) {
    auto made = std::make_shared<ui::Button>(frame);
    made->setTitle(title);
    made->titleLabel()->setFont(font);
    made->layer().cornerRadius = cornerRadius;
    made->setClipsToBounds(true);
    // A filled button has a white title on the accent; otherwise the accent colours the border and
    // title, and no background is set.
    if (filled) {
        made->setBackgroundColor(accent);
        made->setTitleColor(ui::Color::white());
    } else {
        made->layer().borderWidth = 1;
        made->layer().borderColor = accent;
        made->setTitleColor(accent);
    }
    parent.addSubview(made);
    return made;
}

std::shared_ptr<ui::CountDownButton> codeButton(ui::View& parent, ui::Rect frame, ui::Color accent,
                                                ui::Color disabled, double cornerRadius) {
    auto made = std::make_shared<ui::CountDownButton>(frame);
    made->setTitleColor(accent);
    // Only the title gets a disabled colour; the border set below is the accent in either state.
    made->setTitleColor(disabled, ui::kControlStateDisabled);
    made->titleLabel()->setFont(ui::Font::systemFont(14));
    made->layer().borderWidth = 1;
    made->layer().borderColor = accent;
    made->layer().cornerRadius = cornerRadius;
    parent.addSubview(made);
    return made;
}

}  // namespace JVNibKit
