#pragma once

class JVStickerKeyboard;
class JVEmoji;

// What the emoji keyboard tells its delegate (the comment bar); every operation
// is optional.
class JVStickerKeyboardDelegate {
public:
    virtual ~JVStickerKeyboardDelegate() = default;
    virtual void stickerKeyboardDidClickEmoji(JVStickerKeyboard&, const JVEmoji&) {}
    // Sent once per delete, each repeat of a held delete key included.
    virtual void stickerKeyboardDidClickDeleteButton(JVStickerKeyboard&) {}
    virtual void stickerKeyboardDidClickSendButton(JVStickerKeyboard&) {}
};
