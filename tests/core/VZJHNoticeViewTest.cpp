/*
 * Checks a panel with a title and a scrolling-size text body: its layout in both orientations, how
 * bound values turn into text, and how it closes. The tests build a panel, bind data to it and,
 * where the window matters, show it and send taps. Closing takes effect on the main queue, so the
 * panel is still in place until the test drains it.
 */
#include <gtest/gtest.h>

#include "core/VZJHNoticeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "tests/core/support/PanelTest.h"

using base::Value;

namespace {

// Several paragraphs with line breaks, so that the screenshots show wrapped text.
const Value kNotice = {{"title", "游戏公告"},
                       {"content",
                        "本游戏适合12岁以上的玩家进入。\n"
                        "1. 本游戏为角色扮演类游戏，画面中含有少量卡通形式的战斗场景，无血腥暴力内容。\n"
                        "2. 游戏中有基于文字和语音的陌生人社交系统，请注意保护个人隐私。\n"
                        "3. 未成年人每日游戏时间受到限制，请合理安排游戏时间，注意劳逸结合。"}};

}  // namespace

class VZJHNoticeViewTest : public testsupport::PanelTest {
protected:
    std::shared_ptr<VZJHNoticeView> show(const Value& data = kNotice) {
        auto panel = std::make_shared<VZJHNoticeView>();
        panel->binData(data);
        panel->show();
        return panel;
    }
};

TEST_F(VZJHNoticeViewTest, LayoutInDesignPointsForEachOrientation) {
    // The frames are read without show(), so they come from the constructor. The text body leaves
    // 30 points on both sides: 30 + 375 + 30 = 435.
    auto landscape = std::make_shared<VZJHNoticeView>();
    EXPECT_EQ(landscape->frame(), ui::Rect(0, 0, 435, 360));
    EXPECT_EQ(landscape->titleBg()->frame(), ui::Rect(100, 15, 230, 30));
    EXPECT_EQ(landscape->closeBtn()->frame(), ui::Rect(365, 0, 65, 65));
    EXPECT_EQ(landscape->titleLabel()->frame(), ui::Rect(0, 15, 435, 30));
    EXPECT_EQ(landscape->textView()->frame(), ui::Rect(30, 78, 375, 260));
    // The title label lies above the close button and the two overlap, from x 365 to 430 and y 15
    // to 45. The closing test expects a tap on the button to reach it all the same.
    const std::vector<std::shared_ptr<ui::View>> order = {landscape->backBg(), landscape->titleBg(),
                                                          landscape->closeBtn(), landscape->titleLabel(),
                                                          landscape->textView()};
    EXPECT_EQ(landscape->subviews(), order);
    EXPECT_EQ(landscape->titleLabel()->textColor(), ui::Color::rgb(234, 203, 162));
    EXPECT_EQ(landscape->textView()->textColor(), ui::Color::rgb(130, 89, 73));
    EXPECT_EQ(landscape->titleLabel()->font().pointSize(), 18);
    EXPECT_EQ(landscape->backBg()->image()->name(), ui::Image::named("VADUVIVO.bundle/gifts/bg_notice")->name());

    turnPortrait();
    const double k = ui::DesignScale::portraitScale();
    auto portrait = std::make_shared<VZJHNoticeView>();
    EXPECT_EQ(portrait->frame(), ui::DesignScale::P(ui::Rect(0, 0, 360, 520)));
    EXPECT_EQ(portrait->closeBtn()->frame(), ui::DesignScale::P(ui::Rect(290, 0, 65, 65)));
    EXPECT_EQ(portrait->textView()->frame(), ui::DesignScale::P(ui::Rect(30, 78, 300, 420)));
    // The product with the scale is a rounded floating point number, hence the comparison with a
    // tolerance.
    EXPECT_DOUBLE_EQ(portrait->titleLabel()->font().pointSize(), 18 * k) << "the fonts are scaled";
    EXPECT_DOUBLE_EQ(portrait->textView()->font().pointSize(), 16 * k);
    EXPECT_EQ(portrait->backBg()->image()->name(), ui::Image::named("VADUVIVO.bundle/portrait/bg_notice")->name());
}

TEST_F(VZJHNoticeViewTest, ShowsTitleAndContentAsText) {
    auto panel = std::make_shared<VZJHNoticeView>();
    panel->binData({{"title", "公告"}, {"content", 12}});
    EXPECT_EQ(panel->titleLabel()->text(), "公告");
    EXPECT_EQ(panel->textView()->text(), "12");
    // A missing text shows empty, never "(null)".
    panel->binData(Value::object());
    // The same panel is bound again, so the earlier texts have to be cleared and not just left
    // alone.
    EXPECT_EQ(panel->titleLabel()->text(), "");
    EXPECT_EQ(panel->textView()->text(), "");
}

TEST_F(VZJHNoticeViewTest, TheCoverSwallowsTapsAndTheCloseButtonCloses) {
    auto panel = show();
    ASSERT_TRUE(panel->coverView());
    EXPECT_EQ(panel->coverView()->frame(), window_->bounds());
    EXPECT_EQ(window_->subviews().back(), panel);
    EXPECT_EQ(panel->center(), ui::Point(667 / 2.0, 375 / 2.0));
    testsupport::screenshot("badge_notice_landscape");
    // The panel covers x from 116 to 551 and y from 7.5 to 367.5, so this point is on the cover.
    testsupport::tapAt({4, 4});
    drain();
    EXPECT_TRUE(panel->superview());
    EXPECT_EQ(testsupport::tap(panel->closeBtn()), panel->closeBtn());
    EXPECT_TRUE(panel->superview());
    drain();
    EXPECT_FALSE(panel->superview());
    EXPECT_FALSE(panel->coverView()->superview());
}

TEST_F(VZJHNoticeViewTest, PortraitScreenshot) {
    turnPortrait();
    show();
    testsupport::screenshot("badge_notice_portrait");
}
