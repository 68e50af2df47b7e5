#pragma once

#include <memory>
#include <vector>

#include "channel/accountcentre/JVEmoji.h"
#include "channel/accountcentre/JVStickerKeyboardDelegate.h"
#include "channel/accountcentre/JVStickerPageViewDelegate.h"
#include "platform/ui/EdgeLineButton.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PagingView.h"
#include "platform/ui/PagingViewDelegate.h"
#include "platform/ui/View.h"

class JVStickerPageView;

// The emoji keyboard: the comment bar's input view in place of the system
// keyboard. Pages of 20 emoji with a delete key, made as the player swipes and
// recycled, a page control under them and a send key at the bottom right; every
// tap goes to its delegate. Make it with create(). Main thread.
class JVStickerKeyboard : public ui::View, public ui::PagingViewDelegate, public JVStickerPageViewDelegate {
public:
    static constexpr char kPageIdentifier[] = "JVStickerPageView";
    static constexpr double kHeight = 211;

    struct Key {
    private:
        Key() = default;
        friend class JVStickerKeyboard;
    };

    static std::shared_ptr<JVStickerKeyboard> create(ui::Rect frame = {});
    // Use create(): the pages are wired to the keyboard once it is shared.
    JVStickerKeyboard(Key, ui::Rect frame);

    // 211 plus the bottom safe-area inset of the application's window.
    static double heightThatFits();

    std::shared_ptr<JVStickerKeyboardDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<JVStickerKeyboardDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<JVEmoji>& emojis() const { return emojis_; }

    const std::shared_ptr<ui::PagingView>& pagingView() const { return pagingView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ui::EdgeLineButton>& sendButton() const { return sendButton_; }
    const std::shared_ptr<ui::View>& bottomBGView() const { return bottomBGView_; }
    // The page showing index, made or recycled; none past the last page.
    std::shared_ptr<JVStickerPageView> pageAtIndex(size_t index);

    void sendAction();

    // ui::PagingViewDelegate
    std::shared_ptr<ui::PagingViewPage> pageBeforePage(ui::PagingView& pagingView, ui::PagingViewPage& page) override;
    std::shared_ptr<ui::PagingViewPage> pageAfterPage(ui::PagingView& pagingView, ui::PagingViewPage& page) override;
    void focusedPageDidChange(ui::PagingView& pagingView, ui::PagingViewPage& page) override;
    // JVStickerPageViewDelegate
    void stickerPageViewDidClickEmoji(JVStickerPageView& page, const JVEmoji& emoji) override;
    void stickerPageViewDidClickDeleteButton(JVStickerPageView& page) override;

    void layoutSubviews() override;

private:
    std::weak_ptr<JVStickerKeyboardDelegate> delegate_;
    std::vector<JVEmoji> emojis_;
    std::shared_ptr<ui::PagingView> pagingView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::shared_ptr<ui::EdgeLineButton> sendButton_;
    std::shared_ptr<ui::View> bottomBGView_;
};
