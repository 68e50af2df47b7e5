/*
 * Checks the comment bar: its layout, the swap between the two keyboards, the editing of emoji,
 * its growth and the calls it makes on its delegate. The fixture puts a new bar into a host view
 * in the game window, and Owner records the delegate calls. Some tests tap and type, others call
 * the bar's sticker keyboard callbacks directly, without opening that keyboard. Text is compared
 * as UTF-8, while selections count UTF-16 units, so an emoji of four bytes moves the caret by two.
 */
#include "channel/accountcentre/JVInputView.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVStickerKeyboard.h"
#include "channel/base/JVImage.h"
#include "platform/base/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

namespace {

// In the UTF-16 units of ui::TextRange these are 2, 4, 4, 2 and 2 long, which is where the carets
// expected below come from.
const std::string kAngry = "\xF0\x9F\x98\xA0";                                // U+1F620
const std::string kFlag = "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3";                 // two regional indicators
const std::string kThumbDark = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBF";            // U+1F44D U+1F3FF
const std::string kHeart = "\xE2\x9D\xA4\xEF\xB8\x8F";                        // U+2764 U+FE0F
const std::string kGothic = "\xF0\x90\x8C\xB0";                               // U+10330, no emoji

class Owner : public JVInputViewDelegate {
public:
    // The bar passes no text of its own, so the text is read here, at the moment of the call; a
    // later change of the bar does not alter the record.
    void inputViewDidClickSendButton(JVInputView& bar) override { sent.push_back(bar.plainText()); }
    void inputViewDidChange(JVInputView&) override { ++changes; }
    void inputViewDidEndEditing(JVInputView&) override { ++ends; }
    std::vector<std::string> sent;
    int changes = 0, ends = 0;
};

}  // namespace

// A bar at the bottom of a full-screen host view in the game window, as the
// review screens place it.
class JVInputViewTest : public testsupport::ChannelUiTest {
protected:
    void SetUp() override {
        ChannelUiTest::SetUp();
        placeIn(gameWindow->bounds());
    }
    // May be called again within a test: the old host goes with its bar, and the new bar gets a
    // new owner whose counts start at zero.
    void placeIn(ui::Rect hostFrame) {
        if (host) host->removeFromSuperview();
        host = std::make_shared<ui::View>(hostFrame);
        host->setBackgroundColor(ui::Color::fromHex("#EEF1F6"));
        gameWindow->addSubview(host);
        bar = JVInputView::create();
        owner = std::make_shared<Owner>();
        bar->setDelegate(owner);
        host->addSubview(bar);
        bar->setFrame({0, host->height() - bar->heightThatFits(), host->width(), bar->heightThatFits()});
        bar->layoutIfNeeded();
    }
    void pick(const std::string& characters) { bar->stickerKeyboardDidClickEmoji(*bar->stickerKeyboard(), {"", characters}); }
    void pressDelete() { bar->stickerKeyboardDidClickDeleteButton(*bar->stickerKeyboard()); }
    void setText(const std::string& text, ui::TextRange selection) {
        bar->textView()->setText(text);
        bar->textView()->setSelectedRange(selection);
    }

    std::shared_ptr<ui::View> host;
    std::shared_ptr<JVInputView> bar;
    std::shared_ptr<Owner> owner;
};

TEST_F(JVInputViewTest, IdleBarIs44HighWithItsPartsInPlace) {
    const double w = host->width();
    EXPECT_DOUBLE_EQ(bar->heightThatFits(), 44);
    EXPECT_EQ(bar->keyboardType(), JVInputView::kKeyboardSystem);
    EXPECT_TRUE(bar->keepsPreModeTextViewWillEdited());
    // From the right: the send button ends 5 points before the edge, the emoji button 5 before the
    // send button (w - 84 + 24 = w - 60), and the text 10 before the emoji button (10 + w - 104 =
    // w - 94).
    EXPECT_EQ(bar->sendBtn()->frame(), (ui::Rect{w - 55, 7.5, 50, 24}));
    EXPECT_EQ(bar->emojiBtn()->frame(), (ui::Rect{w - 84, 7.5, 24, 24}));
    EXPECT_EQ(bar->textView()->frame(), (ui::Rect{10, 12.5, w - 104, 19}));
    EXPECT_EQ(bar->bgView()->frame(), (ui::Rect{10, 5, w - 104, 34}));
    EXPECT_EQ(bar->textView()->placeholder(), "请输入评论内容");
    EXPECT_EQ(bar->textView()->returnKeyType(), ui::ReturnKeyType::Send);
    EXPECT_EQ(bar->emojiBtn()->touchAreaInsets(), (ui::EdgeInsets{12, 20, 12, 20}));
    testsupport::screenshot("channel_comment_bar_idle");
}

