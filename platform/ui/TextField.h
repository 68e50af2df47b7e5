#pragma once

#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ReturnKeyType.h"
#include "platform/ui/TextRange.h"

namespace ui {

class TextField;

// What a text field asks and tells its delegate; every method is optional.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    // The return key; the field does nothing more on its own.
    virtual bool textFieldShouldReturn(TextField&) { return true; }
    // Before the characters of range are replaced; the return key comes as "\n".
    virtual bool textFieldShouldChangeCharacters(TextField&, TextRange, const std::string&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
};

// A one-line editable text with a placeholder. A tap makes it the first responder
// (when its delegate agrees); the host and tests type into the first responder
// with insertText() and deleteBackward(), always at the end of the text. Each
// change the delegate allows sends kControlEventEditingChanged.
class TextField : public Control, public KeyInput {
public:
    explicit TextField(Rect frame = {});

    const std::string& text() const { return text_; }
    // Sets the text without asking the delegate.
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder) {
        placeholder_ = placeholder;
        setNeedsDisplay();
    }
    const Font& font() const { return font_; }
    void setFont(const Font& font) {
        font_ = font;
        setNeedsDisplay();
    }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) {
        textColor_ = color;
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) {
        textAlignment_ = alignment;
        setNeedsDisplay();
    }
    // Drawn as one bullet per character.
    bool isSecureTextEntry() const { return secureTextEntry_; }
    void setSecureTextEntry(bool secure) {
        secureTextEntry_ = secure;
        setNeedsDisplay();
    }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    // The toolbar shown on top of the keyboard while this field edits.
    const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

    bool isEditing() const { return isFirstResponder(); }
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    // Asks textFieldShouldBeginEditing, then tells textFieldDidBeginEditing.
    bool becomeFirstResponder() override;
    // Tells textFieldDidEndEditing when the field was editing.
    bool resignFirstResponder() override;

    // Typing: "\n" is the return key (textFieldShouldChangeCharacters with "\n",
    // then, when that allows it, textFieldShouldReturn); other line breaks are
    // dropped from the text.
    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    void touchesEnded(const Touch& touch) override;
    void draw(cairo_t* cr) const override;
    // The text, or the placeholder while the text is empty.
    std::string accessibilityLabel() const override { return text_.empty() ? placeholder_ : text_; }

private:
    // Replaces range by replacement when the delegate agrees.
    bool replace(TextRange range, const std::string& replacement);
    // What is drawn for the text: the text or its bullets.
    std::string shownText() const;

    std::string text_;
    std::string placeholder_;
    std::shared_ptr<View> inputAccessoryView_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::Natural;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool secureTextEntry_ = false;
    bool editing_ = false;  // between didBeginEditing and didEndEditing
};

}  // namespace ui
