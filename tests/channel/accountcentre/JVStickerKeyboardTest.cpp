/*
 * Checks the emoji keyboard from its table of codes up to the calls its delegate gets. Each emoji
 * has a text, the escaped code, and an image, the decoded character shown on the button; a tap
 * hands the delegate the emoji, whose code the listener records. The emojis are cut into pages of
 * twenty, and a page's taps and delete presses travel through the keyboard to the delegate. The
 * delete key works on a timer, so those tests move the clock by hand and count the calls.
 */
#include "channel/accountcentre/JVStickerKeyboard.h"

#include <gtest/gtest.h>

#include <limits>

#include "channel/accountcentre/JVEmojiString.h"
#include "channel/accountcentre/JVStickerDataManager.h"
#include "channel/accountcentre/JVStickerPageView.h"
#include "platform/base/Text.h"
#include "platform/ui/Screen.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

namespace {

// Records the code of an emoji and not its decoded character, so expected picks are written as
// escaped text.
class KeyboardListener : public JVStickerKeyboardDelegate {
public:
    void stickerKeyboardDidClickEmoji(JVStickerKeyboard&, const JVEmoji& emoji) override { picked.push_back(emoji.text); }
    void stickerKeyboardDidClickDeleteButton(JVStickerKeyboard&) override { ++deletes; }
    void stickerKeyboardDidClickSendButton(JVStickerKeyboard&) override { ++sends; }
    std::vector<std::string> picked;
    int deletes = 0, sends = 0;
};

// Text and image are both the index, so the first entry of a slice tells where the slice began.
std::vector<JVEmoji> someEmojis(size_t n) {
    std::vector<JVEmoji> emojis;
    for (size_t i = 0; i < n; ++i) emojis.emplace_back(std::to_string(i), std::to_string(i));
    return emojis;
}

}  // namespace

class JVStickerKeyboardTest : public testsupport::ChannelUiTest {
protected:
    void SetUp() override {
        ChannelUiTest::SetUp();
        // The width of 375 is what the frames in the layout test are worked out from.
        keyboard = JVStickerKeyboard::create({0, 0, 375, JVStickerKeyboard::heightThatFits()});
        listener = std::make_shared<KeyboardListener>();
        keyboard->setDelegate(listener);
        keyboard->layoutIfNeeded();
    }
    // Returns whichever page has the focus, which is page 0 as long as a test does not scroll. The
    // cast is unchecked, so the paging view must hold nothing but JVStickerPageView pages.
    std::shared_ptr<JVStickerPageView> firstPage() const {
        return std::static_pointer_cast<JVStickerPageView>(keyboard->pagingView()->focusedPage());
    }

    std::shared_ptr<JVStickerKeyboard> keyboard;
    std::shared_ptr<KeyboardListener> listener;
};

TEST_F(JVStickerKeyboardTest, EveryEmojiDecodesToOneFaceAndRoundTripsToItsCode) {
    const auto& codes = JVStickerDataManager::sharedInstance().dataSource();
    const auto& emojis = JVStickerDataManager::sharedInstance().allEmojis();
    ASSERT_EQ(codes.size(), 37u);
    ASSERT_EQ(emojis.size(), 37u);
    // The backslashes are doubled because the code is plain text of twelve characters, not the
    // emoji itself.
    EXPECT_EQ(codes.front(), "\\uD83D\\uDE20");
    EXPECT_EQ(codes.back(), "\\uD83D\\uDE09");
    for (size_t i = 0; i < emojis.size(); ++i) {
        EXPECT_EQ(emojis[i].text, codes[i]);
        ASSERT_TRUE(emojis[i].image) << codes[i];
        // Counts code points, not bytes: one face takes four bytes in UTF-8 but must come out as a
        // single character.
        const std::u32string chars = [&] {
            std::u32string out;
            base::forEachCodePoint(*emojis[i].image, [&](char32_t c) { out += c; });
            return out;
        }();
        ASSERT_EQ(chars.size(), 1u) << codes[i];
        // The mask drops the low eight bits, so U+1F600 to U+1F6FF pass. For the first code, D83D
        // and DE20 join to U+1F620, which masks to 0x1F600.
        EXPECT_EQ(chars[0] & 0xFFFFFF00u, 0x1F600u) << codes[i];
        EXPECT_EQ(JVEmojiString::emojiText(*emojis[i].image), codes[i]);
    }
    EXPECT_EQ(keyboard->emojis().size(), 37u);
}

