/*
 * Implements a one-line text field whose typing goes in at the end of the text. A tap leads to
 * becomeFirstResponder(), which asks the delegate, reports the start of editing and shows the
 * keyboard; resignFirstResponder() undoes this. Typed and deleted characters both pass through
 * replace(), where the delegate can refuse them, while setText() bypasses it.
 */
#include "platform/ui/TextField.h"

#include "platform/base/Text.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextLayout.h"

namespace ui {
namespace {

const Color kPlaceholderColor = Color::rgb(199, 199, 205);
const Color kCaretColor = Color::rgb(0, 122, 255);

}  // namespace

TextField::TextField(Rect frame) : Control(frame) {}

void TextField::setText(const std::string& text) {
    text_ = base::sanitizeUtf8(text);
    setNeedsDisplay();
}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // Holds a reference for the whole call, since a delegate or action callback may drop the last
    // outside owner.
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    if (!View::becomeFirstResponder()) return false;
    // Set before the callbacks, so that one of them can resign the field and have the end of
    // editing reported.
    editing_ = true;
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActions(kControlEventEditingDidBegin);
    // False here when a callback has already resigned; the keyboard then stays away.
    if (editing_) Keyboard::show(*this, nullptr, inputAccessoryView_);
    return true;
}

bool TextField::resignFirstResponder() {
    auto keep = weak_from_this().lock();
    View::resignFirstResponder();
    if (!editing_) return true;
    // Cleared before the callbacks, so a nested resign returns early and the end is reported once.
    editing_ = false;
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActions(kControlEventEditingDidEnd);
    Keyboard::hide(*this);
    return true;
}

bool TextField::replace(TextRange range, const std::string& replacement) {
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textFieldShouldChangeCharacters(*this, range, replacement)) return false;
    text_ = replacingRange(text_, range, replacement);
    setNeedsDisplay();
    sendActions(kControlEventEditingChanged);
    return true;
}

void TextField::insertText(const std::string& text) {
    // An empty range at the end, in UTF-16 units: "a😀" gives {3, 0}.
    const TextRange end{base::utf16Length(text_), 0};
    if (text == "\n") {
        auto keep = weak_from_this().lock();
        if (auto d = delegate(); d && d->textFieldShouldChangeCharacters(*this, end, text)) {
            d->textFieldShouldReturn(*this);
        }
        return;
    }
    std::string line;
    // Dropping single bytes can't split a character, as UTF-8 multibyte sequences hold no ASCII
    // bytes. "a\r\nb" becomes "ab"; "\r\n" leaves nothing, and the delegate isn't asked.
    for (char c : base::sanitizeUtf8(text))
        if (c != '\n' && c != '\r') line += c;
    if (!line.empty()) replace(end, line);
}

void TextField::deleteBackward() {
    if (!text_.empty()) replace(lastCharacterRange(text_), "");
}

void TextField::touchesEnded(const Touch& touch) {
    // Read before the base class handles the touch, which may change the tracking state.
    const bool tapped = isTracking() && isTouchInside(touch);
    Control::touchesEnded(touch);
    if (tapped) becomeFirstResponder();
}

std::string TextField::shownText() const {
    if (!secureTextEntry_) return text_;
    std::string bullets;
    base::forEachCodePoint(text_, [&](char32_t) { bullets += "\u2022"; });
    return bullets;
}

void TextField::draw(cairo_t* cr) const {
    const Rect b = bounds();
    const bool showPlaceholder = text_.empty();
    TextLayout layout(showPlaceholder ? placeholder_ : shownText(), font_, showPlaceholder ? kPlaceholderColor : textColor_);
    layout.setNumberOfLines(1);
    layout.setAlignment(textAlignment_);
    layout.setWidth(b.width());
    const Size used = layout.size();
    // With text and placeholder both empty the layout has no height; the font's line height still
    // gives the caret one.
    const double lineHeight = std::max(used.height, font_.lineHeight());
    const double y = b.y() + (b.height() - lineHeight) / 2;
    // While editing, a text wider than the field shows its end, where typing goes.
    const double scroll = isEditing() && used.width > b.width() ? b.width() - used.width - 2 : 0;
    cairo_save(cr);
    cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
    cairo_clip(cr);
    layout.draw(cr, {b.x() + scroll, y});
    if (isEditing()) {
        const Rect end = showPlaceholder ? layout.firstRectForRange({0, 0})
                                         : layout.firstRectForRange({base::utf16Length(shownText()), 0});
        // In a left-aligned field 100 wide, text 130 wide scrolls by -32, so the caret covers 98
        // to 100, inside the clip.
        const double x = b.x() + scroll + end.x();
        Drawing::fillRect(cr, {x, y, 2, lineHeight}, kCaretColor);
    }
    cairo_restore(cr);
}

}  // namespace ui
