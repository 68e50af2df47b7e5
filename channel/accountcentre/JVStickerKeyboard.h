#pragma once

#include <memory>
#include <vector>

#include "channel/accountcentre/JVEmoji.h"
#include "channel/accountcentre/JVStickerKeyboardDelegate.h"
#include "platform/ui/View.h"

// The emoji keyboard: the comment bar's input view in place of the system
// keyboard. Pages of 20 emoji with a delete key, a page control and a send key;
// every tap goes to its delegate. Main thread.
class JVStickerKeyboard : public ui::View {
public:
    explicit JVStickerKeyboard(ui::Rect frame = {});

    // 211 plus the bottom safe-area inset of the application's window.
    static double heightThatFits();

    std::shared_ptr<JVStickerKeyboardDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<JVStickerKeyboardDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<JVEmoji>& emojis() const { return emojis_; }

private:
    std::weak_ptr<JVStickerKeyboardDelegate> delegate_;
    std::vector<JVEmoji> emojis_;
};