// The same text arrives twice, so a send neither trims the text nor clears the bar. Emptying it is
// up to whoever handles the send.
TEST_F(JVInputViewTest, BothSendButtonsSendWhatTheBarHoldsEvenWhenEmpty) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {{"empty", ""}, {"white space", "  \n "}, {"text", "好玩"}, {"an emoji", kAngry}};
    for (const auto& c : cases) {
        owner->sent.clear();
        bar->textView()->setText(c.text);
        testsupport::tap(bar->sendBtn());
        bar->stickerKeyboardDidClickSendButton(*bar->stickerKeyboard());
        EXPECT_EQ(owner->sent, (std::vector<std::string>{c.text, c.text})) << c.name;
    }
}

// The key is stricter than the send buttons: on an empty bar it is disabled and the first newline
// sends nothing. With text, the newline triggers the send and stays out of the text.
TEST_F(JVInputViewTest, ReturnKeySendsWithTextAndInsertsNoNewline) {
    testsupport::tap(bar->textView());
    ASSERT_TRUE(bar->isEditingText());
    EXPECT_FALSE(bar->textView()->isReturnKeyEnabled());
    testsupport::typeText("\n");  // disabled while empty
    EXPECT_TRUE(owner->sent.empty());
    testsupport::typeText("nice\n");
    EXPECT_EQ(owner->sent, (std::vector<std::string>{"nice"}));
    EXPECT_EQ(bar->plainText(), "nice");
}

TEST_F(JVInputViewTest, EmojiToggleOpensTheEmojiKeyboardAtOnceThenSwaps) {
    const std::string emoji0 = JVImage::sdkImageNamed("jv_tab_emoji0.png")->name();
    const std::string emoji1 = JVImage::sdkImageNamed("jv_tab_emoji1.png")->name();
    ASSERT_NE(emoji0, emoji1);
    testsupport::tap(bar->emojiBtn());
    EXPECT_TRUE(bar->isEditingText());
    EXPECT_EQ(bar->keyboardType(), JVInputView::kKeyboardEmoji);
    EXPECT_EQ(bar->emojiBtn()->currentImage()->name(), emoji1);
    EXPECT_EQ(ui::Keyboard::shownInputView(), bar->stickerKeyboard());
    bar->toggleKeyboardDidClick();
    EXPECT_EQ(bar->keyboardType(), JVInputView::kKeyboardSystem);
    EXPECT_EQ(bar->emojiBtn()->currentImage()->name(), emoji0);
    EXPECT_FALSE(ui::Keyboard::shownInputView());
    bar->toggleKeyboardDidClick();
    EXPECT_EQ(ui::Keyboard::shownInputView(), bar->stickerKeyboard());
}

TEST_F(JVInputViewTest, PickingAnEmojiReplacesTheSelectionAndReadsBackAsText) {
    // {1, 2} selects "bc". The emoji takes its place and the caret lands after it, at 1 + 2 = 3;
    // the next pick then inserts there. The two changes counted at the end are these picks:
    // neither setText() nor the empty pick adds one.
    setText("abcd", {1, 2});
    pick(kAngry);
    EXPECT_EQ(bar->plainText(), "a" + kAngry + "d");
    EXPECT_EQ(bar->textView()->selectedRange(), (ui::TextRange{3, 0}));
    pick(kAngry);
    EXPECT_EQ(bar->plainText(), "a" + kAngry + kAngry + "d");
    pick("");  // an emoji without characters does nothing
    EXPECT_EQ(bar->plainText(), "a" + kAngry + kAngry + "d");
    EXPECT_EQ(owner->changes, 2);
}

TEST_F(JVInputViewTest, DeleteKeyRemovesWholeEmoji) {
    struct Case {
        const char* name;
        std::string text;
        ui::TextRange selection;
        std::string left;
        size_t caret;
    };
    // In the first row the caret stands at 5, after one letter and a flag of 4 units, and one
    // press leaves "a" with the caret at 1. In the last row the flag takes units 0 to 3 and the z
    // is unit 4, so from caret 5 only the z goes. A selection is removed as a whole, and at
    // location 0 nothing happens.
    const Case cases[] = {
        {"flag", "a" + kFlag, {5, 0}, "a", 1},
        {"skin tone", "a" + kThumbDark + "b", {5, 0}, "ab", 1},
        {"variation selector", kHeart, {2, 0}, "", 0},
        {"face", kAngry + kAngry, {4, 0}, kAngry, 2},
        {"letter", "ab", {2, 0}, "a", 1},
        {"non-emoji character outside the basic plane", "x" + kGothic, {3, 0}, "x", 1},
        {"location 0", "ab", {0, 0}, "ab", 0},
        {"selection", "abcdef", {1, 3}, "aef", 1},
        {"inside a flag's match, not at its end", kFlag + "z", {5, 0}, kFlag, 4},
    };
    for (const auto& c : cases) {
        setText(c.text, c.selection);
        pressDelete();
        EXPECT_EQ(bar->plainText(), c.left) << c.name;
        EXPECT_EQ(bar->textView()->selectedRange(), (ui::TextRange{c.caret, 0})) << c.name;
    }
}

