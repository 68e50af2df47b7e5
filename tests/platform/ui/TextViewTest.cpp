/*
 * Exercises a text view through its geometry: taps on links, the mapping between points and
 * characters, scrolling, and the layout of long texts. Expected places are not written down as
 * pixels where the view can be asked for them, so a tap goes from a character range to its
 * rectangle and on to a window point. A recording delegate notes what it was asked and can refuse
 * line breaks. The last tests compare how much of a text was laid out, and whether a view changed
 * after use matches one that was changed before it.
 */
#include "platform/ui/TextView.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/base/Text.h"
#include "tests/support/UiTest.h"

namespace {

using ui::AttributedString;
using ui::TextAttributes;
using ui::TextRange;
using ui::TextView;

// Notes each question before answering it, so a refused change still appears in changes while
// didChange does not move.
class Recorder : public ui::TextViewDelegate {
public:
    bool textViewShouldInteractWithURL(TextView&, const std::string& url, TextRange range) override {
        links.push_back({url, range});
        return true;
    }
    bool textViewShouldChangeText(TextView&, TextRange range, const std::string& text) override {
        changes.push_back({text, range});
        // Refuses a lone line break while allowNewline is false and lets other text pass.
        return text != "\n" || allowNewline;
    }
    void textViewDidBeginEditing(TextView&) override { ++begins; }
    void textViewDidChange(TextView&) override { ++didChange; }
    std::vector<std::pair<std::string, TextRange>> links;
    std::vector<std::pair<std::string, TextRange>> changes;
    bool allowNewline = true;
    int begins = 0, didChange = 0;
};

const std::string kConsent =
    "感谢您信任并选择本游戏。\n我们非常重视您的个人信息和隐私保护。请务必审慎阅读充分理解《用户服务协议》和《用户隐私政策》的各条款。";

// The UTF-16 range of the first occurrence of part in the consent text.
TextRange rangeOf(const std::string& part) {
    // find gives a byte offset while the view counts UTF-16 units, so both numbers are converted:
    // "《用户服务协议》" is 24 bytes but 8 units long. The part must occur in the text, as a failed find
    // is not handled.
    return {base::utf16IndexOfUtf8Offset(kConsent, kConsent.find(part)), base::utf16Length(part)};
}

// The consent text: two links on its second line.
AttributedString consent() {
    AttributedString s(kConsent, TextAttributes().withForegroundColor(ui::Color::rgb(66, 66, 66)));
    s.addAttributes(TextAttributes().withLink("delegate://"), rangeOf("《用户服务协议》"));
    s.addAttributes(TextAttributes().withLink("privacy://"), rangeOf("《用户隐私政策》"));
    return s;
}

class TextViewTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window_ = makeKeyWindow();
        // The width of 300 and height of 220 return as plain numbers in the tests below, for
        // example as the limit of scrolling.
        view_ = std::make_shared<TextView>(ui::Rect{10, 50, 300, 220});
        window_->addSubview(view_);
        delegate_ = std::make_shared<Recorder>();
        view_->setDelegate(delegate_);
        view_->setFont(ui::Font::systemFont(15));
    }
    // Taps the middle of the range's first rectangle through the window.
    void tapRange(TextRange range) {
        const ui::Rect r = view_->firstRectForRange(range);
        // The rectangle is in the view's coordinates, and a null target converts its centre to the
        // window's, where taps are given.
        testsupport::tapAt(view_->convertPointToView(r.center(), nullptr));
    }
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<TextView> view_;
    std::shared_ptr<Recorder> delegate_;
};

TEST_F(TextViewTest, ATapOnALinkAsksTheDelegate) {
    const TextRange agreement = rangeOf("《用户服务协议》"), privacy = rangeOf("《用户隐私政策》");
    view_->setEditable(false);
    view_->setAttributedText(consent());
    // The tap hits one character inside the link, yet the delegate must receive the range of the
    // whole link.
    tapRange({agreement.location + 3, 1});
    tapRange({privacy.location + 2, 1});
    tapRange({5, 1});  // no link
    ASSERT_EQ(delegate_->links.size(), 2u);
    EXPECT_EQ(delegate_->links[0], (std::pair<std::string, TextRange>{"delegate://", agreement}));
    EXPECT_EQ(delegate_->links[1], (std::pair<std::string, TextRange>{"privacy://", privacy}));
    // A view that is not editable must not become first responder from these taps.
    EXPECT_FALSE(view_->isFirstResponder());

    // Not selectable: links are plain text (a tap recognizer of the owner may handle them).
    view_->setSelectable(false);
    tapRange({agreement.location + 3, 1});
    EXPECT_EQ(delegate_->links.size(), 2u);
}

