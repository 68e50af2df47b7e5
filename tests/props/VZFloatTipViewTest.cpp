/*
 * Checks the floating tip from its content to its place on screen. The first tests fill a tip from
 * an item or a coin stage and examine its texts and its size, which follows from them. The next
 * ones feed plain rectangles to the two placement calculations, one beside the tapped view and one
 * over a portrait container. The last ones use real views in a window to check how a tip replaces
 * another, when it leaves, and how its host is found.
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
#include "props/screens/PropsItemButton.h"
#include "props/screens/PropsScreenContainer.h"
#include "props/screens/PropsTipPresenter.h"
#include "props/screens/VZFloatTipView.h"
#include "tests/props/support/PropsWidgetTest.h"

namespace {

using ui::DesignScale;

class VZFloatTipViewTest : public testsupport::PropsWidgetTest {
protected:
    // The type goes in before the model because the title is composed when the model is set. In
    // the other order the title would still follow the old type.
    static std::shared_ptr<VZFloatTipView> tipFor(const Items& it, int64_t type = 0) {
        auto tip = std::make_shared<VZFloatTipView>();
        tip->setType(type);
        tip->setModel(it);
        return tip;
    }
    // The tips on a host.
    static size_t tipsOn(const ui::View& host) { return host.subviewsOfType<VZFloatTipView>().size(); }
};

TEST_F(VZFloatTipViewTest, TitleShowsTheCountExceptForTheOnlineTimeTurntable) {
    EXPECT_EQ(tipFor(item("元宝", 88))->titleLabel()->text(), "元宝 * 88");
    EXPECT_EQ(tipFor(item("元宝", 88), 12)->titleLabel()->text(), "元宝 * 88");
    EXPECT_EQ(tipFor(item("元宝", 88), VZFloatTipView::kNameOnlyType)->titleLabel()->text(), "元宝");
    EXPECT_EQ(tipFor(item("元宝", 88))->descLabel()->text(), "可在背包中使用");
}

// Changing the type alone leaves the title as it was, count included. A caller that reuses a tip
// has to set the model again after the type.
TEST_F(VZFloatTipViewTest, TypeSetAfterTheModelWaitsForTheNextModel) {
    auto tip = tipFor(item("元宝", 3));
    tip->setType(VZFloatTipView::kNameOnlyType);
    EXPECT_EQ(tip->titleLabel()->text(), "元宝 * 3");
    tip->setModel(item("元宝", 3));
    EXPECT_EQ(tip->titleLabel()->text(), "元宝");
}

TEST_F(VZFloatTipViewTest, TheTipSizesItselfToItsTextsAtItsOrigin) {
    const auto s = [](double v) { return DesignScale::L(v); };
    Items bare = item("元宝", 1);
    bare.desc.reset();
    auto tip = tipFor(bare);
    // The title's height comes from measuring the text at the scaled width of 137, adding 5 and
    // scaling the sum. The expected value uses the label's own font, so it follows the font the
    // tip picks.
    const double t = PropsItemButton::measure("元宝 * 1", tip->titleLabel()->font(), s(137)).height + 5;
    EXPECT_TRUE(near(tip->titleLabel()->frame(), {s(10), s(10), s(137), s(t)}));
    EXPECT_DOUBLE_EQ(tip->descLabel()->height(), s(5)) << "no description: D is 5";
    EXPECT_DOUBLE_EQ(tip->descLabel()->y(), tip->titleLabel()->frame().maxY());
    // The width is 10 + 137 + 10 = 157. The height is 10 above the title, t for the title, 5 for
    // the empty description and 10 below, hence t + 25. With t at 17, the title spans 10 to 27,
    // the description ends at 32 and the tip is 42 high.
    EXPECT_TRUE(near(tip->frame(), {0, 0, s(157), s(t + 25)}));
    EXPECT_EQ(tip->frame(), tip->floatBg()->frame());

    auto longName = tipFor(item("一件名字非常非常长的传说级神兵碎片礼盒，附赠大量元宝与经验药水", 2));
    EXPECT_DOUBLE_EQ(longName->width(), s(157)) << "the width stays";
    EXPECT_GT(longName->titleLabel()->height(), tip->titleLabel()->height()) << "a long name wraps downwards";
}

// A coin stage fills the same two labels without an item model or a type, and its title carries no
// count. The height check shows that this path lays the tip out too.
TEST_F(VZFloatTipViewTest, CoinStagesShowTheirTitleAndDescription) {
    VZJHShopCoinModel stage;
    stage.gift_title = "第三天";
    stage.gift_desc = "累计签到三天可领";
    auto tip = std::make_shared<VZFloatTipView>();
    tip->setCoinmodel(stage);
    EXPECT_EQ(tip->titleLabel()->text(), "第三天");
    EXPECT_EQ(tip->descLabel()->text(), "累计签到三天可领");
    EXPECT_GT(tip->height(), 0);
}

TEST_F(VZFloatTipViewTest, BesidePlacementKeepsTheTipAboveTheBottomEdge) {
    const double k = 1.5;
    struct Case {
        ui::Rect tapped;
        ui::Size tip;
        ui::Point expected;
    };
    // With k at 1.5 the tip starts 55 * 1.5 = 82.5 to the right of the tapped view's left edge,
    // level with its top. The bottom limit is 367 * 1.5 = 550.5. A tip of height 60 at y 500 would
    // end at 560, so it moves up to 490.5; one that starts at 490.5 just fits and stays.
    const std::vector<Case> cases = {
        {{100, 50, 40, 40}, {157, 60}, {100 + 55 * k, 50}},                        // room below
        {{100, 500, 40, 40}, {157, 60}, {100 + 55 * k, 367 * k - 60}},            // ends at 367
        {{900, 10, 40, 40}, {157, 60}, {900 + 55 * k, 10}},                        // no horizontal clamp
        {{0, 367 * k - 60, 40, 40}, {157, 60}, {55 * k, 367 * k - 60}},           // exactly on the edge
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(PropsTipPresenter::besideOrigin(c.tapped, c.tip, k), c.expected)) << c.tapped.y();
    }
}

TEST_F(VZFloatTipViewTest, OverContainerPlacementKeepsTheTipInsideThePortraitScreen) {
    const auto p = [](double v) { return DesignScale::P(v); };
    struct Case {
        ui::Rect tapped;
        double d;
        ui::Point expected;
    };
    const ui::Size tip{p(157), p(60)};
    // The tip starts d up and left of the tapped origin, and is held d away from the right and
    // bottom edges of a 375 by 667 screen. In design points, the second row wants x = 280 but gets
    // 375 - 157 - 20 = 198. The third wants y = 585, which would end at 645, still on the screen
    // but inside the margin of 55, so it gets 667 - 60 - 55 = 552.
    const std::vector<Case> cases = {
        {{p(100), p(100), 10, 10}, 20, {p(80), p(80)}},
        {{p(300), p(100), 10, 10}, 20, {p(375) - tip.width - p(20), p(80)}},  // right edge
        {{p(100), p(640), 10, 10}, 55, {p(45), p(667) - tip.height - p(55)}},  // bottom edge
        {{p(360), p(660), 10, 10}, 40, {p(375) - tip.width - p(40), p(667) - tip.height - p(40)}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(PropsTipPresenter::overContainerOrigin(c.tapped, tip, c.d), c.expected)) << c.d;
    }
}

TEST_F(VZFloatTipViewTest, ASecondTapReplacesTheFirstTipAndEachLeavesThreeSecondsAfterItsTap) {
    auto host = std::make_shared<ui::View>(ui::Rect{0, 0, 600, 360});
    window_->addSubview(host);
    auto first = std::make_shared<ui::Button>(ui::Rect{20, 20, 40, 40});
    auto second = std::make_shared<ui::Button>(ui::Rect{120, 20, 40, 40});
    host->addSubview(first);
    host->addSubview(second);

    auto tip1 = tipFor(item("元宝", 1));
    PropsTipPresenter::showBeside(host, *first, tip1, DesignScale::landscapeScale());
    EXPECT_EQ(tip1->superview(), host);
    // Both buttons are direct children of the host, so their frames are already in the coordinates
    // the tip is placed in.
    EXPECT_TRUE(near(tip1->frame().origin, PropsTipPresenter::besideOrigin(first->frame(), tip1->size(),
                                                                           DesignScale::landscapeScale())));
    advance(1);
    auto tip2 = tipFor(item("经验药水", 2));
    PropsTipPresenter::showBeside(host, *second, tip2, DesignScale::landscapeScale());
    EXPECT_FALSE(tip1->superview()) << "the older tip goes at once";
    EXPECT_EQ(tipsOn(*host), 1u);
    // The clock now reads 3.5 seconds. The first tip's removal fell due at 3 and must not touch
    // its successor, which was shown at 1 and is due to leave at 4.
    advance(2.5);
    EXPECT_EQ(tip2->superview(), host) << "the first tap's removal leaves the second tip";
    advance(0.5);
    EXPECT_FALSE(tip2->superview());
    EXPECT_EQ(tipsOn(*host), 0u);
}

TEST_F(VZFloatTipViewTest, PortraitTipsGoOnTheLastPortraitContainerOfTheirTypeOrNowhere) {
    turnToPortrait();
    auto tapped = std::make_shared<ui::Button>(ui::Rect{300, 600, 40, 40});
    window_->addSubview(tapped);
    auto tip = tipFor(item("元宝", 1));
    // With no container in the window the lookup finds nothing, and the presenter has to accept
    // that empty host and leave the tip without a superview.
    PropsTipPresenter::showOverContainer(PropsTipPresenter::portraitContainer("2"), *tapped, tip, 20);
    EXPECT_FALSE(tip->superview()) << "no portrait mall open: no tip, no crash";

    auto landscapeMall = PropsScreenContainer::make("2", true);
    auto gifts = PropsScreenContainer::make("1", false);
    auto mall = PropsScreenContainer::make("2", false);
    // The order matters for the lookup: a landscape container of type "2" comes before the
    // portrait one, and a portrait container of type "1" comes after it. Finding the mall
    // therefore takes a match on both type and orientation, not just the first or last container.
    for (const auto& container : {landscapeMall, mall, gifts}) window_->addSubview(container);
    EXPECT_EQ(PropsTipPresenter::portraitContainer("2"), mall);
    EXPECT_EQ(PropsTipPresenter::portraitContainer("1"), gifts);
    EXPECT_FALSE(PropsTipPresenter::portraitContainer("3"));
}

TEST_F(VZFloatTipViewTest, AncestorsCountUpFromTheView) {
    auto a = std::make_shared<ui::View>();
    auto b = std::make_shared<ui::View>();
    auto c = std::make_shared<ui::View>();
    a->addSubview(b);
    b->addSubview(c);
    // Zero steps give the view itself, and two steps go from c through b to a. Four steps run past
    // the root, which yields null, so callers must check the result before using it as a host.
    EXPECT_EQ(PropsTipPresenter::ancestor(c, 0), c);
    EXPECT_EQ(PropsTipPresenter::ancestor(c, 2), a);
    EXPECT_FALSE(PropsTipPresenter::ancestor(c, 4)) << "a shallower tree has no such host";
}

}  // namespace
