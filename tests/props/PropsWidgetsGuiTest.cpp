/*
 * Builds the shared item buttons, pop-ups and prize wheel directly, without a page or a server
 * reply, and takes screenshots of them in both orientations. A test fills the widgets with sample
 * content, adds them to the window or calls show(), and paints them. Pop-ups are then closed
 * through their own button and drained, so that the next one is painted alone. The test holds a
 * shared pointer to the pop-up, which is why its superview can still be checked after the removal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "props/screens/PropsTipPresenter.h"
#include "props/screens/VZCommonGiftView.h"
#include "props/screens/VZFloatTipView.h"
#include "props/screens/VZJHFixButton.h"
#include "props/screens/VZJHPopTipsView.h"
#include "props/screens/VZJHPropsButton.h"
#include "props/screens/VZJHVoucherRuleView.h"
#include "props/screens/VZPieceTurnView.h"
#include "props/screens/VZPorPropsBtn.h"
#include "props/screens/VZTurnTableGiftView.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace {

using ui::DesignScale;

// The shared widgets and pop-ups of the props pages, in both orientations, painted
// for a look.
class PropsWidgetsGuiTest : public testsupport::PropsWidgetTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        PropsWidgetTest::SetUp();
        if (!landscape()) turnToPortrait();
    }
    static bool landscape() { return GetParam(); }
    static std::string name(const std::string& stem) { return stem + (landscape() ? "_landscape" : "_portrait"); }
    // The layouts below are written in design units and scaled through this, so buttons placed 60
    // apart with a width of 56 keep their gap of 4 in proportion.
    static double s(double v) { return DesignScale::ofStatusBar(v); }

    // There are eleven names, so up to eleven items differ and a twelfth starts over with 元宝.
    // Amounts rise by five: prizes(3) gives 5, 10 and 15.
    static std::vector<Items> prizes(int n) {
        static const std::vector<std::string> names = {"元宝", "神兵碎片", "经验药水", "强化石", "坐骑口粮",
                                                       "金币", "洗练符", "宝箱钥匙", "羽毛", "宝石", "灵玉"};
        std::vector<Items> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(item(names[static_cast<size_t>(i) % names.size()], (i + 1) * 5,
                               "可在背包中使用，获得" + names[static_cast<size_t>(i) % names.size()]));
        }
        return out;
    }
};

TEST_P(PropsWidgetsGuiTest, ItemButtonsInEveryStateWithATip) {
    auto panel = std::make_shared<ui::View>(ui::Rect{10, 10, s(360), s(200)});
    panel->setBackgroundColor(ui::Color::rgb(250, 235, 211));
    window_->addSubview(panel);
    const auto row = prizes(5);
    for (size_t i = 0; i < row.size(); ++i) {
        auto button = std::make_shared<VZJHPropsButton>(ui::Rect{s(10 + 60.0 * i), s(10), s(56), s(65)});
        button->setModel(row[i]);
        if (i == 4) button->maskingIcon()->setHidden(false);
        panel->addSubview(button);
    }
    // The state doubles as the index into row, so row[0] is left out, while the position counts
    // from zero: state 3 shows row[3] at x = 10 + 60 * 2 = 130.
    for (int state = 1; state <= 4; ++state) {
        auto fix = std::make_shared<VZJHFixButton>(ui::Rect{s(10 + 60.0 * (state - 1)), s(90), s(56), s(65)});
        StateItems it;
        // Assigns only the Items part of it; the state belongs to StateItems and is set
        // separately.
        static_cast<Items&>(it) = row[static_cast<size_t>(state)];
        it.state = state;
        fix->setModel(it);
        panel->addSubview(fix);
    }
    auto portraitButton = std::make_shared<VZPorPropsBtn>(ui::Rect{s(260), s(90), s(56), s(65)});
    portraitButton->setModel(prizes(1)[0]);
    panel->addSubview(portraitButton);
    // The first row was added first, so index 1 is its second button, 神兵碎片 with amount 10. The tip
    // gets that button's own model and is placed relative to it.
    auto tapped = panel->subviewsOfType<VZJHPropsButton>()[1];
    auto tip = std::make_shared<VZFloatTipView>();
    tip->setModel(*tapped->model());
    PropsTipPresenter::showBeside(panel, *tapped, tip, landscape() ? DesignScale::landscapeScale()
                                                                   : DesignScale::portraitScale());
    ASSERT_EQ(tip->superview(), panel);
    testsupport::screenshot(name("props_item_buttons"));
}

TEST_P(PropsWidgetsGuiTest, RewardGrantedPopUpWithSixItems) {
    auto gift = std::make_shared<VZCommonGiftView>();
    gift->binData(prizes(6));
    gift->show();
    ASSERT_TRUE(gift->backBg()->image());
    testsupport::screenshot(name("props_reward_granted"));
    testsupport::tap(gift->closeBtn());
    drain();
    EXPECT_FALSE(gift->superview());
}

TEST_P(PropsWidgetsGuiTest, PrizePopUpsOfTheTurntablesAndTheCardFlip) {
    struct Case {
        int64_t type;
        int count;
        const char* stem;
    };
    // The type goes to binData together with the items. The counts differ so that 7, 5 and 11
    // prizes are painted; 11 uses each sample name once.
    for (const Case& c : {Case{12, 7, "props_prize_welfare"}, Case{15, 5, "props_prize_online_time"},
                          Case{19, 11, "props_prize_card_flip"}}) {
        auto prize = std::make_shared<VZTurnTableGiftView>();
        prize->binData(prizes(c.count), c.type);
        prize->show();
        testsupport::screenshot(name(c.stem));
        testsupport::tap(prize->closeBtn());
        drain();
        EXPECT_FALSE(prize->superview()) << c.stem;
    }
}

TEST_P(PropsWidgetsGuiTest, TipsAndRulesPopUps) {
    auto tips = std::make_shared<VZJHPopTipsView>();
    tips->setContentString("开始游戏后将消耗一次机会，确定开始吗？");
    tips->show();
    testsupport::screenshot(name("props_pop_tips"));
    testsupport::tap(tips->sureBtn());
    drain();

    auto rules = std::make_shared<VZJHVoucherRuleView>();
    rules->setContentString(
        "1. 活动期间每日签到可获得金币，金币可在商店兑换道具。\n"
        "2. 连续签到天数越多，奖励越丰厚；中断后从第一天重新计算。\n"
        "3. 兑换的道具将通过游戏内邮件发放，请注意查收。\n"
        "4. <b>标记</b> 与 &amp; 等文字按原样显示。\n"
        "5. 本活动最终解释权归游戏运营方所有。");
    rules->show();
    testsupport::screenshot(name("props_rules"));
    testsupport::tap(rules->closeBtn());
    drain();
    EXPECT_FALSE(rules->superview());
}

TEST_P(PropsWidgetsGuiTest, PrizeWheelOfEightSectors) {
    const double side = s(300);
    auto wheel = std::make_shared<ui::ImageView>();
    wheel->setFrame({s(40), s(30), side, side});
    wheel->setBackgroundColor(ui::Color::rgb(52, 70, 128));
    wheel->layer().cornerRadius = side / 2;
    window_->addSubview(wheel);
    auto sectors = VZPieceTurnView::makeWheel(wheel, 93, s(16), "VADUVIVO.bundle/mall/arrow_welfare");
    const auto row = prizes(8);
    // row has to hold at least as many items as the wheel has sectors, which is eight here.
    for (size_t i = 0; i < sectors.size(); ++i) sectors[i]->setItem(row[i]);
    // The highlight goes from the first sector to the fourth, whose button must then report itself
    // selected.
    VZPieceTurnView::moveHighlight(*sectors[0], *sectors[3]);
    testsupport::screenshot(name("props_wheel"));
    EXPECT_TRUE(sectors[3]->selectBtn()->isSelected());
}

INSTANTIATE_TEST_SUITE_P(Orientations, PropsWidgetsGuiTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Landscape" : "Portrait";
                         });

}  // namespace