TEST_F(JVInputViewTest, GrowsUpToFourLinesKeepingItsBottomOnTheKeyboard) {
    testsupport::tap(bar->textView());
    const double keyboardTop = host->height() - ui::Keyboard::kSystemKeyboardHeight;
    EXPECT_DOUBLE_EQ(bar->bottom(), keyboardTop);
    std::vector<double> heights;  // each height the bar took, in order
    for (int words = 0; words < 120; ++words) {
        testsupport::typeText("comment ");
        if (heights.empty() || heights.back() != bar->height()) heights.push_back(bar->height());
        EXPECT_DOUBLE_EQ(bar->bottom(), keyboardTop);
    }
    const double line = ui::Font::systemFont(16).lineHeight();
    ASSERT_EQ(heights.size(), 4u);  // one to four lines, then the text scrolls
    EXPECT_NEAR(heights[1] - heights[0], line + 5, 1);
    // Four lines have three gaps of 5, which makes 15. The 25 is what the bar adds round its text:
    // idle it is 44 high with a text view of 19.
    EXPECT_DOUBLE_EQ(heights[3], 4 * line + 15 + 25);
}

TEST_F(JVInputViewTest, ShorterSuperviewAddsTheTabBarAllowance) {
    struct Case {
        bool shorter;
        double inset;
        double allowance;
    };
    // A host 49 points shorter than the screen ends 49 above the place the keyboard is measured
    // from, so 49 is added back. With a bottom inset of 34 as well, the allowance is 49 + 34 = 83.
    for (const Case c : {Case{false, 0, 0}, Case{true, 0, 49}, Case{true, 34, 83}}) {
        ui::Screen::setSafeAreaInsets({0, 0, c.inset, 0});
        const ui::Rect screen = ui::Screen::bounds();
        placeIn({0, 0, screen.width(), screen.height() - (c.shorter ? 49 : 0)});
        testsupport::tap(bar->textView());
        const double keyboard = ui::Keyboard::kSystemKeyboardHeight + c.inset;
        EXPECT_DOUBLE_EQ(bar->y(), host->height() - keyboard - bar->height() + c.allowance) << c.allowance;
        EXPECT_EQ(bar->bottomBGView()->superview(), host);
        bar->resignFirstResponder();
        // At rest the bar is 44 high again, right above the host's safe-area inset. Its backing
        // view has left the host, and the keyboard type is none rather than system.
        EXPECT_DOUBLE_EQ(bar->y(), host->height() - 44 - host->safeAreaInsets().bottom);
        EXPECT_FALSE(bar->bottomBGView()->superview());
        EXPECT_EQ(bar->keyboardType(), JVInputView::kKeyboardNone);
    }
}

TEST_F(JVInputViewTest, ATapOutsideWhileEditingOnlyClosesTheKeyboard) {
    auto button = std::make_shared<ui::Button>(ui::Rect{20, 20, 100, 40});
    int taps = 0;
    button->addTarget([&](ui::Control&) { ++taps; }, ui::kControlEventTouchUpInside);
    host->insertSubviewBelow(button, bar.get());
    testsupport::tap(bar->textView());
    ASSERT_TRUE(bar->isEditingText());
    testsupport::tap(button);
    EXPECT_FALSE(bar->isEditingText());
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(owner->ends, 1);
    testsupport::tap(button);
    EXPECT_EQ(taps, 1);
}

// An input method is still composing while the text is marked, and restyling then could break off
// the composition. Styling waits until "你" is inserted in place of "ni".
TEST_F(JVInputViewTest, MarkedTextIsNotRestyledWhileComposing) {
    testsupport::tap(bar->textView());
    bar->textView()->setMarkedText("ni");
    bar->layoutIfNeeded();
    EXPECT_FALSE(bar->textView()->attributedText());
    bar->textView()->insertText("你");
    ASSERT_TRUE(bar->textView()->attributedText());
    EXPECT_EQ(bar->plainText(), "你");
}

TEST_F(JVInputViewTest, ClearTextEmptiesAndEndsEditing) {
    testsupport::tap(bar->emojiBtn());
    pick(kAngry);
    testsupport::screenshot("channel_comment_bar_emoji_keyboard");
    bar->clearText();
    EXPECT_EQ(bar->plainText(), "");
    EXPECT_FALSE(bar->isEditingText());
    EXPECT_DOUBLE_EQ(bar->height(), 44);
    EXPECT_FALSE(bar->stickerKeyboard()->superview());
}
