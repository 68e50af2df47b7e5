/*
 * Follows the toast from its layout to its removal, and the choice of the window it appears in.
 * The tests find the box through its text, move the fixture's clock with advance, and compare two
 * views of the fade: the alpha set on the box, which jumps to its end value, and the presented
 * alpha, which is what is drawn. The sizes assume the 667 by 375 game window.
 */
#include <gtest/gtest.h>

#include "channel/base/HVJMessage.h"
#include "channel/base/HVJWindowManager.h"
#include "platform/ui/DirtyRegion.h"
#include "platform/ui/Label.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/TimingFunction.h"
#include "tests/channel/support/ChannelUiTest.h"
#include "tests/support/UiTest.h"

class HVJMessageTest : public testsupport::ChannelUiTest {
protected:
    // The box is the direct superview of the label. Returns null when no label shows the text, so
    // callers assert it before use.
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
    // Two thirds of the free height lie above the box and one third below: a box 45 high would
    // start at 330 / 3 * 2 = 220 and leave 110 beneath it.
    EXPECT_DOUBLE_EQ(box->y(), (375 - box->height()) / 3 * 2);
    auto label = std::dynamic_pointer_cast<ui::Label>(box->subviews().front());
    EXPECT_EQ(label->frame().origin, ui::Point(10, 10));
    // Less than two line heights means that the text did not wrap.
    EXPECT_LT(label->height(), 2 * label->font().lineHeight());
    EXPECT_GE(label->width(), label->sizeThatFits({0, 0}).width) << "the bold text is not cut";
    testsupport::screenshot("channel_toast");
}

TEST_F(HVJMessageTest, LongTextWrapsWithinTheViewLessForty) {
    const std::string text(300, 'w');
    HVJMessage::showMessage(text, gameWindow);
    auto box = boxFor(text);
    ASSERT_TRUE(box);
    // The label may be as wide as the view less 40, which is 627, and the box adds 10 on either
    // side, so 647 is the limit. The lower bound makes sure that the text uses that width before
    // it wraps.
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
    // The alpha drops to 0 as soon as the fade begins, although the toast is still visible for 2
    // s; the box therefore has to stay in the window until the fade is over.
    EXPECT_EQ(box->alpha(), 0);
    EXPECT_TRUE(box->superview());
    advance(2.0);
    EXPECT_FALSE(box->superview());
}

// What the player sees: the toast stays whole for 0.3 s, then fades over 2 s along
// the ease in-out curve (half way at 1.3 s), drawn on every frame, and leaves at
// 2.3 s.
TEST_F(HVJMessageTest, ToastStaysReadableWhileItFades) {
    HVJMessage::showMessage(std::string("服务器错误"), gameWindow);
    auto box = boxFor("服务器错误");
    ASSERT_TRUE(box);
    const double start = clock().now();
    const ui::TimingFunction curve = ui::TimingFunction::easeInEaseOut();
    struct Row {
        double at;     // seconds after showing
        double alpha;  // shown
    };
    // The fade starts at 0.3 and lasts 2 s, so 0.8 is (0.8 - 0.3) / 2 = 0.25 of the way, 1.8 is
    // 0.75 and 2.2 is 0.95. The curve turns this share of time into the share of alpha lost.
    const Row table[] = {
        {0, 1},
        {0.29, 1},
        {0.3, 1},
        {0.8, 1 - curve.valueAt(0.25)},
        {1.3, 0.5},
        {1.8, 1 - curve.valueAt(0.75)},
        {2.2, 1 - curve.valueAt(0.95)},
    };
    for (const Row& row : table) {
        // Advances to an absolute time after the start, so rounding does not add up from row to
        // row.
        advance(start + row.at - clock().now());
        ASSERT_TRUE(box->superview()) << row.at;
        EXPECT_NEAR(ui::Presentation::of(*box).alpha, row.alpha, 1e-6) << row.at;
        if (row.at >= HVJMessage::kFadeDelay) {
            // Taken first, so that the bounds checked below come from this frame's animation and
            // not from earlier changes.
            ui::DirtyRegion::take();
            EXPECT_TRUE(ui::DirtyRegion::markAnimationFrames()) << row.at;
            EXPECT_TRUE(ui::DirtyRegion::bounds().intersects(box->frameInWindow())) << "repainted at " << row.at;
        }
        if (row.at == 1.3) testsupport::screenshot("channel_toast_mid_fade");
    }
    advance(start + 2.3 - clock().now());
    EXPECT_FALSE(box->superview());
    ui::DirtyRegion::take();
    EXPECT_FALSE(ui::DirtyRegion::markAnimationFrames()) << "no frames once it has gone";
}

TEST_F(HVJMessageTest, NoTextShowsNothing) {
    const size_t before = gameWindow->subviews().size();
    for (const std::optional<std::string>& text : {std::optional<std::string>(), std::optional<std::string>(""),
                                                   std::optional<std::string>(" \n\t")}) {
        HVJMessage::showMessage(text, gameWindow);
        EXPECT_EQ(gameWindow->subviews().size(), before) << (text ? "\"" + *text + "\"" : "none");
    }
}

TEST_F(HVJMessageTest, WidthMeasuresEmptyTextAsWu) {
    // Empty text is measured as if it were "无", and a third argument of 0 counts as 13.
    EXPECT_EQ(HVJMessage::getWidthWithText("", 20, 16), HVJMessage::getWidthWithText("无", 20, 16));
    EXPECT_EQ(HVJMessage::getWidthWithText("ab", 20, 0), HVJMessage::getWidthWithText("ab", 20, 13));
}

TEST_F(HVJMessageTest, TopWindowSkipsWindowsThatAreNotScreenSized) {
    // Key and visible, but only 100 by 100, so it is passed over in favour of the game window.
    auto small = std::make_shared<ui::Window>(ui::Rect{0, 0, 100, 100});
    small->makeKeyAndVisible();
    EXPECT_EQ(HVJWindowManager::topWindow(), gameWindow);
    auto over = std::make_shared<ui::Window>();
    over->setHidden(false);
    EXPECT_EQ(HVJWindowManager::topWindow(), over) << "the frontmost screen-sized window";
    // A screen-sized window in front no longer counts once it is not opaque.
    over->setOpaque(false);
    EXPECT_EQ(HVJWindowManager::topWindow(), gameWindow);
}
