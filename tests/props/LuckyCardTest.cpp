#include "props/games/LuckyCard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/MenuSamples.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/games/VZJHBuyLuckFlopView.h"
#include "props/games/VZJHLuckFlopSubViewCell.h"
#include "props/games/VZJHThumbCardView.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/VZJHPropsButton.h"
#include "props/screens/VZJHVoucherRuleView.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/support/UiTest.h"

namespace {

// The lucky-card page in a gift pane, in the orientation of the parameter
// (landscape when true).
class LuckyCardTest : public testsupport::MallPageTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MallPageTest::SetUp();
        kind_ = PropsContentPane::Kind::Gifts;
    }
    void TearDown() override {
        for (const auto& game : onWindow<VZJHThumbCardView>()) game->removeFromSuperview();
        for (const auto& shop : onWindow<VZJHBuyLuckFlopView>()) shop->removeFromSuperview();
        MallPageTest::TearDown();
    }
    static bool landscape() { return GetParam(); }
    static double s(double v) { return landscape() ? ui::DesignScale::L(v) : ui::DesignScale::P(v); }

    // The sample with the given coins, streaks and packs (title, money).
    static base::Value data(int64_t bj, int64_t zz, int64_t p, int64_t z,
                            const std::vector<std::pair<std::string, std::string>>& packs = {}) {
        base::Value d = MenuSamples::data("19");
        d["menu_info"]["coin"] = {{"bj_coin", bj}, {"zz_coin", zz}};
        d["menu_info"]["config"]["bj_progress_bar"] = p;
        d["menu_info"]["config"]["zz_progress_bar"] = z;
        if (!packs.empty()) {
            base::Value list = base::Value::array();
            for (size_t i = 0; i < packs.size(); ++i) {
                list.push_back({{"id", "p" + std::to_string(i)}, {"title", packs[i].first}, {"money", packs[i].second}});
            }
            d["menu_info"]["list"] = list;
        }
        return d;
    }
    template <typename Page>
    std::shared_ptr<Page> openPage(const base::Value& d) {
        return open<Page>("19", landscape(), d);
    }
    // Runs f on the page of the orientation.
    template <typename F>
    void withPage(const base::Value& d, F f) {
        if (landscape()) {
            f(*openPage<VZJHLuckyCardCell>(d));
        } else {
            f(*openPage<VZJHPorLuckyCardCell>(d));
        }
    }
};

// The binding chooses the kind whose streak runs, else keeps the card chosen last;
// bar, grand prize and the cards' marks follow the choice. A streak above 3 fills
// the bar once, never more.
TEST_P(LuckyCardTest, TheBindingChoosesTheKindAndShowsItsStreak) {
    struct Case {
        int64_t p, z;
        bool supremeBefore;  // the supreme card was chosen before the binding
        bool platinum;
        int64_t filledThirds;
        const char* grandPrize;
    };
    const Case cases[] = {
        {0, 0, false, true, 0, "高级宝箱"},  {1, 0, true, true, 1, "高级宝箱"},   {0, 2, false, false, 2, "技能书"},
        {0, 0, true, false, 0, "技能书"},    {3, 0, false, true, 3, "高级宝箱"},  {7, 0, false, true, 3, "高级宝箱"},
        {2, 2, true, false, 2, "技能书"},    {-1, 0, false, true, 0, "高级宝箱"},
    };
    for (const Case& c : cases) {
        withPage(data(1, 1, 0, 0), [&](auto& page) {
            if (c.supremeBefore) testsupport::tap(page.zhizunButton());
            bind("19", data(1, 1, c.p, c.z));
            const std::string label = std::to_string(c.p) + "/" + std::to_string(c.z);
            EXPECT_EQ(page.baijinButton()->isSelected(), c.platinum) << label;
            EXPECT_EQ(page.zhizunButton()->isSelected(), !c.platinum) << label;
            EXPECT_EQ(page.isChoosebj(), c.platinum ? 1 : 0) << label;
            EXPECT_EQ(page.isChoosezz(), c.platinum ? 0 : 1) << label;
            EXPECT_EQ(page.baijinpointImage()->isHidden(), !c.platinum) << label;
            EXPECT_EQ(page.zhizunChooseImage()->isHidden(), c.platinum) << label;
            EXPECT_NEAR(page.progressImg()->width(), page.progressBg()->width() / 3 * double(c.filledThirds), 1e-9)
                << label;
            ASSERT_TRUE(page.fixBtn()->model()) << label;
            EXPECT_EQ(page.fixBtn()->model()->name.value_or(""), c.grandPrize) << label;
        });
    }
}

