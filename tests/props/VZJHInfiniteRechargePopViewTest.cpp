#include "props/games/VZJHInfiniteRechargePopView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/MenuSamples.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "props/games/InfiniteRecharge.h"
#include "props/games/VZJHVZJHInfiniteSubCell.h"
#include "props/screens/PropsEventType.h"
#include "tests/props/support/MallPageTest.h"
#include "tests/support/UiTest.h"

namespace {

using base::Value;

// The recharge-chance pop-up as the infinite-recharge page opens it (landscape),
// on the key window; its requests wait for the test.
class VZJHInfiniteRechargePopViewTest : public testsupport::MallPageTest {
protected:
    void SetUp() override {
        MallPageTest::SetUp();
        kind_ = PropsContentPane::Kind::Gifts;
    }
    void TearDown() override {
        for (const auto& pop : onWindow<VZJHInfiniteRechargePopView>()) pop->removeFromSuperview();
        MallPageTest::TearDown();
    }
    // The page's data with the rules given as (amount, chances, is_get) triples:
    // minutes online and yuan paid.
    using Rules = std::vector<std::vector<int64_t>>;
    static Value withRules(const Rules& time, const Rules& pay) {
        Value data = MenuSamples::data("20");
        Value& config = data["menu_info"]["config"];
        config["online_time_rules"] = Value::array();
        for (const auto& r : time) {
            config["online_time_rules"].push_back({{"online_times", r[0]}, {"get_nums", r[1]}, {"is_get", r[2]}});
        }
        config["pay_rules"] = Value::array();
        for (const auto& r : pay) {
            config["pay_rules"].push_back({{"total_money", r[0]}, {"get_nums", r[1]}, {"is_get", r[2]}});
        }
        return data;
    }
    std::shared_ptr<VZJHInfiniteRechargePopView> openPopUp(const Value& data) {
        auto page = open<VZJHInfiniteRechargeCell>("20", true, data);
        page->buyButtonClick();
        const auto opened = onWindow<VZJHInfiniteRechargePopView>();
        EXPECT_EQ(opened.size(), 1u);
        if (opened.empty()) return nullptr;
        opened[0]->tableView()->layoutIfNeeded();
        return opened[0];
    }
    // What the rows of the tab shown read: the text and the status picture's name.
    static std::vector<std::pair<std::string, std::string>> rows(VZJHInfiniteRechargePopView& pop) {
        pop.tableView()->layoutIfNeeded();
        std::vector<std::pair<std::string, std::string>> shown;
        const long count = pop.numberOfRowsInSection(*pop.tableView(), 0);
        for (long i = 0; i < count; ++i) {
            auto row =
                std::dynamic_pointer_cast<VZJHVZJHInfiniteSubCell>(pop.tableView()->cellForRowAtIndexPath({0, i}));
            if (!row) continue;
            const auto image = row->statusImage()->image();
            shown.emplace_back(row->contentLabel()->text(), image ? image->name() : "");
        }
        return shown;
    }
};

constexpr char kStatus[] = "VADUVIVO.bundle/gifts/Infinite_status";

// Each tab's rows say what the rule asks and grants, and show its state by is_get:
// 2 and 1 their own pictures, any other value the picture of 0.
TEST_F(VZJHInfiniteRechargePopViewTest, RowsShowTheirRuleAndTheirStateByIsGet) {
    auto pop = openPopUp(withRules({{30, 1, 0}, {60, 2, 1}, {90, 3, 2}, {120, 4, 7}}, {{100, 2, 2}, {500, 5, -1}}));
    ASSERT_TRUE(pop);
    using Rows = std::vector<std::pair<std::string, std::string>>;
    const std::string s = kStatus;
    EXPECT_EQ(rows(*pop), (Rows{{"在线30分钟，可获得1次刷充机会。", s + "0"},
                                {"在线60分钟，可获得2次刷充机会。", s + "1"},
                                {"在线90分钟，可获得3次刷充机会。", s + "2"},
                                {"在线120分钟，可获得4次刷充机会。", s + "0"}}));
    pop->turnButtonClick(*pop->payGetBtn());
    EXPECT_EQ(rows(*pop), (Rows{{"累充100元，可获得2次刷充机会。", s + "2"}, {"累充500元，可获得5次刷充机会。", s + "0"}}));
}

// An accepted claim reloads menu 20 and the rows of both tabs show its states; the
// page reloads too.
TEST_F(VZJHInfiniteRechargePopViewTest, AnAcceptedClaimRefreshesTheRowsFromAFreshLoad) {
    auto pop = openPopUp(withRules({{30, 1, 1}}, {{100, 2, 1}}));
    ASSERT_TRUE(pop);
    pop->getButtonClick();
    ASSERT_TRUE(answer("/infinitebrush/getall", {{"code", 200}, {"msg", "ok"}}));
    EXPECT_EQ(events_, (std::vector<std::pair<long, std::string>>{{PropsEventReload, "20"}}));
    const Value fresh = withRules({{30, 1, 2}}, {{100, 2, 0}});
    ASSERT_TRUE(answer("/newmenu/index", {{"code", 200}, {"msg", "ok"}, {"data", fresh}}));
    const std::string s = kStatus;
    using Rows = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(rows(*pop), (Rows{{"在线30分钟，可获得1次刷充机会。", s + "2"}}));
    pop->turnButtonClick(*pop->payGetBtn());
    EXPECT_EQ(rows(*pop), (Rows{{"累充100元，可获得2次刷充机会。", s + "0"}}));
}

// A claim answered after the pop-up closed (its close button, its screen's close or
// a logout) loads no rows for it; the page still reloads.
TEST_F(VZJHInfiniteRechargePopViewTest, AClaimAnsweredAfterThePopUpClosedLoadsNoRows) {
    auto pop = openPopUp(MenuSamples::data("20"));
    ASSERT_TRUE(pop);
    pop->getButtonClick();
    pop->dissmiss();
    drain();
    ASSERT_TRUE(answer("/infinitebrush/getall", {{"code", 200}, {"msg", "ok"}}));
    EXPECT_EQ(sent("/newmenu/index"), 0u);
    EXPECT_EQ(events_, (std::vector<std::pair<long, std::string>>{{PropsEventReload, "20"}}));
}

// A claim answered after a logout, whatever the answer, shows nothing, loads no
// rows and leaves the page as it is.
TEST_F(VZJHInfiniteRechargePopViewTest, AClaimAnsweredAfterALogoutShowsNothing) {
    expectNothingAfterALogout("/infinitebrush/getall", {{"code", 200}, {"msg", "ok"}}, [&] {
        // The pop-up of the login that ended went with its screen.
        for (const auto& old : onWindow<VZJHInfiniteRechargePopView>()) old->removeFromSuperview();
        auto pop = openPopUp(MenuSamples::data("20"));
        ASSERT_TRUE(pop);
        pop->getBtn()->sendActions(ui::kControlEventTouchUpInside);
        drain();
    });
}

// "一键领取" sends once a tap until it answers, and a failure says so and reloads
// the page and the rows.
TEST_F(VZJHInfiniteRechargePopViewTest, AClaimSendsOnceATapAndSaysWhyItFailed) {
    auto pop = openPopUp(MenuSamples::data("20"));
    ASSERT_TRUE(pop);
    expectOneRequestPerTapAndFailuresSaySo("/infinitebrush/getall", "20", [&] {
        pop->getBtn()->sendActions(ui::kControlEventTouchUpInside);
        drain();
    });
}

}  // namespace
