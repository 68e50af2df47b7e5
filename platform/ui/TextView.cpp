/*
 * Keeps a text, its selection and its scroll offset, and draws and edits them through one lazily
 * made layout. Typing, deleting and composing all end in replace(), which sets the whole text
 * again and then puts the caret and marked range back. Changes to the text drop the layout, and
 * the next drawing, hit test or scroll that needs it makes it anew. Touches become either a scroll
 * or a tap, and a tap goes to a link's delegate call or starts editing.
 */
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Text.h"
#include "platform/ui/Drawing.h"
#include "platform/ui/Keyboard.h"

namespace ui {
namespace {

// Colours links until other link attributes are set, and the caret in every case.
const Color kTint = Color::rgb(0, 122, 255);
// A finger that moves further than this scrolls instead of tapping.
constexpr double kTapSlop = 10;

}  // namespace

TextView::TextView(Rect frame) : View(frame) {
    setBackgroundColor(Color::white());
    linkTextAttributes_.foregroundColor = kTint;
}

void TextView::setText(const std::string& text) {
    textChanged();
    text_ = base::sanitizeUtf8(text);
    attributedText_.reset();
    selectedRange_ = {base::utf16Length(text_), 0};
    markedRange_.reset();
    // Run last, as it may lay out the new text: the old offset is kept but pulled back when the
    // new text is shorter.
    setContentOffset(contentOffset_);
}

void TextView::setAttributedText(std::optional<AttributedString> text) {
    textChanged();
    attributedText_ = std::move(text);
    text_ = attributedText_ ? attributedText_->string() : std::string();
    selectedRange_ = {base::utf16Length(text_), 0};
    markedRange_.reset();
    setContentOffset(contentOffset_);
}

void TextView::setEditable(bool editable) {
    setNeedsDisplay();
    editable_ = editable;
    if (!editable && isFirstResponder()) resignFirstResponder();
}

void TextView::setSelectedRange(TextRange range) {
    const size_t length = base::utf16Length(text_);
    const size_t location = std::min(range.location, length);
    // In a text of 10 units {8, 5} becomes {8, 2} and {12, 3} becomes {10, 0}. Location is clamped
    // first, so the subtraction cannot go below zero.
    selectedRange_ = {location, std::min(range.length, length - location)};
    setNeedsDisplay();
}

void TextView::scrollRangeToVisible(TextRange range) {
    const Rect caret = textLayout().firstRectForRange(range);
    const double top = caret.y() + textContainerInset_.top;
    // At least one font line is counted, so a caret rectangle without height still scrolls a whole
    // line into view.
    const double bottom = std::max(caret.maxY(), top + font_.lineHeight()) + textContainerInset_.top;
    if (top < contentOffset_.y) {
        setContentOffset({0, top - textContainerInset_.top});
    } else if (bottom > contentOffset_.y + bounds().height()) {
        setContentOffset({0, bottom + textContainerInset_.bottom - bounds().height()});
    }
}

void TextView::setMarkedText(const std::string& text) {
    // While composing, each new marked text replaces the one before it. The range is copied out
    // first because setting the text resets markedRange_. The delegate is not asked, only told of
    // the change.
    const TextRange range = markedRange_ ? *markedRange_ : selectedRange_;
    replace(range, base::sanitizeUtf8(text), false, true);
}

void TextView::reloadInputViews() {
    if (editing_) Keyboard::show(*this, inputView_, inputAccessoryView_);
}

void TextView::textChanged() {
    layout_.reset();
    setNeedsDisplay();
}

const TextLayout& TextView::textLayout() const {
    const EdgeInsets& i = textContainerInset_;
    // Never below 1, since a layout takes a width of 0 as no wrapping.
    const double width = std::max(1.0, bounds().width() - i.left - i.right - 2 * kLinePadding);
    // The width is compared here because the bounds and insets can change without textChanged(). A
    // new layout replaces the old one in place, so a reference returned earlier must not be
    // counted on to describe the same lines.
    if (!layout_ || layoutWidth_ != width) {
        layout_ = attributedText_ ? TextLayout(*attributedText_, font_, textColor_) : TextLayout(text_, font_, textColor_);
        layout_->setWidth(width);
        layout_->setNumberOfLines(0);
        layout_->setAlignment(textAlignment_);
        layout_->setLinkAttributes(linkTextAttributes_);
        layoutWidth_ = width;
    }
    return *layout_;
}

Point TextView::textOrigin() const {
    const Rect b = bounds();
    return {b.x() + textContainerInset_.left + kLinePadding - contentOffset_.x,
            b.y() + textContainerInset_.top - contentOffset_.y};
}

double TextView::contentHeight(double textHeight) const {
    return std::ceil(std::max(textHeight, font_.lineHeight())) + textContainerInset_.top + textContainerInset_.bottom;
}

Size TextView::contentSize() const { return {bounds().width(), contentHeight(textLayout().size().height)}; }

void TextView::setContentOffset(Point offset) {
    setNeedsDisplay();
    // An offset at or above the top is the top, however tall the text: no lay-out
    // is needed. A text set before the view has its width would otherwise be laid
    // out here a character a line.
    if (offset.y <= 0) {
        contentOffset_ = {0, 0};
        return;
    }
    // The text is laid out down to the bottom of what the offset shows, no further:
    // a text that reaches below it needs no limit there, and one that ends above it
    // is laid out whole, its height known. Scrolling a long text costs what shows.
    const EdgeInsets& i = textContainerInset_;
    // With an offset of 100, a height of 200 and insets of 8 and 8 this is 284. A text reaching
    // 284 gives a maxY of at least 284 + 16 - 200 = 100, so the offset stands; one ending at 250
    // gives 66 and the offset is cut to that.
    const double shownBottom = offset.y + bounds().height() - i.top - i.bottom;
    const double maxY = std::max(0.0, contentHeight(textLayout().heightDownTo(shownBottom)) - bounds().height());
    contentOffset_ = {0, std::min(offset.y, maxY)};
}

size_t TextView::closestPosition(Point point) const {
    const Point o = textOrigin();
    return textLayout().closestPosition({point.x - o.x, point.y - o.y});
}

std::optional<size_t> TextView::characterIndexAt(Point point) const {
    const Point o = textOrigin();
    return textLayout().characterIndexAt({point.x - o.x, point.y - o.y});
}

Rect TextView::firstRectForRange(TextRange range) const {
    const Point o = textOrigin();
    return textLayout().firstRectForRange(range).offsetBy(o.x, o.y);
}

void TextView::tapAt(Point point) {
    // Holds a shared view alive while delegate calls run, as they may drop its last owner.
    auto keep = weak_from_this().lock();
    if (!editable_ && selectable_ && attributedText_) {
        const auto index = characterIndexAt(point);
        TextRange range;
        const auto attributes = index ? attributedText_->attributesAt(*index, &range) : TextAttributes{};
        if (attributes.link) {
            if (auto d = delegate()) d->textViewShouldInteractWithURL(*this, *attributes.link, range);
            return;
        }
    }
    if (editable_) becomeFirstResponder();
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    if (!View::becomeFirstResponder()) return false;
    editing_ = true;
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    // Checked again because the delegate may have ended editing in the call just made; the
    // keyboard must not come up then.
    if (editing_) Keyboard::show(*this, inputView_, inputAccessoryView_);
    return true;
}

bool TextView::resignFirstResponder() {
    auto keep = weak_from_this().lock();
    View::resignFirstResponder();
    if (!editing_) return true;
    // Cleared before the delegate is told, so a nested call from it returns early and the end is
    // reported once.
    editing_ = false;
    markedRange_.reset();
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
    Keyboard::hide(*this);
    return true;
}

// The range is taken by value: callers pass selectedRange_, which setting the text overwrites
// before the range is last used here.
void TextView::replace(TextRange range, const std::string& replacement, bool askDelegate, bool markReplacement) {
    auto keep = weak_from_this().lock();
    if (auto d = delegate(); askDelegate && d && !d->textViewShouldChangeText(*this, range, replacement)) return;
    if (attributedText_) {
        // Typed text takes the attributes before it, less any link or backing text.
        TextAttributes typing = attributedText_->attributesAt(range.location > 0 ? range.location - 1 : 0);
        typing.link.reset();
        typing.custom.erase(AttributedString::kTextBackedStringAttribute);
        AttributedString edited = attributedText_->substring({0, range.location});
        edited.append(AttributedString(replacement, typing));
        edited.append(attributedText_->substring({range.end(), attributedText_->length()}));
        setAttributedText(std::move(edited));
    } else {
        setText(replacingRange(text_, range, replacement));
    }
    const size_t length = base::utf16Length(replacement);
    // Has to follow the setters above, which move the caret to the end and clear the marked range.
    // Replacing {3, 2} with four units puts the caret at 7.
    setSelectedRange({range.location + length, 0});
    if (markReplacement && length > 0) markedRange_ = TextRange{range.location, length};
    if (auto d = delegate()) d->textViewDidChange(*this);
}

void TextView::insertText(const std::string& text) {
    if (text.empty()) return;
    if (text == "\n" && !isReturnKeyEnabled()) return;
    const TextRange range = markedRange_ ? *markedRange_ : selectedRange_;
    markedRange_.reset();
    replace(range, base::sanitizeUtf8(text));
}

void TextView::deleteBackward() {
    markedRange_.reset();
    if (selectedRange_.length > 0) {
        replace(selectedRange_, "");
    } else if (selectedRange_.location > 0) {
        // The text is cut at the caret, so its last character has the same range in the full text.
        // With the caret at 5 after a two-unit character, {3, 2} is deleted and no half of a pair
        // is left.
        const std::string before = base::utf16Substring(text_, 0, selectedRange_.location);
        replace(lastCharacterRange(before), "");
    }
}

void TextView::touchesBegan(const Touch& touch) {
    touching_ = true;
    dragging_ = false;
    touchStart_ = touch.locationInView(this);
    offsetAtTouchStart_ = contentOffset_;
}

void TextView::touchesMoved(const Touch& touch) {
    if (!touching_) return;
    const Point p = touch.locationInView(this);
    // The bounds do not move while scrolling here, so the finger is measured from
    // where it went down in the unscrolled view.
    const double dy = p.y - touchStart_.y;
    // Once set, this stays set until the touch ends, so a finger that comes back to its start is
    // still no tap. A move of 6 across and 9 down is about 10.8 and counts as a drag, even with
    // scrolling disabled.
    if (!dragging_ && std::hypot(p.x - touchStart_.x, dy) > kTapSlop) dragging_ = true;
    // Taken from the offset at touch down, not added up move by move: from 40, a finger 30 higher
    // gives 70.
    if (dragging_ && scrollEnabled_) setContentOffset({0, offsetAtTouchStart_.y - dy});
}

void TextView::touchesEnded(const Touch& touch) {
    const bool tap = touching_ && !dragging_;
    // The touch state is reset before tapAt(), whose delegate call can run other code on this
    // view.
    touching_ = dragging_ = false;
    if (tap) tapAt(touch.locationInView(this));
}

void TextView::touchesCancelled(const Touch&) { touching_ = dragging_ = false; }

void TextView::draw(cairo_t* cr) const {
    const Rect b = bounds();
    const TextLayout& layout = textLayout();
    const Point origin = textOrigin();
    cairo_save(cr);
    cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
    cairo_clip(cr);
    if (text_.empty()) drawPlaceholder(cr);
    layout.draw(cr, origin);
    if (isEditing() && selectedRange_.length == 0) {
        const Rect end = layout.firstRectForRange({selectedRange_.location, 0});
        const double height = end.height() > 0 ? end.height() : font_.lineHeight();
        Drawing::fillRect(cr, {origin.x + end.x(), origin.y + end.y(), 2, height}, kTint);
    }
    cairo_restore(cr);
}

void TextView::drawPlaceholder(cairo_t* cr) const {
    if (placeholder_.empty()) return;
    // Made for each paint and kept apart from layout_, which holds the text's own lines. The same
    // width, alignment and origin put the placeholder where typed text will appear.
    TextLayout layout(placeholder_, font_, placeholderColor_);
    const EdgeInsets& i = textContainerInset_;
    layout.setWidth(std::max(1.0, bounds().width() - i.left - i.right - 2 * kLinePadding));
    layout.setNumberOfLines(0);
    layout.setAlignment(textAlignment_);
    layout.draw(cr, textOrigin());
}

}  // namespace ui