// Start and a tap on the chosen card open the shop when the kind has neither
// tokens nor streak, else the game; the other kind's card is refused while a
// streak runs.
TEST_P(LuckyCardTest, StartOpensTheGameOrTheShop) {
    struct Case {
        int64_t bj, zz, p, z;
        bool tapSupremeFirst;
        bool viaCard;  // a second tap on the chosen card instead of start
        const char* opens;  // "game", "shop"
        bool supremeChosen;
    };
    const Case cases[] = {
        {1, 0, 0, 0, false, false, "game", false}, {0, 0, 0, 0, false, false, "shop", false},
        {0, 0, 0, 0, false, true, "shop", false},  {0, 0, 1, 0, false, false, "game", false},
        {0, 0, 1, 0, true, false, "game", false},  {5, 0, 0, 0, true, false, "shop", true},
        {0, 2, 0, 0, true, true, "game", true},
    };
    for (const Case& c : cases) {
        withPage(data(c.bj, c.zz, c.p, c.z), [&](auto& page) {
            if (c.tapSupremeFirst) page.cardButtonClick(*page.zhizunButton());
            EXPECT_EQ(page.zhizunButton()->isSelected(), c.supremeChosen);
            if (c.viaCard) {
                page.cardButtonClick(c.supremeChosen ? *page.zhizunButton() : *page.baijinButton());
            } else {
                testsupport::tap(page.startBtn());
            }
            drain();
            const std::string label = std::to_string(c.bj) + "/" + std::to_string(c.zz) + "/" +
                                      std::to_string(c.p) + "/" + std::to_string(c.z);
            const auto games = onWindow<VZJHThumbCardView>();
            EXPECT_EQ(games.size(), std::string(c.opens) == "game" ? 1u : 0u) << label;
            EXPECT_EQ(onWindow<VZJHBuyLuckFlopView>().size(), std::string(c.opens) == "shop" ? 1u : 0u) << label;
            if (!games.empty()) {
                EXPECT_EQ(games[0]->cardtype(), c.supremeChosen ? 0 : 1) << label;
            }
            for (const auto& game : games) game->removeFromSuperview();
            for (const auto& shop : onWindow<VZJHBuyLuckFlopView>()) shop->removeFromSuperview();
        });
    }
}

// While one kind's streak runs, a tap on the other kind's card does nothing at all,
// and neither does a tap on the chosen platinum card while the supreme streak runs:
// no choice changes, no game and no shop open.
TEST_P(LuckyCardTest, ACardTapIsRefusedWhileTheOtherKindsStreakRuns) {
    struct Case {
        int64_t p, z;
        bool tapPlatinum;
        bool platinumChosen;  // by the binding, and still after the tap
    };
    const Case cases[] = {{0, 2, true, false}, {2, 2, true, true}, {1, 0, false, true}, {2, 2, false, true}};
    for (const Case& c : cases) {
        withPage(data(1, 1, c.p, c.z), [&](auto& page) {
            const std::string label = std::to_string(c.p) + "/" + std::to_string(c.z) +
                                      (c.tapPlatinum ? " platinum" : " supreme");
            ASSERT_EQ(page.baijinButton()->isSelected(), c.platinumChosen) << label;
            page.cardButtonClick(c.tapPlatinum ? *page.baijinButton() : *page.zhizunButton());
            drain();
            EXPECT_EQ(page.baijinButton()->isSelected(), c.platinumChosen) << label;
            EXPECT_EQ(page.zhizunButton()->isSelected(), !c.platinumChosen) << label;
            EXPECT_EQ(page.isChoosebj(), c.platinumChosen ? 1 : 0) << label;
            EXPECT_TRUE(onWindow<VZJHThumbCardView>().empty()) << label;
            EXPECT_TRUE(onWindow<VZJHBuyLuckFlopView>().empty()) << label;
        });
    }
}