TEST_F(TextViewTest, PositionsMapToCharacters) {
    view_->setAttributedText(consent());
    const ui::Rect r = view_->firstRectForRange({3, 1});
    // A character index names the character under the point, while a position is a gap between
    // characters. Near the right edge of character 3 the index would still be 3, but the closest
    // gap is the one after it, 4.
    EXPECT_EQ(view_->characterIndexAt(r.center()), 3u);
    EXPECT_EQ(view_->closestPosition({r.maxX() - 1, r.midY()}), 4u);
    EXPECT_EQ(view_->closestPosition({0, 0}), 0u);
    // The view's last corner lies below the text and gives the position at its end.
    EXPECT_EQ(view_->closestPosition({299, 219}), consent().length());
    // The text starts inside the container inset and the line padding.
    EXPECT_DOUBLE_EQ(view_->firstRectForRange({0, 1}).x(), TextView::kLinePadding);
    EXPECT_DOUBLE_EQ(view_->firstRectForRange({0, 1}).y(), 8);
}

TEST_F(TextViewTest, EditableViewsBeginEditingAndTakeLineBreaks) {
    view_->setText("abc");
    testsupport::tap(view_);
    EXPECT_TRUE(view_->isFirstResponder());
    EXPECT_EQ(delegate_->begins, 1);
    view_->insertText("\n");
    view_->insertText("d");
    EXPECT_EQ(view_->text(), "abc\nd");
    // The refused break leaves "abc\nd" as it is, so the delete takes the "d" at {4, 1} and is
    // reported with an empty replacement. Two insertions and this delete make didChange 3.
    delegate_->allowNewline = false;
    view_->insertText("\n");
    view_->deleteBackward();
    EXPECT_EQ(view_->text(), "abc\n");
    EXPECT_EQ(delegate_->changes.back(), (std::pair<std::string, TextRange>{"", {4, 1}}));
    EXPECT_EQ(delegate_->didChange, 3);
    // Taking editability away from a view that is being edited also ends the editing.
    view_->setEditable(false);
    EXPECT_FALSE(view_->isFirstResponder());
}

TEST_F(TextViewTest, EditingKeepsTheAttributesAroundIt) {
    view_->setAttributedText(AttributedString("ab", TextAttributes().withForegroundColor(ui::Color::red())));
    // The caret is at the end, so "c" takes the colour of the text before it. Equal attributes are
    // joined, which is why one run remains instead of two.
    view_->insertText("c");
    ASSERT_TRUE(view_->attributedText().has_value());
    EXPECT_EQ(view_->attributedText()->string(), "abc");
    EXPECT_EQ(view_->attributedText()->attributesAt(2).foregroundColor, ui::Color::red());
    EXPECT_EQ(view_->attributedText()->runs().size(), 1u);
}

TEST_F(TextViewTest, TallTextScrollsWithinItsContentSize) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "第" + std::to_string(i) + "行\n";
    view_->setText(text);
    const ui::Size content = view_->contentSize();
    EXPECT_GT(content.height, 220);
    // The offset is kept between 0 and the content height less the view's 220 points.
    view_->setContentOffset({0, 1e6});
    EXPECT_DOUBLE_EQ(view_->contentOffset().y, content.height - 220);
    view_->setContentOffset({0, -5});
    EXPECT_DOUBLE_EQ(view_->contentOffset().y, 0);
    // A drag scrolls; it is no tap.
    testsupport::pan({150, 250}, {150, 150});
    EXPECT_DOUBLE_EQ(view_->contentOffset().y, 100);
    EXPECT_FALSE(view_->isFirstResponder());
    // Turning scrolling off blocks the drag but keeps the offset reached, so it stays at 100 and
    // does not go back to 0.
    view_->setScrollEnabled(false);
    testsupport::pan({150, 250}, {150, 150});
    EXPECT_DOUBLE_EQ(view_->contentOffset().y, 100);
    // Short text cannot scroll.
    view_->setText("short");
    EXPECT_DOUBLE_EQ(view_->contentOffset().y, 0);
}

