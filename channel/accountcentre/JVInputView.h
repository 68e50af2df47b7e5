#pragma once

#include <memory>
#include <string>

#include "platform/base/NotificationCenter.h"
#include "channel/accountcentre/JVInputViewDelegate.h"
#include "channel/accountcentre/JVStickerKeyboardDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TouchAreaButton.h"
#include "platform/ui/View.h"

class JVStickerKeyboard;

// The comment bar of the review screens: a one-to-four-line text field with a
// placeholder, a toggle between the system keyboard and the emoji keyboard, and a
// send button. It rides on top of whichever keyboard is up and grows upwards with
// its text; idle it is 44 high at the bottom of its superview. It posts nothing:
// its delegate reads plainText() when asked to send, which it is only when the
// text holds more than white space. Create it with create(), add
// it as the front-most subview and size it from heightThatFits(). Main thread.
class JVInputView : public ui::View, public ui::TextViewDelegate, public JVStickerKeyboardDelegate {
public:
    // Which keyboard the text field uses.
    enum KeyboardType : unsigned { kKeyboardNone = 0, kKeyboardSystem = 1, kKeyboardEmoji = 2 };
    static constexpr double kIdleHeight = 44;

    struct Key {
    private:
        Key() = default;
        friend class JVInputView;
    };

    static std::shared_ptr<JVInputView> create(ui::Rect frame = {});
    // Use create(): the sub-views are wired to the bar once it is shared.
    JVInputView(Key, ui::Rect frame);
    ~JVInputView() override;

    std::shared_ptr<JVInputViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<JVInputViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // 44 while idle; else the text's height, one to four lines, plus 25.
    double heightThatFits() const;
    // The text to send: emoji runs read as the emoji they carry.
    std::string plainText() const;
    // Empties the text field and ends editing.
    void clearText();
    void changeKeyboardTo(unsigned type);
    unsigned keyboardType() const { return keyboardType_; }
    // Whether the bar is idle (the text field not being edited).
    bool keepsPreModeTextViewWillEdited() const { return keepsPreModeTextViewWillEdited_; }

    // Whether the text field is being edited.
    bool isEditingText() const;
    // Ends editing and returns the text field's answer.
    bool resignFirstResponder() override;

    void setFrame(ui::Rect frame) override;
    void setFrame(ui::Rect frame, bool animated);

    // Sub-views, each made on first use.
    const std::shared_ptr<ui::TextView>& textView();
    const std::shared_ptr<ui::TouchAreaButton>& emojiBtn();
    const std::shared_ptr<ui::Button>& sendBtn();
    const std::shared_ptr<ui::View>& bgView();
    const std::shared_ptr<JVStickerKeyboard>& stickerKeyboard();
    const std::shared_ptr<ui::View>& bottomBGView();

    // Button actions.
    void toggleKeyboardDidClick();
    void doSendBtnClick();

    // Keyboard notifications (user info: end frame and animation duration).
    void keyboardWillShow(const base::Notification& notification);
    void keyboardWillHide(const base::Notification& notification);

    // ui::TextViewDelegate
    bool textViewShouldBeginEditing(ui::TextView& textView) override;
    bool textViewShouldChangeText(ui::TextView& textView, ui::TextRange range, const std::string& text) override;
    void textViewDidEndEditing(ui::TextView& textView) override;
    void textViewDidChange(ui::TextView& textView) override;

    // JVStickerKeyboardDelegate
    void stickerKeyboardDidClickEmoji(JVStickerKeyboard& keyboard, const JVEmoji& emoji) override;
    void stickerKeyboardDidClickDeleteButton(JVStickerKeyboard& keyboard) override;
    void stickerKeyboardDidClickSendButton(JVStickerKeyboard& keyboard) override;

    void layoutSubviews() override;
    void draw(cairo_t* cr) const override;
    bool pointInside(ui::Point point) const override;
    void touchesBegan(const ui::Touch& touch) override;

private:
    void refreshTextUI();
    double heightWithLine(int lines) const;
    // The text field's frame from the bar's height.
    void layoutTextView();
    // Tells the delegate to send, unless there is nothing but white space to send.
    void reportSend();
    // The text field's text as attributed text, to edit it keeping its runs.
    ui::AttributedString attributedText();
    void setTextKeepingRuns(ui::AttributedString text, size_t caret);

    std::weak_ptr<JVInputViewDelegate> delegate_;
    unsigned keyboardType_ = kKeyboardSystem;
    bool keepsPreModeTextViewWillEdited_ = true;
    std::shared_ptr<ui::TextView> textView_;
    std::shared_ptr<ui::TouchAreaButton> emojiBtn_;
    std::shared_ptr<ui::Button> sendBtn_;
    std::shared_ptr<ui::View> bgView_;
    std::shared_ptr<JVStickerKeyboard> stickerKeyboard_;
    std::shared_ptr<ui::View> bottomBGView_;
    base::NotificationCenter::Registration showObserver_;
    base::NotificationCenter::Registration hideObserver_;
};