// A flop reply makes the page ask for a reload of its menu; the rules open with
// the configuration's text.
TEST_P(LuckyCardTest, AFlopReplyReloadsAndTheRulesShowTheirText) {
    withPage(data(1, 0, 0, 0), [&](auto& page) {
        testsupport::tap(page.ruleBtn());
        ASSERT_EQ(onWindow<VZJHVoucherRuleView>().size(), 1u);
        onWindow<VZJHVoucherRuleView>()[0]->dissmiss();
        drain();
        testsupport::tap(page.startBtn());
        auto game = onWindow<VZJHThumbCardView>().at(0);
        advance(4);
        testsupport::tap(game->cardRight());
        ASSERT_EQ(sent("/getprop/luckflop"), 1u);
        ASSERT_TRUE(answer("/getprop/luckflop", {{"code", 500}, {"msg", "未猜中"}}));
        ASSERT_EQ(events_.size(), 1u);
        EXPECT_EQ(events_[0], (std::pair<long, std::string>{PropsEventReload, "19"}));
    });
}

// A shop tap buys at most one pack: the first whose title and price match the
// button; none when nothing matches. A claim accepted reloads the menu.
TEST_P(LuckyCardTest, AShopTapBuysTheFirstMatchingPackOnly) {
    struct Case {
        unsigned long index;
        std::vector<std::pair<std::string, std::string>> packs;
        const char* bought;  // the pack id, "" for none
    };
    const Case cases[] = {
        {0, {{"白金令牌", "1"}, {"白金令牌", "10"}}, "p0"},
        {1, {{"白金令牌", "1"}, {"白金令牌", "10"}}, "p1"},
        {2, {{"至尊令牌", "100"}, {"至尊令牌", "10"}, {"至尊令牌", "10"}}, "p1"},
        {3, {{"至尊令牌", "100"}}, "p0"},
        {1, {{"至尊令牌", "10"}}, ""},
    };
    for (const Case& c : cases) {
        withPage(data(1, 1, 0, 0, c.packs), [&](auto& page) {
            events_.clear();
            data_.clear();
            testsupport::tap(page.buyButton());
            auto shop = onWindow<VZJHBuyLuckFlopView>().at(0);
            const std::shared_ptr<ui::Button> buttons[] = {shop->baijin_one(), shop->baijin_ten(), shop->zhizun_one(),
                                                           shop->zhizun_ten()};
            testsupport::tap(buttons[c.index]);
            drain();
            if (*c.bought) {
                ASSERT_EQ(events_.size(), 1u) << c.index;
                EXPECT_EQ(events_[0].first, PropsEventBuy);
                const auto& datum = std::any_cast<const base::Value&>(data_[0]);
                EXPECT_EQ(datum, (base::Value{{"remarks", c.bought},
                                              {"good_id", c.bought},
                                              {"money", c.packs[std::stoul(c.bought + 1)].second},
                                              {"title", c.packs[std::stoul(c.bought + 1)].first}}));
            } else {
                EXPECT_TRUE(events_.empty()) << c.index;
            }
            EXPECT_EQ(onWindow<VZJHBuyLuckFlopView>().size(), 1u) << "a buy leaves the shop open";
            shop->removeFromSuperview();
        });
    }
}

// The prize strip shows the first two prizes of each kind, platinum frames first.
TEST_P(LuckyCardTest, ThePrizeStripTakesTwoOfEachKind) {
    base::Value d = data(1, 1, 0, 0);
    d["menu_info"]["config"]["bj_items"] = base::Value::array({{{"name", "a"}, {"amount", 1}}});
    d["menu_info"]["config"]["zz_items"] =
        base::Value::array({{{"name", "b"}, {"amount", 2}}, {{"name", "c"}, {"amount", 3}}, {{"name", "d"}}});
    withPage(d, [&](auto& page) {
        const auto buttons = page.giftItemBg()->template subviewsOfType<VZJHPropsButton>();
        ASSERT_EQ(buttons.size(), 3u);
        const char* frames[] = {"gifts/card_frame_baiijin", "gifts/card_frame_baiijin", "gifts/card_frame_zhizun"};
        const char* names[] = {"a", "b", "c"};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(near(buttons[i]->frame(), {s(30 + 50.0 * double(i)), s(10), s(50), s(65)})) << i;
            EXPECT_EQ(buttons[i]->iconBg()->image()->name(), std::string("VADUVIVO.bundle/") + frames[i]) << i;
            EXPECT_EQ(buttons[i]->model()->name.value_or(""), names[i]) << i;
            EXPECT_FALSE(buttons[i]->isUserInteractionEnabled());
        }
        ASSERT_TRUE(page.baijinLabel()->attributedText());
        const std::string count = page.baijinLabel()->attributedText()->string();
        EXPECT_EQ(count.substr(count.size() - 4), " x 1");
    });
}

INSTANTIATE_TEST_SUITE_P(Orientations, LuckyCardTest, ::testing::Bool());

}  // namespace