// Long texts of every shape a reply can take: a notice of paragraphs, many short
// lines, one word without a break, letters under combining marks.
std::vector<std::pair<const char*, std::string>> longTexts() {
    // Sizes are in bytes, and each loop finishes its last piece, so a text may run slightly over.
    // In the marked text a letter with its two marks takes 5 bytes: nine of them reach 45, then
    // five single spaces fill up to 50 and the pattern starts again.
    std::string notice, lines, word, marked;
    while (notice.size() < 64'000) notice += "亲爱的玩家：为了给您带来更好的游戏体验，我们将于本周四凌晨停服维护。\n";
    for (int i = 0; lines.size() < 64'000; ++i) lines += "第" + std::to_string(i) + "行\n";
    while (word.size() < 20'000) word += char('a' + word.size() % 26);
    while (marked.size() < 64'000) marked += marked.size() % 50 < 45 ? "e\u0301\u0323" : " ";
    return {{"notice", notice}, {"short lines", lines}, {"one word", word}, {"combining marks", marked}};
}

// A drag lays a long text out down to what it shows, no further; the offset stays
// within the whole text's content size, the end reached at once or step by step.
TEST_F(TextViewTest, ADragLaysOutALongTextNoFurtherThanItShows) {
    const double shown = view_->bounds().height();
    for (const auto& [name, text] : longTexts()) {
        SCOPED_TRACE(name);
        // The view is shared by all the texts, so the offset left by the one before is reset
        // first.
        view_->setContentOffset({0, 0});
        view_->setText(text);
        testsupport::pan({150, 250}, {150, 150});
        EXPECT_DOUBLE_EQ(view_->contentOffset().y, 100);
        // Read straight after the drag, before the end of the text is asked for; a later reading
        // would include layout that the drag did not cause.
        const double laidOut = view_->textLayout().heightDownTo(0);

        // Setting the text again discards the layout made so far, so the jump to the end starts
        // from an unmeasured text.
        view_->setContentOffset({0, 0});
        view_->setText(text);
        view_->setContentOffset({0, 1e9});
        const double end = view_->contentOffset().y;
        const double content = view_->contentSize().height;
        EXPECT_GT(content, 20 * shown);
        EXPECT_DOUBLE_EQ(end, content - shown);
        // The content is more than 20 views high, at least 4400 points, so the limit is at least
        // 550. The drag shows no further down than 100 + 220 = 320 points.
        EXPECT_LT(laidOut, content / 8) << "laid out by a drag of 100 points";

        view_->setContentOffset({0, 0});
        view_->setText(text);
        // Here the end is approached in two steps: one point short of it is accepted as given, one
        // point past it is cut back to the same end as the jump found.
        view_->setContentOffset({0, end - 1});
        EXPECT_DOUBLE_EQ(view_->contentOffset().y, end - 1);
        view_->setContentOffset({0, end + 1});
        EXPECT_DOUBLE_EQ(view_->contentOffset().y, end);
    }
}

// A view whose text was laid out shows, measures and hits after a change what a
// view made with the change does.
TEST_F(TextViewTest, AChangedViewLaysOutItsTextAsAFreshOne) {
    const std::string text = longTexts()[0].second.substr(0, 12'000);
    // Each change is a function so that it can be applied alike to two views. The new text is the
    // old one with its first 3000 bytes moved to the end: the length stays the same, so a layout
    // kept because of an equal length would be noticed.
    const std::vector<std::pair<const char*, std::function<void(TextView&)>>> changes = {
        {"narrower", [](TextView& v) { v.setFrame({10, 50, 200, 220}); }},
        {"wider", [](TextView& v) { v.setFrame({10, 50, 360, 220}); }},
        {"new text", [&text](TextView& v) { v.setText(text.substr(3000) + text.substr(0, 3000)); }},
        {"font", [](TextView& v) { v.setFont(ui::Font::systemFont(18)); }},
        {"alignment", [](TextView& v) { v.setTextAlignment(ui::TextAlignment::Center); }},
    };
    auto make = [&text] {
        auto view = std::make_shared<TextView>(ui::Rect{10, 50, 300, 220});
        view->setFont(ui::Font::systemFont(15));
        view->setText(text);
        return view;
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Both views are built alike, but fresh gets the change without having been asked to
        // measure or draw. Any difference afterwards comes from something used kept from its
        // earlier layout.
        auto used = make(), fresh = make();
        window_->addSubview(used);
        window_->addSubview(fresh);
        used->contentSize();  // laid out, measured and drawn before the change
        testsupport::pixelsOf(*used);
        change(*used);
        change(*fresh);
        EXPECT_EQ(used->contentSize(), fresh->contentSize());
        // The points lie within 200 x 220, so they are inside the view even after the narrowest
        // change.
        for (const ui::Point at : {ui::Point{40, 30}, ui::Point{150, 120}, ui::Point{190, 210}}) {
            EXPECT_EQ(used->characterIndexAt(at), fresh->characterIndexAt(at)) << at.x << "," << at.y;
            EXPECT_EQ(used->closestPosition(at), fresh->closestPosition(at)) << at.x << "," << at.y;
        }
        EXPECT_TRUE(testsupport::pixelsOf(*used) == testsupport::pixelsOf(*fresh));
        // Both leave the window so that the views of one change do not pile up under the next.
        used->removeFromSuperview();
        fresh->removeFromSuperview();
    }
}

}  // namespace