TEST_F(JVStickerKeyboardTest, ACodeThatDoesNotDecodeGivesNoImage) {
    // D83D is the first half of a surrogate pair and names no character without its second half.
    // The codes on the next line are whole characters by themselves, so they need no pair, and two
    // of them decode together.
    EXPECT_FALSE(JVEmojiString::emojiImage("\\uD83D"));
    EXPECT_EQ(JVEmojiString::emojiImage("\\u4E2D\\u6587"), std::string("中文"));
}

TEST_F(JVStickerKeyboardTest, PagesAreSlicesOfTwenty) {
    struct Case {
        size_t emojis, pages, lastSlice;
    };
    // The page count is rounded up: 37 gives 2 pages with 37 - 20 = 17 on the last, and 41 gives 3
    // with one left over. The exact multiples 20 and 40 must not gain an empty page.
    for (const Case c : {Case{37, 2, 17}, Case{40, 2, 20}, Case{20, 1, 20}, Case{1, 1, 1}, Case{41, 3, 1}}) {
        const auto emojis = someEmojis(c.emojis);
        EXPECT_EQ(JVStickerPageView::numberOfPages(c.emojis), c.pages) << c.emojis;
        EXPECT_EQ(JVStickerPageView::emojisForEmoji(emojis, c.pages - 1).size(), c.lastSlice) << c.emojis;
        // The page count itself is one past the last valid index and must give an empty slice, not
        // a read beyond the list.
        EXPECT_TRUE(JVStickerPageView::emojisForEmoji(emojis, c.pages).empty()) << c.emojis;
    }
    EXPECT_EQ(JVStickerPageView::emojisForEmoji(someEmojis(37), 1).front().text, "20");
    EXPECT_TRUE(JVStickerPageView::emojisForEmoji({}, 0).empty());
}

TEST_F(JVStickerKeyboardTest, PagingStopsAtBothEnds) {
    EXPECT_EQ(keyboard->pageControl()->numberOfPages(), 2);
    EXPECT_EQ(firstPage()->pageIndex, 0u);
    EXPECT_FALSE(keyboard->pageAtIndex(2));
    // The largest index would wrap round to 0 if a bounds check added one to it, so it has to be
    // refused like any other index out of range.
    EXPECT_FALSE(keyboard->pageAtIndex(std::numeric_limits<size_t>::max()));
    const auto loaded = keyboard->pagingView()->loadedPages();
    ASSERT_EQ(loaded.size(), 2u);  // page 0 and the page after it
    EXPECT_EQ(std::static_pointer_cast<JVStickerPageView>(loaded[1])->pageIndex, 1u);
}

TEST_F(JVStickerKeyboardTest, EmojiTapsReachTheDelegateAndEmptyButtonsIgnoreThem) {
    auto page = firstPage();
    page->didClickEmojiButton(*page->emojiButtons()[0]);
    // A page has twenty buttons, so 19 is its last. On the second page button 16 shows emoji 20 +
    // 16 = 36, the last of the 37.
    page->didClickEmojiButton(*page->emojiButtons()[19]);
    auto second = keyboard->pageAtIndex(1);
    EXPECT_EQ(second->emojiButtons()[16]->currentTitle(), *keyboard->emojis()[36].image);
    // Only 17 emojis are left for page 1, so buttons 17 to 19 have no emoji. Tapping them must
    // neither report a pick nor read past the end of the list.
    for (size_t tag : {17u, 18u, 19u}) {
        EXPECT_EQ(second->emojiButtons()[tag]->currentTitle(), "");
        second->didClickEmojiButton(*second->emojiButtons()[tag]);
    }
    second->didClickEmojiButton(*second->emojiButtons()[16]);
    EXPECT_EQ(listener->picked, (std::vector<std::string>{"\\uD83D\\uDE20", "\\uD83D\\uDE04", "\\uD83D\\uDE09"}));
}

