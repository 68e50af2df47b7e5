/*
 * Drives a text field through taps, typed keys and direct key-input calls, then checks its text,
 * its first-responder state and what it asked its delegate. The fixture puts one field in a key
 * window and attaches a recorder that logs a string per callback, so a test can compare a whole
 * sequence in order. Tests change the recorder's answers midway and clear its log when earlier
 * steps would clutter it. The last two tests draw the field and judge the pixels instead.
 */
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include "platform/gfx/Painter.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/UiTest.h"

namespace {

using ui::TextField;
using ui::TextRange;

// Records what the field asks and tells; answers as configured.
class Recorder : public ui::TextFieldDelegate {
public:
    // Logged before the answer is given, so a refused attempt leaves an entry too.
    bool textFieldShouldBeginEditing(TextField&) override {
        calls.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField&) override { calls.push_back("didBegin"); }
    bool textFieldShouldReturn(TextField& field) override {
        calls.push_back("shouldReturn");
        // The recorder itself gives up first responder here, which is why the Return tests see
        // "didEnd" straight after "shouldReturn".
        field.resignFirstResponder();
        return true;
    }
    bool textFieldShouldChangeCharacters(TextField&, TextRange range, const std::string& text) override {
        // An entry reads location+length and the replacement: "change 3+2 ''" deletes two units at
        // 3, while an insertion has length 0.
        calls.push_back("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" +
                        text + "'");
        return !refuse || text != *refuse;
    }
    void textFieldDidEndEditing(TextField&) override { calls.push_back("didEnd"); }

    std::vector<std::string> calls;
    bool allowBegin = true;
    // Unset accepts every change. The match is on the whole replacement, so "x" does not refuse
    // "xy", and an empty string would refuse deletions.
    std::optional<std::string> refuse;  // the replacement text to refuse
};

class TextFieldTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window_ = makeKeyWindow();
        // The placeholder test scans exactly this 200 x 40 area, so the two sizes must change
        // together.
        field_ = std::make_shared<TextField>(ui::Rect{20, 20, 200, 40});
        window_->addSubview(field_);
        delegate_ = std::make_shared<Recorder>();
        field_->setDelegate(delegate_);
    }
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Recorder> delegate_;
};

TEST_F(TextFieldTest, ATapBeginsEditingWhenTheDelegateAgrees) {
    delegate_->allowBegin = false;
    testsupport::tap(field_);
    EXPECT_FALSE(field_->isFirstResponder());
    delegate_->allowBegin = true;
    testsupport::tap(field_);
    EXPECT_TRUE(field_->isFirstResponder());
    EXPECT_TRUE(field_->isEditing());
    testsupport::tap(field_);  // already editing: nothing more
    // The refused tap logs one entry, the accepted tap two and the third tap none.
    EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"shouldBegin", "shouldBegin", "didBegin"}));
    field_->resignFirstResponder();
    EXPECT_EQ(delegate_->calls.back(), "didEnd");
    EXPECT_FALSE(field_->isFirstResponder());

    // The delegate still agrees at this point, so only the disabled state can stop the tap.
    field_->setEnabled(false);
    testsupport::tap(field_);
    EXPECT_FALSE(field_->isFirstResponder());
}

TEST_F(TextFieldTest, TheFirstResponderTakesTypingAsKeyInput) {
    testsupport::tap(field_);
    auto* input = dynamic_cast<ui::KeyInput*>(ui::View::currentFirstResponder().get());
    // Must be an ASSERT, as the lines below dereference the pointer.
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->hasText());
    input->insertText("abc");
    input->deleteBackward();
    EXPECT_TRUE(input->hasText());
    EXPECT_EQ(field_->text(), "ab");
}

TEST_F(TextFieldTest, KeysGoToTheFirstResponderOnlyOneAtATime) {
    auto other = std::make_shared<TextField>(ui::Rect{20, 80, 200, 40});
    window_->addSubview(other);
    EXPECT_FALSE(testsupport::typeText("x")) << "nobody is editing";
    testsupport::tap(other);
    EXPECT_TRUE(testsupport::typeText("中a"));
    EXPECT_EQ(other->text(), "中a");
    EXPECT_EQ(field_->text(), "");

    testsupport::tap(field_);
    delegate_->calls.clear();
    // Keys arrive one by one, so "a" and "b" are asked about separately. The result is false
    // although "ab" was delivered, because "c" and "d" found no first responder; focus does not
    // fall back to the other field.
    EXPECT_FALSE(testsupport::typeText("ab\ncd")) << "Return ends editing; the keys after it reach no field";
    EXPECT_EQ(field_->text(), "ab");
    EXPECT_EQ(other->text(), "中a");
    EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"change 0+0 'a'", "change 1+0 'b'", "change 2+0 '\n'",
                                                           "shouldReturn", "didEnd"}));
}

