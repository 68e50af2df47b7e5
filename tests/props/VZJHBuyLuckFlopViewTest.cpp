#include "props/games/VZJHBuyLuckFlopView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/games/LuckyCard.h"
#include "props/games/VZJHLuckFlopSubViewCell.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/support/UiTest.h"

namespace {

class VZJHBuyLuckFlopViewTest : public testsupport::MallPageTest {
protected:
    void TearDown() override {
        if (shop) shop->removeFromSuperview();
        MallPageTest::TearDown();
    }
    void showShop(std::vector<LFTime_rules> rules) {
        shop = std::make_shared<VZJHBuyLuckFlopView>();
        shop->setBuyBlock([this](unsigned long index) { bought.push_back(index); });
        shop->setRuleArray(std::move(rules));
        shop->setGetBlock([this] { ++claims; });
        shop->setUserInfo(role());
        shop->setViewModel(std::make_shared<VZJHPropsGiftsViewModel>());
        shop->show();
        shop->tableView()->layoutIfNeeded();
    }
    std::shared_ptr<VZJHLuckFlopSubViewCell> row(long index) {
        return std::dynamic_pointer_cast<VZJHLuckFlopSubViewCell>(shop->tableView()->cellForRowAtIndexPath({0, index}));
    }
    // The shop as the lucky-card page opens it, and its second row (claimable in
    // the page's sample); null when the shop did not open.
    std::shared_ptr<VZJHLuckFlopSubViewCell> claimableRowOfTheLuckyCardShop() {
        kind_ = PropsContentPane::Kind::Gifts;
        auto page = open<VZJHLuckyCardCell>("19", true);
        testsupport::tap(page->buyButton());
        auto opened = onWindow<VZJHBuyLuckFlopView>();
        if (opened.size() != 1) return nullptr;
        shop = opened[0];
        shop->tableView()->layoutIfNeeded();
        return row(1);
    }
    static LFTime_rules rule(int64_t minutes, int64_t nums, int64_t isGet) {
        LFTime_rules r;
        r.online_times = minutes;
        r.get_nums = nums;
        r.is_get = isGet;
        return r;
    }

