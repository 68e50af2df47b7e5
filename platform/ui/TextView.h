#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ReturnKeyType.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/View.h"

namespace ui {

class TextView;

// What a text view asks and tells its delegate; every method is optional.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    // Before the characters of range are replaced; the return key comes as "\n".
    virtual bool textViewShouldChangeText(TextView&, TextRange, const std::string&) { return true; }
    virtual void textViewDidChange(TextView&) {}
    virtual void textViewDidEndEditing(TextView&) {}
    // A tap on a link: url is the link's value, range the link's characters. The
    // answer is the platform's permission to open the URL itself; nothing here opens
    // URLs, so the delegate does what the link should do.
    virtual bool textViewShouldInteractWithURL(TextView&, const std::string&, TextRange) { return true; }
};

// A multi-line text, plain or attributed (runs with a link are drawn with the link
// text attributes), editable or read-only, that scrolls vertically when its text
// is taller than its bounds. The text sits inside textContainerInset plus 5 points
// of line padding on each side. A tap on a link asks the delegate about it; any
// other tap makes an editable view the first responder. Typing goes through
// insertText() and deleteBackward() at the selection (the caret is at the end
// after the text is set); an input method composes through setMarkedText() and
// commits with insertText() or unmarkText(). While it edits, the keyboard is up:
// its input view when it has one, else the system keyboard. An empty text shows
// the placeholder.
class TextView : public View, public KeyInput {
public:
    static constexpr double kLinePadding = 5;

    explicit TextView(Rect frame = {});

    const std::string& text() const { return text_; }
    // Setting the text drops an attributed text.
    void setText(const std::string& text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<AttributedString> text);
    const Font& font() const { return font_; }
    void setFont(const Font& font) {
        font_ = font;
        textChanged();
    }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) {
        textColor_ = color;
        textChanged();
    }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) {
        textAlignment_ = alignment;
        textChanged();
    }
    const TextAttributes& linkTextAttributes() const { return linkTextAttributes_; }
    void setLinkTextAttributes(const TextAttributes& attributes) {
        linkTextAttributes_ = attributes;
        textChanged();
    }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool showsVerticalScrollIndicator() const { return showsVerticalScrollIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) {
        showsVerticalScrollIndicator_ = shows;
        setNeedsDisplay();
    }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalScrollIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) {
        showsHorizontalScrollIndicator_ = shows;
        setNeedsDisplay();
    }
    EdgeInsets textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(EdgeInsets insets) {
        textContainerInset_ = insets;
        setNeedsDisplay();
    }
    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The text's size with its insets (all of it laid out); the offset is kept
    // within it, the text laid out only down to what the offset shows.
    Size contentSize() const;
    Point contentOffset() const { return contentOffset_; }
    void setContentOffset(Point offset);

    // The text laid out as drawn; its (0, 0) is at textOrigin() in the bounds. Kept
    // until the text, a look or the width changes: a long text is laid out only as
    // far as it is drawn, measured or hit (TextLayout), and once.
    const TextLayout& textLayout() const;
    Point textOrigin() const;
    // The caret position nearest to point (bounds coordinates), in UTF-16 units.
    size_t closestPosition(Point point) const;
    // The character under point, none beside the text.
    std::optional<size_t> characterIndexAt(Point point) const;
    // The rectangle (bounds coordinates) where range starts.
    Rect firstRectForRange(TextRange range) const;
    // Handles a tap at point as a finger would: a link asks the delegate, else an
    // editable view begins editing.
    void tapAt(Point point);

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder) {
        placeholder_ = placeholder;
        setNeedsDisplay();
    }
    const Color& placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const Color& color) {
        placeholderColor_ = color;
        setNeedsDisplay();
    }

    // The selection, or the caret when empty; set within the text.
    TextRange selectedRange() const { return selectedRange_; }
    void setSelectedRange(TextRange range);
    void scrollRangeToVisible(TextRange range);

    // Input-method composition: the marked text replaces the marked range (else
    // the selection) and stays marked until insertText() or unmarkText().
    void setMarkedText(const std::string& text);
    void unmarkText() { markedRange_.reset(); }
    const std::optional<TextRange>& markedTextRange() const { return markedRange_; }

    // The keyboard's return key: its title, and whether it is enabled only while
    // there is text (a return typed while it is disabled is dropped).
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    bool enablesReturnKeyAutomatically() const { return enablesReturnKeyAutomatically_; }
    void setEnablesReturnKeyAutomatically(bool enables) { enablesReturnKeyAutomatically_ = enables; }
    bool isReturnKeyEnabled() const { return !enablesReturnKeyAutomatically_ || hasText(); }

    // The view the keyboard shows in place of the system keyboard while this view
    // edits; none for the system keyboard. A change shows after reloadInputViews().
    const std::shared_ptr<View>& inputView() const { return inputView_; }
    void setInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }
    // The toolbar shown on top of the keyboard while this view edits.
    const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }
    void reloadInputViews();

    bool isEditing() const { return isFirstResponder(); }
    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    bool handlesOwnTaps() const override { return selectable_ || editable_; }
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void draw(cairo_t* cr) const override;
    std::string accessibilityLabel() const override { return text_; }

private:
    // Replaces range when the delegate agrees (unless asked not to ask), puts the
    // caret after the replacement, marks it when asked to and tells the delegate.
    void replace(TextRange range, const std::string& replacement, bool askDelegate = true,
                 bool markReplacement = false);
    void drawPlaceholder(cairo_t* cr) const;
    // The content's height for a text of textHeight: at least a line, with the insets.
    double contentHeight(double textHeight) const;
    // Drops the kept layout and repaints.
    void textChanged();

    std::string text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::Natural;
    TextAttributes linkTextAttributes_;
    EdgeInsets textContainerInset_{8, 0, 8, 0};
    std::string placeholder_;
    Color placeholderColor_ = Color::rgb(199, 199, 205);
    TextRange selectedRange_;
    std::optional<TextRange> markedRange_;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool enablesReturnKeyAutomatically_ = false;
    std::shared_ptr<View> inputView_;
    std::shared_ptr<View> inputAccessoryView_;
    std::weak_ptr<TextViewDelegate> delegate_;
    Point contentOffset_;
    mutable std::optional<TextLayout> layout_;  // kept for layoutWidth_
    mutable double layoutWidth_ = 0;
    Point touchStart_;        // in bounds coordinates
    Point offsetAtTouchStart_;
    bool dragging_ = false;
    bool touching_ = false;
    bool editable_ = true;
    bool selectable_ = true;
    bool scrollEnabled_ = true;
    bool showsVerticalScrollIndicator_ = true;
    bool showsHorizontalScrollIndicator_ = true;
    bool editing_ = false;
};

}  // namespace ui
