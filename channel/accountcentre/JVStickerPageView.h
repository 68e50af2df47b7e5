#pragma once

#include <memory>
#include <string>
#include <vector>

#include "channel/accountcentre/JVEmoji.h"
#include "channel/accountcentre/JVStickerPageViewDelegate.h"
#include "platform/ui/PagingViewPage.h"
#include "platform/ui/TouchAreaButton.h"

namespace base {
class TimerSource;
}

// One page of the emoji keyboard: 20 emoji buttons on a 7 x 3 grid with the
// delete key in the grid's last cell. A held delete key repeats every 0.1 s until
// the touch ends in any way; a short tap deletes once. Main thread.
class JVStickerPageView : public ui::PagingViewPage {
public:
    static constexpr size_t kEmojisPerPage = 20;
    static constexpr double kDeleteRepeatInterval = 0.1;

    explicit JVStickerPageView(const std::string& reuseIdentifier = {});
    ~JVStickerPageView() override;

    // The slice of emojis shown on page (empty past the last page).
    static std::vector<JVEmoji> emojisForEmoji(const std::vector<JVEmoji>& emojis, size_t page);
    static size_t numberOfPages(size_t emojiCount);

    // Shows the slice of emojis for pageIndex.
    void configureWithEmojis(const std::vector<JVEmoji>& emojis);
    void prepareForReuse() override;

    size_t pageIndex = 0;
    std::weak_ptr<JVStickerPageViewDelegate> delegate;
    const std::vector<std::shared_ptr<ui::TouchAreaButton>>& emojiButtons() const { return emojiButtons_; }
    const std::shared_ptr<ui::Button>& deleteButton() const { return deleteButton_; }
    const std::vector<JVEmoji>& emojis() const { return emojis_; }
    bool isDeleteRepeating() const { return deleteEmojiTimer_ != nullptr; }

    void didClickEmojiButton(ui::Button& button);
    void didTouchDownDeleteButton();
    void didTouchUpInsideDeleteButton();
    void didTouchUpOutsideDeleteButton();

    void layoutSubviews() override;

private:
    void delegateDeleteEmoji();
    void stopDeleteTimer();

    std::vector<std::shared_ptr<ui::TouchAreaButton>> emojiButtons_;
    std::shared_ptr<ui::Button> deleteButton_;
    std::vector<JVEmoji> emojis_;
    std::shared_ptr<base::TimerSource> deleteEmojiTimer_;
};