    std::shared_ptr<VZJHBuyLuckFlopView> shop;
    std::vector<unsigned long> bought;
    int claims = 0;
};

// Each buy button reports its index and leaves the shop open, also without rules.
TEST_F(VZJHBuyLuckFlopViewTest, BuyButtonsReportTheirIndex) {
    showShop({});
    EXPECT_EQ(shop->numberOfRowsInSection(*shop->tableView(), 0), 0);
    for (const auto& button : {shop->zhizun_ten(), shop->baijin_one(), shop->zhizun_one(), shop->baijin_ten()}) {
        testsupport::tap(button);
    }
    EXPECT_EQ(bought, (std::vector<unsigned long>{3, 0, 2, 1}));
    EXPECT_TRUE(shop->superview());
    EXPECT_EQ(shop->baijin_ten()->attributedTitle(ui::kControlStateNormal)->string(), "买10个");
}

// Rows show their rule; only a claimable one can claim; an accepted claim shows it
// claimed and tells the owner, a refused one changes nothing.
TEST_F(VZJHBuyLuckFlopViewTest, OnlyAClaimableRowClaimsAndAnAcceptedClaimShows) {
    struct Case {
        int64_t isGet;
        const char* title;
        const char* background;
        bool tappable;
    };
    const Case cases[] = {
        {0, "未达成", "time_btn_disabled", false},
        {1, "领 取", "time_btn_normal", true},
        {2, "已领取", "time_btn_disabled", false},
        {7, "未达成", "time_btn_disabled", false},
    };
    std::vector<LFTime_rules> rules;
    for (size_t i = 0; i < std::size(cases); ++i) rules.push_back(rule(30 * int64_t(i + 1), 2, cases[i].isGet));
    showShop(rules);
    for (long i = 0; i < long(std::size(cases)); ++i) {
        auto r = row(i);
        ASSERT_TRUE(r) << i;
        EXPECT_EQ(r->contentLabel()->text(), "在线" + std::to_string(30 * (i + 1)) + "分钟，可获得2个白金令牌。");
        EXPECT_EQ(r->getBtn()->attributedTitle(ui::kControlStateNormal)->string(), cases[i].title) << i;
        EXPECT_EQ(r->getBtn()->backgroundImage(ui::kControlStateNormal)->name(),
                  std::string("VADUVIVO.bundle/gifts/") + cases[i].background)
            << i;
        EXPECT_EQ(r->getBtn()->isUserInteractionEnabled(), cases[i].tappable) << i;
    }
    testsupport::tap(row(1)->getBtn());
    ASSERT_EQ(sent("/luckflop/get"), 1u);
    EXPECT_EQ(base::describeKey(testsupport::decodedForm(loader().lastRequest()), "good_id"), "60");
    EXPECT_EQ(base::describeKey(testsupport::decodedForm(loader().lastRequest()), "remarks"), "1");
    ASSERT_TRUE(answer("/luckflop/get", {{"code", 500}, {"msg", "未达成"}}));
    EXPECT_EQ(claims, 1) << "the page shows again what the server holds";
    EXPECT_TRUE(row(1)->getBtn()->isUserInteractionEnabled());
    testsupport::tap(row(1)->getBtn());
    ASSERT_TRUE(answer("/luckflop/get", {{"code", 200}, {"msg", "ok"}}));
    EXPECT_EQ(claims, 2);
    EXPECT_EQ(row(1)->getBtn()->attributedTitle(ui::kControlStateNormal)->string(), "已领取");
    EXPECT_FALSE(row(1)->getBtn()->isUserInteractionEnabled());
    EXPECT_TRUE(shop->superview()) << "the shop stays open";
    testsupport::tap(shop->closeBtn());
    drain();
    EXPECT_FALSE(shop->superview());
    EXPECT_FALSE(shop->coverView()->superview());
}

// A claim answered after its row scrolled away and came back with another rule
// marks no row: the row that shows the claimed rule again shows it as bound.
TEST_F(VZJHBuyLuckFlopViewTest, AClaimAnsweredAfterItsRowShowsAnotherRuleMarksNothing) {
    std::vector<LFTime_rules> rules;
    for (int i = 0; i < 10; ++i) rules.push_back(rule(30 * (i + 1), 1, 1));
    showShop(rules);
    const auto first = row(0);
    testsupport::tap(first->getBtn());
    ASSERT_EQ(sent("/luckflop/get"), 1u);
    shop->tableView()->setContentOffset({0, shop->tableView()->contentSize().height - shop->tableView()->height()});
    shop->tableView()->layoutIfNeeded();
    ASSERT_TRUE(first->model());
    ASSERT_NE(first->model()->online_times, 30) << "the row shows another rule now";
    ASSERT_TRUE(answer("/luckflop/get", {{"code", 200}, {"msg", "ok"}}));
    EXPECT_EQ(first->getBtn()->attributedTitle(ui::kControlStateNormal)->string(), "领 取");
    EXPECT_TRUE(first->getBtn()->isUserInteractionEnabled());
    EXPECT_EQ(claims, 1);
}

// The shop of the lucky-card page: a claim sends once a tap until it answers, and
// a failure says so and reloads the page.
TEST_F(VZJHBuyLuckFlopViewTest, AClaimSendsOnceATapAndSaysWhyItFailed) {
    const auto claimable = claimableRowOfTheLuckyCardShop();
    ASSERT_TRUE(claimable && claimable->getBtn()->isUserInteractionEnabled());
    expectOneRequestPerTapAndFailuresSaySo("/luckflop/get", "19", [&] {
        claimable->getBtn()->sendActions(ui::kControlEventTouchUpInside);
        drain();
    });
}

// A claim answered after a logout, whatever the answer, shows nothing and leaves
// the page as it is.
TEST_F(VZJHBuyLuckFlopViewTest, AClaimAnsweredAfterALogoutShowsNothing) {
    expectNothingAfterALogout("/luckflop/get", {{"code", 200}, {"msg", "ok"}}, [&] {
        // The shop of the login that ended went with its screen.
        for (const auto& old : onWindow<VZJHBuyLuckFlopView>()) old->removeFromSuperview();
        const auto claimable = claimableRowOfTheLuckyCardShop();
        ASSERT_TRUE(claimable && claimable->getBtn()->isUserInteractionEnabled());
        claimable->getBtn()->sendActions(ui::kControlEventTouchUpInside);
        drain();
    });
}

}  // namespace
