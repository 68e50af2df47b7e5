/*
 * Shows one slice of the emoji list on a fixed set of buttons that is made once and refilled
 * whenever the page is recycled. A button's tag is its place in the slice, and together with
 * pageIndex it leads a tap back to its emoji. The delete key reports through the same weak
 * delegate, from a repeating main-queue timer while held and once more when released inside.
 */
#include "channel/accountcentre/JVStickerPageView.h"

#include "channel/base/JVImage.h"
#include "platform/base/Dispatch.h"
#include "platform/base/TimerSource.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

constexpr int kColumns = 7;
constexpr double kCell = 32;
constexpr double kRowHeight = 48;

}  // namespace

JVStickerPageView::JVStickerPageView(const std::string& reuseIdentifier) : PagingViewPage(reuseIdentifier) {
    for (size_t tag = 0; tag < kEmojisPerPage; ++tag) {
        auto button = std::make_shared<ui::TouchAreaButton>();
        button->titleLabel()->setFont(ui::Font::systemFont(16));
        button->setTag(static_cast<int>(tag));
        button->addTarget([this](ui::Control& sender) { didClickEmojiButton(static_cast<ui::Button&>(sender)); },
                          ui::kControlEventTouchUpInside);
        addSubview(button);
        emojiButtons_.push_back(button);
    }
    deleteButton_ = std::make_shared<ui::Button>();
    deleteButton_->setImage(JVImage::sdkImageNamed("jv_su_emojiDel.png"));
    deleteButton_->addTarget([this](ui::Control&) { didTouchDownDeleteButton(); }, ui::kControlEventTouchDown);
    deleteButton_->addTarget([this](ui::Control&) { didTouchUpInsideDeleteButton(); }, ui::kControlEventTouchUpInside);
    deleteButton_->addTarget([this](ui::Control&) { didTouchUpOutsideDeleteButton(); },
                             ui::kControlEventTouchUpOutside | ui::kControlEventTouchCancel);
    addSubview(deleteButton_);
}

// The page can go away while the key is still held, so the timer is cancelled here too.
JVStickerPageView::~JVStickerPageView() { stopDeleteTimer(); }

size_t JVStickerPageView::numberOfPages(size_t emojiCount) {
    // Rounds up: 37 emoji give 1 + 1 = 2 pages, 40 give exactly 2, and none give 0.
    return emojiCount / kEmojisPerPage + (emojiCount % kEmojisPerPage != 0 ? 1 : 0);
}

std::vector<JVEmoji> JVStickerPageView::emojisForEmoji(const std::vector<JVEmoji>& emojis, size_t page) {
    const size_t n = emojis.size();
    if (n == 0 || page > n / kEmojisPerPage) return {};
    const size_t first = page * kEmojisPerPage;
    // With 37 emoji, page 0 takes 20 from 0 and page 1 the remaining 17 from 20. With 40, page 2
    // passes the check above but gets a count of 0, so it is empty as well.
    const size_t count = page == n / kEmojisPerPage ? n - first : kEmojisPerPage;
    return {emojis.begin() + static_cast<std::ptrdiff_t>(first),
            emojis.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

void JVStickerPageView::configureWithEmojis(const std::vector<JVEmoji>& emojis) {
    emojis_ = emojis;
    const std::vector<JVEmoji> slice = emojisForEmoji(emojis_, pageIndex);
    // Buttons beyond a short slice keep their title, so a used page must pass through
    // prepareForReuse before it is filled again.
    for (size_t k = 0; k < slice.size() && k < emojiButtons_.size(); ++k)
        emojiButtons_[k]->setTitle(slice[k].image.value_or(""));
    setNeedsLayout();
}

void JVStickerPageView::prepareForReuse() {
    emojis_.clear();
    for (const auto& button : emojiButtons_) {
        button->setTitle("");
        button->setFrame({});
    }
}

void JVStickerPageView::layoutSubviews() {
    const double w = width();
    // Seven cells leave eight equal gaps, the outer edges included: a width of 375 gives (375 -
    // 224) / 8 = 18.875.
    const double gap = (w - kColumns * kCell) / (kColumns + 1);
    for (const auto& button : emojiButtons_) {
        const auto tag = static_cast<size_t>(button->tag());
        if (tag > emojis_.size()) break;
        const auto column = static_cast<double>(tag % kColumns);
        const auto row = static_cast<double>(tag / kColumns);
        button->setFrame({column * kCell + gap * (column + 1), row * kRowHeight, kCell, kCell});
        button->setTouchAreaInsets({8, gap / 2, 8, gap / 2});
    }
    // This is column 6 of row 2, the 21st cell, which tags 0 to 19 never reach.
    deleteButton_->setFrame({w - gap - kCell, 2 * kRowHeight, kCell, kCell});
}

void JVStickerPageView::didClickEmojiButton(ui::Button& button) {
    const std::vector<JVEmoji> slice = emojisForEmoji(emojis_, pageIndex);
    const auto tag = static_cast<size_t>(button.tag());
    // Blank buttons on a short page do nothing: with 17 emoji in the slice, tags 17 to 19 stop
    // here.
    if (tag >= slice.size()) return;
    if (auto d = delegate.lock()) d->stickerPageViewDidClickEmoji(*this, slice[tag]);
}

void JVStickerPageView::didTouchDownDeleteButton() {
    stopDeleteTimer();
    deleteEmojiTimer_ = std::make_shared<base::TimerSource>(base::Dispatch::main());
    // The page owns the timer and the timer owns this handler, so a strong pointer would keep the
    // page alive for good.
    std::weak_ptr<ui::View> weak = weak_from_this();
    deleteEmojiTimer_->setEventHandler([weak] {
        if (auto page = std::static_pointer_cast<JVStickerPageView>(weak.lock())) page->delegateDeleteEmoji();
    });
    // The first repeat waits 0.1 s as well, so a shorter tap deletes only through the touch-up
    // handler. Holding for about 0.35 s gives three repeats and one more delete on release inside.
    deleteEmojiTimer_->schedule(kDeleteRepeatInterval, kDeleteRepeatInterval);
    deleteEmojiTimer_->resume();
}

void JVStickerPageView::didTouchUpInsideDeleteButton() {
    delegateDeleteEmoji();
    stopDeleteTimer();
}

void JVStickerPageView::didTouchUpOutsideDeleteButton() { stopDeleteTimer(); }

void JVStickerPageView::delegateDeleteEmoji() {
    if (auto d = delegate.lock()) d->stickerPageViewDidClickDeleteButton(*this);
}

void JVStickerPageView::stopDeleteTimer() {
    if (!deleteEmojiTimer_) return;
    deleteEmojiTimer_->cancel();
    // Clearing the pointer is also what makes isDeleteRepeating() report false.
    deleteEmojiTimer_.reset();
}
