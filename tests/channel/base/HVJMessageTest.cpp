#include <gtest/gtest.h>

#include "channel/base/HVJMessage.h"
#include "channel/base/HVJWindowManager.h"
#include "platform/ui/Label.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

class HVJMessageTest : public testsupport::ChannelUiTest {
protected:
    std::shared_ptr<ui::View> boxFor(const std::string& text) {
        auto label = std::dynamic_pointer_cast<ui::Label>(testsupport::findByText(text));
        return label ? label->superview() : nullptr;
    }
};

TEST_F(HVJMessageTest, ShortTextStaysOnOneLineTwoThirdsDown) {
    HVJMessage::showMessage(std::string("请检查手机号"), gameWindow);
    auto box = boxFor("请检查手机号");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->superview(), gameWindow);
    EXPECT_EQ(box->backgroundColor(), ui::Color::black());
    EXPECT_DOUBLE_EQ(box->centerX(), 667 / 2.0);
    EXPECT_DOUBLE_EQ(box->y(), (375 - box->height()) / 3 * 2);
    auto label = std::dynamic_pointer_cast<ui::Label>(box->subviews().front());
    EXPECT_EQ(label->frame().origin, ui::Point(10, 10));
    EXPECT_LT(label->height(), 2 * label->font().lineHeight());
    EXPECT_GE(label->width(), label->sizeThatFits({0, 0}).width) << "the bold text is not cut";
    testsupport::screenshot("channel_toast");
}

TEST_F(HVJMessageTest, LongTextWrapsWithinTheViewLessForty) {
    const std::string text(300, 'w');
    HVJMessage::showMessage(text, gameWindow);
    auto box = boxFor(text);
    ASSERT_TRUE(box);
    EXPECT_LE(box->width(), 667 - 40 + 20);
    EXPECT_GT(box->width(), 600);
    EXPECT_GT(box->height(), 2 * ui::Font::boldSystemFont(16).lineHeight());
}

TEST_F(HVJMessageTest, FadesAfterThePauseAndLeaves) {
    HVJMessage::showMessage(std::string("验证码已发送"));
    auto box = boxFor("验证码已发送");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->superview(), gameWindow) << "the top window";
    EXPECT_EQ(box->hitTest({5, 5}), nullptr) << "touches pass through";
    advance(0.29);
    EXPECT_EQ(box->alpha(), 1);
    advance(0.02);
    EXPECT_EQ(box->alpha(), 0);
    EXPECT_TRUE(box->superview());
    advance(2.0);
    EXPECT_FALSE(box->superview());
}

TEST_F(HVJMessageTest, NoTextShowsNothing) {
    const size_t before = gameWindow->subviews().size();
    HVJMessage::showMessage(std::nullopt, gameWindow);
    EXPECT_EQ(gameWindow->subviews().size(), before);
}

TEST_F(HVJMessageTest, WidthMeasuresEmptyTextAsWu) {
    EXPECT_EQ(HVJMessage::getWidthWithText("", 20, 16), HVJMessage::getWidthWithText("无", 20, 16));
    EXPECT_EQ(HVJMessage::getWidthWithText("ab", 20, 0), HVJMessage::getWidthWithText("ab", 20, 13));
}

TEST_F(HVJMessageTest, TopWindowSkipsWindowsThatAreNotScreenSized) {
    auto small = std::make_shared<ui::Window>(ui::Rect{0, 0, 100, 100});
    small->makeKeyAndVisible();
    EXPECT_EQ(HVJWindowManager::topWindow(), gameWindow);
    auto over = std::make_shared<ui::Window>();
    over->setHidden(false);
    EXPECT_EQ(HVJWindowManager::topWindow(), over) << "the frontmost screen-sized window";
    over->setOpaque(false);
    EXPECT_EQ(HVJWindowManager::topWindow(), gameWindow);
}
