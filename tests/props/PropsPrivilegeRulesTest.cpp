/*
 * Checks the rules that turn a tier's flags, the menu id and the bundle's configuration into
 * button states, titles, request paths and texts. The tests are tables: each row builds a tier
 * with the fixture, passes it to a rule and compares the result, with a label naming the row that
 * failed. VIP results also depend on the property list in the bundle, so those tests write it
 * before they call the rules.
 */
#include "props/privilege/PropsPrivilegeRules.h"

#include <gtest/gtest.h>

#include "platform/base/Plist.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace {

class PropsPrivilegeRulesTest : public testsupport::PropsWidgetTest {
protected:
    // Fixes id, title and price so that just the flags vary. Mind the order of the arguments,
    // open, get, buy: the sponsor table below lists buy before get.
    static List tier(int64_t open, int64_t get, int64_t buy) {
        List t;
        t.ID = "41";
        t.title = "T";
        t.total_money = "328";
        t.is_open = open;
        t.is_get = get;
        t.is_buy = buy;
        return t;
    }
};

TEST_F(PropsPrivilegeRulesTest, VipTiersByFlagsAndConfiguration) {
    struct Case {
        long menu;
        int64_t open, get;
        const char* title;
        bool active;
        bool charge;
    };
    // A closed tier ignores the get flag: 0/1 keeps the claim title and stays inactive. On an open
    // tier any get value tried other than 0, even 3, counts as claimed, which also hides the
    // recharge button. Menu 5 shows no recharge button, even for the open, unclaimed tier that
    // shows one on menu 3.
    const Case cases[] = {
        {3, 0, 0, "一键领取", false, true},  {3, 0, 1, "一键领取", false, true},
        {3, 1, 1, "已领取", false, false},   {3, 2, 0, "一键领取", true, true},  // 2 counts as open
        {3, 1, 0, "一键领取", true, true},   {5, 1, 0, "一键领取", true, false},
        {5, 1, 3, "已领取", false, false},
    };
    // Needed before the loop: without openRecharge the recharge button stays hidden, and the rows
    // that expect it would fail.
    writeBundleFile("VZJHPLIST.plist", base::Plist::writeXml({{"game_id", "1001"}, {"openRecharge", "1"}}));
    for (const Case& c : cases) {
        const auto b = PropsPrivilegeRules::vipButtons(c.menu, tier(c.open, c.get, 0));
        const std::string label = std::to_string(c.menu) + "/" + std::to_string(c.open) + std::to_string(c.get);
        EXPECT_TRUE(b.getShown) << label;
        EXPECT_EQ(b.getTitle, c.title) << label;
        EXPECT_EQ(b.getActive, c.active) << label;
        EXPECT_EQ(b.chargeShown, c.charge) << label;
        EXPECT_FALSE(b.buyShown) << label;
    }
}