TEST_F(JVStickerKeyboardTest, HeldDeleteRepeatsEveryTenthOfASecond) {
    struct Case {
        const char* name;
        double held;
        bool releaseInside;
        int deletes;
    };
    // The timer fires first after 0.1 s. In 0.35 s it fires three times, and lifting the finger on
    // the key adds one more, which makes 4; lifting it elsewhere adds none. In 0.05 s it does not
    // fire, so the single delete comes from the release.
    for (const Case c : {Case{"short tap", 0.05, true, 1}, Case{"held, released on the key", 0.35, true, 4},
                         Case{"held, released off the key", 0.35, false, 3}}) {
        listener->deletes = 0;
        auto page = firstPage();
        page->didTouchDownDeleteButton();
        advance(c.held);
        if (c.releaseInside) {
            page->didTouchUpInsideDeleteButton();
        } else {
            page->didTouchUpOutsideDeleteButton();
        }
        // A timer still running after the release would fire about ten more times in this second
        // and spoil the count.
        advance(1);
        EXPECT_EQ(listener->deletes, c.deletes) << c.name;
        EXPECT_FALSE(page->isDeleteRepeating()) << c.name;
    }
}

TEST_F(JVStickerKeyboardTest, ASecondTouchDownRestartsTheTimingAndACancelledTouchStopsIt) {
    auto page = firstPage();
    page->didTouchDownDeleteButton();
    advance(0.08);
    page->didTouchDownDeleteButton();
    // This is 0.16 s after the first touch, when a timer left from it would have fired. The second
    // touch began at 0.08 s, so its first delete is due at 0.18 s, and the next step passes that.
    advance(0.08);
    EXPECT_EQ(listener->deletes, 0);
    advance(0.03);
    EXPECT_EQ(listener->deletes, 1);
    // The cancel goes through the button's control event, so it also tests that the event is
    // wired. Unlike a release on the key it must not add a delete.
    page->deleteButton()->sendActions(ui::kControlEventTouchCancel);
    advance(1);
    EXPECT_EQ(listener->deletes, 1);
}

TEST_F(JVStickerKeyboardTest, LaysOutPagesPageControlAndSendKeyAndShows) {
    // The parts add up from the top: 12 margin, 132 pages, 10 gap, 7 page control, 6 gap and 44
    // bottom bar make 211.
    EXPECT_DOUBLE_EQ(JVStickerKeyboard::heightThatFits(), 211);
    EXPECT_EQ(keyboard->pagingView()->frame(), (ui::Rect{0, 12, 375, 132}));
    EXPECT_EQ(keyboard->pageControl()->frame(), (ui::Rect{0, 154, 375, 7}));
    EXPECT_EQ(keyboard->sendButton()->frame(), (ui::Rect{325, 167, 50, 44}));
    EXPECT_EQ(keyboard->bottomBGView()->frame(), (ui::Rect{0, 167, 375, 44}));
    // Grid: gap (375 - 7 x 32) / 8; the delete key in the third row's last cell.
    auto page = firstPage();
    page->layoutIfNeeded();
    // The gap is 151 / 8 = 18.875. With seven columns, button 8 stands in the second row and
    // second column, so x is 32 + 2 x 18.875 = 69.75. Rows are 48 apart, 32 for the button and 16
    // between, and the touch insets are half of each spacing: 8 and 9.4375. Three rows of seven
    // hold the twenty emojis and the delete key.
    const double gap = (375 - 7 * 32) / 8.0;
    EXPECT_EQ(page->emojiButtons()[8]->frame(), (ui::Rect{32 + gap * 2, 48, 32, 32}));
    EXPECT_EQ(page->deleteButton()->frame(), (ui::Rect{375 - gap - 32, 96, 32, 32}));
    EXPECT_EQ(page->emojiButtons()[8]->touchAreaInsets(), (ui::EdgeInsets{8, gap / 2, 8, gap / 2}));

    keyboard->sendAction();
    EXPECT_EQ(listener->sends, 1);

    keyboard->setFrame({0, gameWindow->height() - 211, gameWindow->width(), 211});
    gameWindow->addSubview(keyboard);
    testsupport::screenshot("channel_emoji_keyboard");
}

TEST_F(JVStickerKeyboardTest, HeightAddsTheBottomSafeAreaInset) {
    // The third value is the bottom inset, and 211 + 34 = 245.
    ui::Screen::setSafeAreaInsets({0, 0, 34, 0});
    EXPECT_DOUBLE_EQ(JVStickerKeyboard::heightThatFits(), 245);
}
