#pragma once

class JVStickerPageView;
class JVEmoji;

// What a page of the emoji keyboard tells the keyboard.
class JVStickerPageViewDelegate {
public:
    virtual ~JVStickerPageViewDelegate() = default;
    virtual void stickerPageViewDidClickEmoji(JVStickerPageView&, const JVEmoji&) {}
    // Once per delete, each repeat of a held delete key included.
    virtual void stickerPageViewDidClickDeleteButton(JVStickerPageView&) {}
};
