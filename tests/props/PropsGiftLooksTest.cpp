/*
 * Pins down the shared look of the gift pages: how remaining seconds become text, how a money line
 * is split into coloured runs, and how a buy button looks when active or grey. The text tests work
 * on plain return values, while the button test needs the widget fixture and reads the state back
 * from a real button. Each test walks a table of cases and streams the case into most failure
 * messages.
 */
#include "props/screens/PropsGiftLooks.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "props/core/VZJHCountdown.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace {

TEST(PropsGiftLooksTest, CountdownTexts) {
    struct Case {
        double seconds;
        const char* clock;      // the limit-buy rows
        const char* countdown;  // the time-limited page
    };
    // The clock never rolls hours into days, while the countdown does and drops units that are
    // zero. So 360000 seconds is 100 hours: "100:00:00" on one side, 4 days and 4 hours (4 * 24 +
    // 4) on the other. Fractions are cut, not rounded: 10.5 shows 10, and 0.5 leaves the countdown
    // with its prefix alone.
    const Case cases[] = {
        {3661, "01:01:01", "倒计时：1时1分1秒"},
        {360000, "100:00:00", "倒计时：4天4时"},
        {86400, "24:00:00", "倒计时：1天"},
        {86399, "23:59:59", "倒计时：23时59分59秒"},
        {90061, "25:01:01", "倒计时：1天1时1分1秒"},
        {3600, "01:00:00", "倒计时：1时"},
        {59, "00:00:59", "倒计时：59秒"},
        {10.5, "00:00:10", "倒计时：10秒"},
        {0.5, "00:00:00", "倒计时："},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VZJHCountdown::createTimeStingWithTime(c.seconds), c.clock) << c.seconds;
        EXPECT_EQ(PropsGiftLooks::countdownText(c.seconds), c.countdown) << c.seconds;
    }
}

TEST(PropsGiftLooksTest, MoneyLineColoursTheAmountAndItsUnit) {
    const ui::Font font = ui::Font::systemFont(12);
    struct Case {
        const char* prefix;
        const char* amount;
    };
    // The amount is taken as text, so "(null)" is shown and coloured like a number.
    for (const Case& c : {Case{"累计充值：", "128"}, Case{"已经充值：", "648"}, Case{"累计充值：", "(null)"}}) {
        const ui::AttributedString line = PropsGiftLooks::moneyLine(c.prefix, c.amount, font);
        EXPECT_EQ(line.string(), std::string(c.prefix) + c.amount + "元");
        // Stops the test before the indexing below could run past the end.
        ASSERT_EQ(line.runs().size(), 2u) << c.amount;
        EXPECT_EQ(line.runs()[0].range, (ui::TextRange{0, 5}));
        EXPECT_EQ(line.runs()[0].attributes.foregroundColor, PropsGiftLooks::moneyText());
        // Ranges are start and length in characters, not UTF-8 bytes: both prefixes are five
        // characters long. The amount is ASCII, so its byte size equals its length, and the extra
        // 1 covers the unit; "128" gives {5, 4}.
        EXPECT_EQ(line.runs()[1].range, (ui::TextRange{5, std::string(c.amount).size() + 1}));
        EXPECT_EQ(line.runs()[1].attributes.foregroundColor, PropsGiftLooks::moneyAmount());
        EXPECT_EQ(line.runs()[1].attributes.font, font);
    }
}

class PropsGiftLooksButtonTest : public testsupport::PropsWidgetTest {};

TEST_F(PropsGiftLooksButtonTest, ButtonLooksByState) {
    const ui::Font font = ui::Font::systemFont(14);
    struct Case {
        const char* state;
        bool tappable;
        const char* image;
        std::optional<ui::Color> fill;
        std::optional<ui::Color> plainColour;
    };
    // An empty fill means no styled title is expected; an empty plainColour means the plain title
    // is not checked.
    const Case cases[] = {
        {"active", true, PropsGiftLooks::kActiveImage, ui::Color::white(), std::nullopt},
        {"grey styled", false, PropsGiftLooks::kGreyImage, PropsGiftLooks::outline(), std::nullopt},
        {"grey plain", false, PropsGiftLooks::kGreyImage, std::nullopt, PropsGiftLooks::outline()},
    };
    for (const Case& c : cases) {
        ui::Button button;
        // A button that was active before: a grey plain title replaces the styled one.
        PropsGiftLooks::setActive(button, "6元购买", font);
        // Held as a std::string so that the comparisons below look at the text and not at
        // pointers.
        const std::string state = c.state;
        if (state == "grey styled") {
            PropsGiftLooks::setGrey(button, PropsGiftLooks::outlined("已购买", font, PropsGiftLooks::outline(), -2,
                                                                     PropsGiftLooks::outline()));
        } else if (state == "grey plain") {
            PropsGiftLooks::setGrey(button, "已购买", PropsGiftLooks::outline());
        }
        EXPECT_EQ(button.isUserInteractionEnabled(), c.tappable) << c.state;
        const auto background = button.backgroundImage(ui::kControlStateNormal);
        ASSERT_TRUE(background) << c.state;
        EXPECT_EQ(background->name(), c.image) << c.state;
        const auto styled = button.attributedTitle(ui::kControlStateNormal);
        // For "grey plain" this proves that the styled title set by setActive is gone.
        EXPECT_EQ(styled.has_value(), c.fill.has_value()) << c.state;
        if (styled) {
            EXPECT_EQ(styled->runs()[0].attributes.foregroundColor, c.fill) << c.state;
            EXPECT_EQ(styled->runs()[0].attributes.strokeWidth, -2) << c.state;
            EXPECT_EQ(styled->runs()[0].attributes.strokeColor, PropsGiftLooks::outline()) << c.state;
        }
        if (c.plainColour) {
            EXPECT_EQ(button.title(ui::kControlStateNormal), "已购买");
            EXPECT_EQ(button.titleColor(ui::kControlStateNormal), *c.plainColour);
        }
    }
}

}  // namespace