TEST_F(TextFieldTest, TypingAsksTheDelegateWithUtf16Ranges) {
    int changes = 0;
    field_->addTarget([&](ui::Control&) { ++changes; }, ui::kControlEventEditingChanged);
    field_->insertText("13");
    field_->insertText("中");
    field_->insertText("\U0001F600");
    EXPECT_EQ(field_->text(), "13中\U0001F600");
    field_->deleteBackward();
    field_->deleteBackward();
    EXPECT_EQ(field_->text(), "13");
    delegate_->refuse = "x";
    field_->insertText("x");
    EXPECT_EQ(field_->text(), "13");
    // Locations count UTF-16 units: "13" fills 0 and 1, "中" is one unit at 2, and the emoji is a
    // surrogate pair at 3, so one backspace removes it as 3+2.
    EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"change 0+0 '13'", "change 2+0 '中'", "change 3+0 '\U0001F600'",
                                                           "change 3+2 ''", "change 2+1 ''", "change 2+0 'x'"}));
    // Three insertions and two deletions; the refused "x" does not count.
    EXPECT_EQ(changes, 5);
    field_->setText("");
    field_->deleteBackward();  // nothing to delete, nothing asked
    EXPECT_EQ(delegate_->calls.size(), 6u);
    field_->insertText("a\nb");  // a pasted line break is dropped
    EXPECT_EQ(field_->text(), "ab");
}

TEST_F(TextFieldTest, ReturnKeyGoesThroughShouldChangeThenShouldReturn) {
    testsupport::tap(field_);
    field_->setText("abc");
    delegate_->calls.clear();
    field_->insertText("\n");
    EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"change 3+0 '\n'", "shouldReturn", "didEnd"}));
    EXPECT_EQ(field_->text(), "abc");
    EXPECT_FALSE(field_->isFirstResponder());

    delegate_->refuse = "\n";  // a delegate that handles the line break itself
    delegate_->calls.clear();
    // Editing has already ended, so the text goes straight to the field. Refusing the line break
    // stops the sequence before "shouldReturn".
    field_->insertText("\n");
    EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"change 3+0 '\n'"}));
}

TEST_F(TextFieldTest, SecureEntryDrawsBulletsAndKeepsTheText) {
    field_->setText("abc");
    field_->setSecureTextEntry(true);
    EXPECT_EQ(field_->text(), "abc");
    auto bullets = std::make_shared<TextField>(field_->bounds());
    bullets->setText("\u2022\u2022\u2022");
    auto render = [](TextField& f) { return testsupport::Surface(gfx::Painter::render(f, 1, false), &cairo_surface_destroy); };
    auto secure = render(*field_), expected = render(*bullets);
    // Stride times height covers whole rows. One size serves both surfaces because the fields
    // share their bounds and scale.
    const int size = cairo_image_surface_get_stride(secure.get()) * cairo_image_surface_get_height(secure.get());
    EXPECT_EQ(0, memcmp(cairo_image_surface_get_data(secure.get()), cairo_image_surface_get_data(expected.get()), size));
}

TEST_F(TextFieldTest, PlaceholderShowsWhileTheTextIsEmpty) {
    field_->setPlaceholder("请输入手机号");
    EXPECT_EQ(field_->accessibilityLabel(), "请输入手机号");
    auto render = [&] { return testsupport::Surface(gfx::Painter::render(*field_, 1, false), &cairo_surface_destroy); };
    auto placeholder = render();
    // Nearly opaque pixels with red from 151 to 229 count, which leaves out black text, white and
    // faint glyph edges.
    auto grey = [](testsupport::Pixel p) { return p.a > 200 && p.r > 150 && p.r < 230; };
    EXPECT_GT(testsupport::countPixels(placeholder.get(), 0, 0, 200, 40, grey), 20);
    field_->setText("13800000000");
    EXPECT_EQ(field_->accessibilityLabel(), "13800000000");
    auto text = render();
    EXPECT_EQ(testsupport::countPixels(text.get(), 0, 0, 200, 40, grey), 0);
    EXPECT_EQ(field_->returnKeyType(), ui::ReturnKeyType::Default);
    field_->setReturnKeyType(ui::ReturnKeyType::Done);
    EXPECT_EQ(field_->returnKeyType(), ui::ReturnKeyType::Done);
}

}  // namespace