TEST_F(PropsPrivilegeRulesTest, TheRechargeButtonReadsTheConfigurationEachTime) {
    struct Case {
        const char* name;
        std::optional<base::Value> value;  // none: no key
        bool plist;
        bool open;
    };
    const Case cases[] = {
        {"text 1", base::Value("1"), true, true},   {"number 1", base::Value(1), true, true},
        {"true", base::Value(true), true, true},    {"text 0", base::Value("0"), true, false},
        {"no key", std::nullopt, true, false},      {"no list", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        base::Value list = {{"game_id", "1001"}};
        if (c.value) list["openRecharge"] = *c.value;
        // The file is rewritten on each pass, so a value remembered from the "text 1" row would
        // make the "text 0" row fail.
        writeBundleFile("VZJHPLIST.plist", c.plist ? base::Plist::writeXml(list) : "");
        EXPECT_EQ(PropsPrivilegeRules::rechargeOpen(), c.open) << c.name;
        // Menu 3 with an open, unclaimed tier is a case where the button may show, which leaves
        // the configuration alone to decide.
        EXPECT_EQ(PropsPrivilegeRules::vipButtons(3, tier(1, 0, 0)).chargeShown, c.open) << c.name;
    }
}

TEST_F(PropsPrivilegeRulesTest, SponsorTiersByFlags) {
    struct Case {
        int64_t open, buy, get;
        const char* title;
        bool active;
        bool buyShown;
    };
    // With open at 1, the tier is free and get decides: 1 is claimed, while 2 is still claimable.
    // Otherwise buy must be exactly 1 for the tier to count as bought. So {0, 2, 1} offers the buy
    // button although get is 1. An open flag of 2 counts as closed here, unlike on the VIP pages.
    const Case cases[] = {
        {1, 0, 1, "已领取", false, false},   {1, 1, 1, "已领取", false, false},
        {1, 0, 0, "免费领取", true, false},  {1, 1, 2, "免费领取", true, false},
        {0, 1, 1, "已领取", false, false},   {0, 1, 0, "立即领取", true, false},
        {0, 0, 0, "免费领取", false, true},  {2, 0, 0, "免费领取", false, true},  // 2 counts as closed
        {0, 2, 1, "免费领取", false, true},
    };
    for (const Case& c : cases) {
        // The arguments change places here, because tier() takes get before buy.
        const auto b = PropsPrivilegeRules::sponsorButtons(tier(c.open, c.get, c.buy));
        const std::string label = std::to_string(c.open) + std::to_string(c.buy) + std::to_string(c.get);
        EXPECT_EQ(b.getTitle, c.title) << label;
        EXPECT_EQ(b.getActive, c.active) << label;
        EXPECT_EQ(b.buyShown, c.buyShown) << label;
        EXPECT_FALSE(b.chargeShown) << label;
    }
    EXPECT_EQ(PropsPrivilegeRules::buyTitle(tier(0, 0, 0)), "¥328购买");
}

TEST_F(PropsPrivilegeRulesTest, TextsAndPaths) {
    struct Countdown {
        long seconds;
        const char* text;
    };
    // Parts that are zero are left out, and seconds appear only below a minute. 90061 is 86400 +
    // 3600 + 60 + 1, shown as one day, one hour, one minute; 3630 is an hour and 30 seconds, shown
    // as one hour.
    const Countdown countdowns[] = {{90061, "倒计时：1天1时1分"}, {3630, "倒计时：1时"}, {3725, "倒计时：1时2分"},
                                    {61, "倒计时：1分"},        {59, "倒计时：59秒"}, {1, "倒计时：1秒"},
                                    {86400, "倒计时：1天"}};
    for (const Countdown& c : countdowns) EXPECT_EQ(PropsPrivilegeRules::countdownText(c.seconds), c.text);

    // Menu 3 has the bare path, 4 and 5 append their number, and a menu with no claim path, such
    // as 18, gets an empty text.
    EXPECT_EQ(PropsPrivilegeRules::claimPath(3), "/getprop/privilege");
    EXPECT_EQ(PropsPrivilegeRules::claimPath(4), "/getprop/privilege4");
    EXPECT_EQ(PropsPrivilegeRules::claimPath(5), "/getprop/privilege5");
    EXPECT_EQ(PropsPrivilegeRules::claimPath(18), "");

    const ui::Font font = ui::Font::systemFont(12);
    const ui::AttributedString money3 = PropsPrivilegeRules::moneyLine(3, "648", font);
    EXPECT_EQ(money3.string(), "已经充值：648元");
    EXPECT_EQ(PropsPrivilegeRules::moneyLine(5, "648", font).string(), "累计充值：648元");
    const ui::AttributedString subtitle = PropsPrivilegeRules::subtitle("100", font);
    EXPECT_EQ(subtitle.string(), "(累计充值100元领取)");
    // An assertion, because the next line indexes the runs: the middle one has a colour of its
    // own.
    ASSERT_EQ(subtitle.runs().size(), 3u);
    EXPECT_EQ(subtitle.runs()[1].attributes.foregroundColor, ui::Color::rgb(225, 41, 87));
}

}  // namespace
