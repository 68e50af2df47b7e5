#pragma once

class JVInputView;

// What the comment bar tells its owner; every operation is optional.
class JVInputViewDelegate {
public:
    virtual ~JVInputViewDelegate() = default;
    // The text field is about to begin editing; the answer becomes the field's.
    virtual bool inputViewShouldBeginEditing(JVInputView&) { return true; }
    virtual void inputViewDidEndEditing(JVInputView&) {}
    // The text changed: typing, an emoji inserted, a delete on the emoji keyboard.
    virtual void inputViewDidChange(JVInputView&) {}
    // The player asked to send (send button, emoji keyboard's send key, return
    // key) with text to send; the owner reads plainText() and calls clearText().
    virtual void inputViewDidClickSendButton(JVInputView&) {}
};
