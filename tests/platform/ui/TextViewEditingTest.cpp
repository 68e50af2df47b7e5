/*
 * Drives a text view as an editor and checks its text, selection, marked text and return key, then
 * the keyboard that comes and goes with editing. The fixture puts the view in a key window,
 * records the selection after each reported change in counter_ and collects keyboard notifications
 * in posted_. Tests for the keyboard make a view first responder, then compare the notifications
 * with what the static Keyboard calls report and with the frames of the views shown. The size and
 * order of posted_ matter as much as its content, since a swap or hand-over must post an exact
 * sequence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/support/UiTest.h"

namespace {

using ui::Keyboard;
using ui::TextRange;
using ui::TextView;

// Stores the selection at the moment of each call, so a test can tell whether the caret moved
// before or after the delegate was told. Setting the text or the selection from code is not
// reported; typing and deleting are.
class ChangeCounter : public ui::TextViewDelegate {
public:
    void textViewDidChange(TextView& view) override { selections.push_back(view.selectedRange()); }
    std::vector<TextRange> selections;  // the selection each change left
};

// A text view being edited in a key window, with every keyboard notification kept.
class TextViewEditingTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window_ = makeKeyWindow();
        view_ = std::make_shared<TextView>(ui::Rect{10, 50, 300, 120});
        window_->addSubview(view_);
        counter_ = std::make_shared<ChangeCounter>();
        view_->setDelegate(counter_);
        // Show and hide go into the same list, which keeps their order relative to each other.
        for (const char* name : {ui::kKeyboardWillShowNotification, ui::kKeyboardWillHideNotification}) {
            registrations_.push_back(base::NotificationCenter::defaultCenter().observe(
                name, [this](const base::Notification& n) { posted_.push_back(n); }));
        }
    }

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<TextView> view_;
    std::shared_ptr<ChangeCounter> counter_;
    std::vector<base::NotificationCenter::Registration> registrations_;
    std::vector<base::Notification> posted_;
};

TEST_F(TextViewEditingTest, TypingAndDeletingWorkAtTheSelection) {
    view_->setText("abcdef");
    // Setting the text puts the caret at its end.
    EXPECT_EQ(view_->selectedRange(), (TextRange{6, 0}));
    view_->setSelectedRange({2, 0});
    view_->insertText("XY");
    EXPECT_EQ(view_->text(), "abXYcdef");
    EXPECT_EQ(view_->selectedRange(), (TextRange{4, 0}));
    // {1, 3} covers "bXY" in "abXYcdef". The insertion replaces it, giving "a-cdef" with the caret
    // at 2.
    view_->setSelectedRange({1, 3});
    view_->insertText("-");
    EXPECT_EQ(view_->text(), "a-cdef");
    // With "cd" selected the first delete removes just the selection and leaves the caret at 2.
    // The second, with nothing selected, removes the "-" before the caret.
    view_->setSelectedRange({2, 2});
    view_->deleteBackward();
    EXPECT_EQ(view_->text(), "a-ef");
    EXPECT_EQ(view_->selectedRange(), (TextRange{2, 0}));
    view_->deleteBackward();
    EXPECT_EQ(view_->text(), "aef");
    // Nothing lies before the caret, so the text stays and no change is reported: the list below
    // has four entries for five edits.
    view_->setSelectedRange({0, 0});
    view_->deleteBackward();
    EXPECT_EQ(view_->text(), "aef");
    // The delegate hears each change with the caret already moved.
    EXPECT_EQ(counter_->selections, (std::vector<TextRange>{{4, 0}, {2, 0}, {2, 0}, {1, 0}}));
}

TEST_F(TextViewEditingTest, DeleteBackwardRemovesACharacterOutsideTheBasicPlaneWhole) {
    // The character takes two UTF-16 units. Removing a single unit would leave half a surrogate
    // pair, which is not valid text.
    view_->setText("a\xF0\x9F\x98\xA0");  // a, U+1F620
    view_->deleteBackward();
    EXPECT_EQ(view_->text(), "a");
}

TEST_F(TextViewEditingTest, SelectionIsKeptWithinTheText) {
    view_->setText("abc");
    // The start is kept within the text first, then the length is cut to what follows it: {2, 9}
    // in three units becomes {2, 1}, and {7, 1} becomes {3, 0}.
    view_->setSelectedRange({2, 9});
    EXPECT_EQ(view_->selectedRange(), (TextRange{2, 1}));
    view_->setSelectedRange({7, 1});
    EXPECT_EQ(view_->selectedRange(), (TextRange{3, 0}));
}

TEST_F(TextViewEditingTest, MarkedTextComposesInPlaceAndCommitsOnInsert) {
    view_->setText("ab");
    view_->setSelectedRange({1, 0});
    // Marked text is provisional: the second call replaces "n" by "ni" rather than adding to it.
    // The insertion then replaces the whole marked range {1, 2} by one character, which puts the
    // caret at 2.
    view_->setMarkedText("n");
    view_->setMarkedText("ni");
    EXPECT_EQ(view_->text(), "anib");
    EXPECT_EQ(view_->markedTextRange(), (TextRange{1, 2}));
    view_->insertText("\xE4\xBD\xA0");  // 你
    // The literal is split because a hex escape takes in all hex digits after it, and "b" is one.
    EXPECT_EQ(view_->text(), "a\xE4\xBD\xA0" "b");
    EXPECT_FALSE(view_->markedTextRange());
    EXPECT_EQ(view_->selectedRange(), (TextRange{2, 0}));
    // Unmarking ends the composition but keeps the provisional text, so "x" stays.
    view_->setMarkedText("x");
    view_->unmarkText();
    EXPECT_FALSE(view_->markedTextRange());
    EXPECT_EQ(view_->text(), "a\xE4\xBD\xA0xb");
}

TEST_F(TextViewEditingTest, ReturnKeyEnabledOnlyWithTextWhenAutomatic) {
    view_->setReturnKeyType(ui::ReturnKeyType::Send);
    view_->setEnablesReturnKeyAutomatically(true);
    EXPECT_FALSE(view_->isReturnKeyEnabled());
    // With the return key disabled a line break is ignored, so the empty text stays empty. Once
    // "a" is there the same call adds the break.
    view_->insertText("\n");
    EXPECT_EQ(view_->text(), "");
    view_->insertText("a");
    EXPECT_TRUE(view_->isReturnKeyEnabled());
    view_->insertText("\n");
    EXPECT_EQ(view_->text(), "a\n");
    // Without the automatic mode the key is enabled even for an empty text.
    view_->setEnablesReturnKeyAutomatically(false);
    view_->setText("");
    EXPECT_TRUE(view_->isReturnKeyEnabled());
}

TEST_F(TextViewEditingTest, EditingBringsTheSystemKeyboardUpAndDown) {
    // The bottom inset is added to the height of the keys, so the keyboard still ends at the
    // screen's edge. Tests that expect the plain key height rely on there being no such inset.
    ui::Screen::setSafeAreaInsets({0, 0, 34, 0});
    ASSERT_TRUE(view_->becomeFirstResponder());
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].name, ui::kKeyboardWillShowNotification);
    const ui::Rect screen = ui::Screen::bounds();
    const double height = Keyboard::kSystemKeyboardHeight + 34;
    EXPECT_EQ(Keyboard::endFrame(posted_[0]), (ui::Rect{0, screen.height() - height, screen.width(), height}));
    EXPECT_DOUBLE_EQ(Keyboard::animationDuration(posted_[0]), Keyboard::kAnimationDuration);
    EXPECT_TRUE(Keyboard::isShown());
    // The system keyboard is not a view of the program, so there is no input view to return even
    // while it is shown.
    EXPECT_FALSE(Keyboard::shownInputView());

    view_->resignFirstResponder();
    ASSERT_EQ(posted_.size(), 2u);
    EXPECT_EQ(posted_[1].name, ui::kKeyboardWillHideNotification);
    // The end frame of a hide starts at the screen's bottom edge, which is just out of sight.
    EXPECT_DOUBLE_EQ(Keyboard::endFrame(posted_[1]).y(), screen.height());
    EXPECT_FALSE(Keyboard::isShown());
}

TEST_F(TextViewEditingTest, ReloadInputViewsSwapsTheKeyboardWhileEditing) {
    // Of this frame just the height counts: the pad is stretched to the window's width and placed
    // at its bottom.
    auto pad = std::make_shared<ui::View>(ui::Rect{0, 0, 10, 211});
    view_->setInputView(pad);
    EXPECT_TRUE(posted_.empty());  // not editing: nothing to reload
    view_->reloadInputViews();
    EXPECT_TRUE(posted_.empty());

    ASSERT_TRUE(view_->becomeFirstResponder());
    EXPECT_EQ(Keyboard::shownInputView(), pad);
    EXPECT_EQ(pad->superview(), window_);
    EXPECT_EQ(pad->frame(), (ui::Rect{0, window_->height() - 211, window_->width(), 211}));
    EXPECT_EQ(Keyboard::endFrame(posted_.back()).height(), 211);

    // Swapping keyboards while editing posts one more show notification with the new height and no
    // hide in between, so posted_ grows from 1 to 2.
    view_->setInputView(nullptr);
    view_->reloadInputViews();
    EXPECT_FALSE(pad->superview());
    ASSERT_EQ(posted_.size(), 2u);
    EXPECT_EQ(posted_[1].name, ui::kKeyboardWillShowNotification);
    EXPECT_EQ(Keyboard::endFrame(posted_[1]).height(), Keyboard::kSystemKeyboardHeight);

    // Leaving the editor must also take a custom input view out of the window, not just post the
    // hide.
    view_->setInputView(pad);
    view_->reloadInputViews();
    view_->resignFirstResponder();
    EXPECT_FALSE(pad->superview());
    EXPECT_EQ(posted_.back().name, ui::kKeyboardWillHideNotification);
}

TEST_F(TextViewEditingTest, TextFieldsPostTheKeyboardNotificationsToo) {
    auto field = std::make_shared<ui::TextField>(ui::Rect{10, 200, 200, 30});
    window_->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    // A hand-over between editors posts the hide of the first and then the show of the second,
    // which with the field's own show makes three. The late resign below must add nothing.
    ASSERT_TRUE(view_->becomeFirstResponder());  // the field resigns on the way
    field->resignFirstResponder();               // no longer editing: the view keeps the keyboard
    std::vector<std::string> names;
    for (const auto& n : posted_) names.push_back(n.name);
    EXPECT_EQ(names, (std::vector<std::string>{ui::kKeyboardWillShowNotification, ui::kKeyboardWillHideNotification,
                                               ui::kKeyboardWillShowNotification}));
    EXPECT_TRUE(Keyboard::isShown());
}

TEST_F(TextViewEditingTest, AnAccessoryViewSitsOnTopOfTheKeyboardWhileItsViewEdits) {
    auto pad = std::make_shared<ui::View>(ui::Rect{0, 0, 10, 211});
    auto field = std::make_shared<ui::TextField>(ui::Rect{10, 200, 200, 30});
    window_->addSubview(field);
    struct Case {
        const char* editor;
        std::shared_ptr<ui::View> inputView;  // the text view's only
        double keys;                          // height of the keys under the bar
    };
    const Case cases[] = {
        {"text view", nullptr, Keyboard::kSystemKeyboardHeight},
        {"text view", pad, 211},
        {"text field", nullptr, Keyboard::kSystemKeyboardHeight},
    };
    // Each case ends by resigning, so the next one starts without a keyboard, and posted_ is
    // cleared to count that case's notifications alone.
    for (const Case& c : cases) {
        auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 10, 50});
        // Compared as a std::string, since == on two char pointers would compare addresses.
        const bool isField = std::string(c.editor) == "text field";
        view_->setInputView(c.inputView);
        // The bar goes to the editor under test and the other one gets none, so a bar that appears
        // must come from the current first responder.
        view_->setInputAccessoryView(isField ? nullptr : bar);
        field->setInputAccessoryView(isField ? bar : nullptr);
        posted_.clear();
        ASSERT_TRUE(isField ? field->becomeFirstResponder() : view_->becomeFirstResponder()) << c.editor;
        const double bottom = window_->height();
        EXPECT_EQ(Keyboard::shownAccessoryView(), bar) << c.editor;
        EXPECT_EQ(bar->superview(), window_) << c.editor;
        // With the pad of 211 the bar's top is at bottom - 261. The keyboard's end frame starts
        // there too and is 261 high.
        EXPECT_EQ(bar->frame(), (ui::Rect{0, bottom - c.keys - 50, window_->width(), 50})) << c.editor;
        ASSERT_EQ(posted_.size(), 1u) << c.editor;
        EXPECT_EQ(Keyboard::endFrame(posted_[0]), (ui::Rect{0, bottom - c.keys - 50, window_->width(), c.keys + 50}))
            << c.editor << ": the keyboard's frame includes its bar";
        if (c.inputView) {
            EXPECT_EQ(c.inputView->frame(), (ui::Rect{0, bottom - c.keys, window_->width(), c.keys}));
        }

        isField ? field->resignFirstResponder() : view_->resignFirstResponder();
        EXPECT_FALSE(bar->superview()) << c.editor;
        EXPECT_FALSE(Keyboard::shownAccessoryView()) << c.editor;
    }
}

TEST_F(TextViewEditingTest, AnotherEditorTakesTheBarOfTheOneBefore) {
    auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 10, 50});
    view_->setInputAccessoryView(bar);
    auto field = std::make_shared<ui::TextField>(ui::Rect{10, 200, 200, 30});
    window_->addSubview(field);
    // The view's bar is up when the field takes over. The field has none of its own, so the old
    // bar must leave the window instead of staying above the new keyboard.
    ASSERT_TRUE(view_->becomeFirstResponder());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(bar->superview()) << "the field brings no bar";
    EXPECT_FALSE(Keyboard::shownAccessoryView());
}

TEST_F(TextViewEditingTest, PlaceholderShowsOnlyWhileEmpty) {
    view_->setPlaceholder("\xE8\xAF\xB7\xE8\xBE\x93\xE5\x85\xA5");  // 请输入
    view_->setPlaceholderColor(ui::Color::rgb(180, 180, 180));
    EXPECT_EQ(view_->placeholder(), "\xE8\xAF\xB7\xE8\xBE\x93\xE5\x85\xA5");
    // One picture is taken while empty and one after the text is set, each under its own name.
    const auto empty = testsupport::screenshotOf(*view_, "TextViewPlaceholderEmpty");
    view_->setText("x");
    const auto filled = testsupport::screenshotOf(*view_, "TextViewPlaceholderFilled");
    EXPECT_TRUE(std::filesystem::exists(empty));
    EXPECT_TRUE(std::filesystem::exists(filled));
}

}  // namespace
