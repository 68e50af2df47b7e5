#include "channel/pay/JVPayVC.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/ShareVale.h"
#include "channel/login/HVJHelperBtn.h"
#include "channel/pay/JVCouponsCell.h"
#include "channel/pay/JVCouponsModel.h"
#include "channel/pay/JVCouponsVC.h"
#include "channel/pay/JVPayCell.h"
#include "channel/pay/JVPayPlug.h"
#include "channel/pay/JVWebPayVC.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/LegacyWebView.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/channel/support/ChannelPayTest.h"
#include "tests/support/UiTest.h"

namespace {

using Report = testsupport::ChannelPayTest::Report;

class JVPayVCTest : public testsupport::ChannelPayTest {
protected:
    // Pays with WeChat and comes back from the pay page: the notice shows and the
    // status poll runs.
    std::shared_ptr<JVPayVC> payWithWeChatAndReturn() {
        auto centre = open("6");
        choose(*centre, 6);
        centre->doPay();
        replyTo(ChannelPaths::kWxh5BillionH5pay, {{"code", 1}, {"data", "http://pay.test/wx/1"}});
        advance(1);
        auto page = std::dynamic_pointer_cast<JVWebPayVC>(centre->navigationController()->topViewController());
        EXPECT_TRUE(page);
        if (page) page->webViewCallBack(*page);
        drain();
        return centre;
    }
    size_t polls() { return requestsTo(ChannelPaths::kPayGetUserSuccess).size(); }
    // Pays 6 yuan with Alipay: the order's answer hands it to the payment app.
    std::shared_ptr<JVPayVC> handAnAlipayOrderToTheApp() {
        auto centre = open("6");
        choose(*centre, 5);
        centre->doPay();
        replyTo(ChannelPaths::kAlipayappBillionApppay, {{"z", 1}, {"c", "app_id=1&sign=x"}});
        advance(1);
        return centre;
    }
};

TEST_F(JVPayVCTest, AmountsFollowTheWayAndTheDiscount) {
    struct Case {
        const char* amount;
        double discount;
        long code;
        const char* payText;
        const char* listPrice;
        const char* discountText;
    };
    const Case cases[] = {
        {"6", 0.9, 5, "5.4元", "6元", "（9.0折）"},
        {"6", 0.9, 1, "54平台币", "60平台币", "（9.0折）"},
        {"6.66", 0.95, 4, "7元", "6.66元", "（9.5折）"},
        {"6.66", 0.95, 10, "7元", "6.66元", "（9.5折）"},
    };
    for (const Case& c : cases) {
        base::Value list = wayList();
        list["discount"] = c.discount;
        auto centre = open(c.amount, list);
        ASSERT_TRUE(centre) << c.amount;
        choose(*centre, c.code);
        EXPECT_EQ(centre->realMoneyL->text(), c.payText) << c.amount << " " << c.code;
        EXPECT_EQ(centre->moneyL->text(), c.listPrice) << c.amount << " " << c.code;
        EXPECT_EQ(centre->discountL->text(), c.discountText) << c.amount << " " << c.code;
        centre->popAction();
        advance(1);
    }
}

// A discount factor that is missing, no number, or outside what a discount can be
// (0 or below, above 1, beyond single precision) is no discount: the full amount is
// shown and sent, under the ordinary discount and under the subsidy alike.
TEST_F(JVPayVCTest, AFactorThatIsNoDiscountChargesTheFullAmount) {
    struct Case {
        const char* key;
        std::optional<base::Value> value;
    };
    const Case cases[] = {
        {"discount", std::nullopt},         {"discount", base::Value(nullptr)}, {"discount", base::Value("九折")},
        {"discount", base::Value(0)},       {"discount", base::Value(-0.0)},    {"discount", base::Value(1.5)},
        {"discount", base::Value(1e39)},    {"b_discount", base::Value(1e39)},  {"b_discount", base::Value(-1e39)},
        {"b_discount", std::nullopt},       {"b_discount", base::Value(1e-50)},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.key) + " " + (c.value ? c.value->dump() : "missing");
        const bool subsidy = std::string(c.key) == "b_discount";
        base::Value list = wayList(subsidy);
        list[subsidy ? "discount" : "b_discount"] = 1;
        if (c.value) list[c.key] = *c.value;
        else list.erase(c.key);
        auto centre = open("6", list);
        ASSERT_TRUE(centre) << name;
        choose(*centre, 5);
        EXPECT_EQ(centre->billionBtn->isSelected(), subsidy) << name;
        EXPECT_EQ(centre->realMoneyL->text(), "6元") << name;
        EXPECT_EQ(centre->discountL->text(), "（10.0折）") << name;
        centre->doPay();
        ASSERT_FALSE(requestsTo(ChannelPaths::kAlipayappBillionApppay).empty()) << name;
        EXPECT_EQ(requestsTo(ChannelPaths::kAlipayappBillionApppay).back()["b"], "6") << name;
        centre->popAction();
        advance(3);
    }
}

// No number of the reply shows as inf, nan or -0: a balance beyond any amount or
// no number reads 0, one that rounds to nothing shows 0, a factor that is no
// discount saves nothing.
TEST_F(JVPayVCTest, NoReplyNumberShowsAsInfNanOrMinusZero) {
    struct Case {
        const char* key;
        base::Value value;
        const char* shown;  // a text the centre shows
    };
    const Case cases[] = {
        {"ttb", 1e39, "（余额:0平台币）"},   {"djq", "1e39", "（余额:0元）"},    {"starcoin", -1e39, "（余额:0元）"},
        {"ttb", -0.4, "（余额:0平台币）"},   {"djq", "-0.3", "（余额:0元）"},    {"starcoin", 7.6, "（余额:8元）"},
        {"ttb", "1200", "（余额:1200平台币）"}, {"b_discount", -1e39, "优惠0%"}, {"b_discount", 1e39, "优惠0%"},
        {"discount", -0.0, "（10.0折）"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.key) + " " + c.value.dump();
        base::Value list = wayList(true);
        list[c.key] = c.value;
        auto centre = open("6", list);
        ASSERT_TRUE(centre) << name;
        if (std::string(c.key) == "discount") choose(*centre, 10);  // the way without the subsidy
        gameWindow->layoutIfNeeded();
        EXPECT_TRUE(testsupport::findByText(c.shown, centre->view())) << name;
        auto raw = testsupport::findView<ui::Label>(centre->view(), [](const ui::Label& label) {
            const std::string& text = label.text();
            return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos ||
                   text.find("NaN") != std::string::npos || text.find("-0") != std::string::npos;
        });
        EXPECT_FALSE(raw) << name << ": " << (raw ? raw->text() : "");
        centre->popAction();
        advance(3);
    }
}

// A pay way's name too long for its row is cut at its end; the balance keeps its
// place on the row, before the selection mark.
TEST_F(JVPayVCTest, ALongPayWayNameIsCutAndTheBalanceStaysOnTheRow) {
    base::Value list = wayList();
    list["data"][0]["b"] = std::string(120, 'W');
    auto centre = open("6", list);
    ASSERT_TRUE(centre);
    gameWindow->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<JVPayCell>(centre->tableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->moneyL->text(), "（余额:1200平台币）");
    EXPECT_GE(cell->moneyL->frame().width(), cell->moneyL->sizeThatFits({1000, 50}).width) << "the balance shows whole";
    EXPECT_LE(cell->nameL->frame().maxX(), cell->moneyL->frame().minX());
    EXPECT_LE(cell->moneyL->frame().maxX(), cell->statusBtn->frame().minX());
}

TEST_F(JVPayVCTest, ThePayWayListShowsBalancesAndAsksWithTheLoginState) {
    auto centre = open("6");
    ASSERT_TRUE(centre);
    gameWindow->layoutIfNeeded();
    const base::Value asked = requestsTo(ChannelPaths::kPayBillionGetPayWayios).front();
    EXPECT_EQ(asked, (base::Value{{"zz", "demo01"}, {"z", "a200"}, {"b", "g100"}, {"bb", "agent7"}}));
    EXPECT_EQ(centre->tableView->numberOfRowsInSection(0), 5);
    EXPECT_EQ(centre->tableViewH, 250);
    EXPECT_EQ(centre->payStyle, 1);
    EXPECT_TRUE(testsupport::findByText("（余额:1200平台币）"));
    EXPECT_TRUE(testsupport::findByText("（余额:50元）"));
    EXPECT_TRUE(HVJHelperBtn::shared()->isHidden());
}

TEST_F(JVPayVCTest, EachBalanceRowShowsItsOwnWallet) {
    // Three balances of different sizes, so that a row showing another wallet's
    // balance cannot pass.
    base::Value list = wayList();
    list["ttb"] = 1200;
    list["djq"] = 50;
    list["starcoin"] = 7;
    auto centre = open("6", list);
    ASSERT_TRUE(centre);
    gameWindow->layoutIfNeeded();
    struct Case {
        long code;
        const char* name;
        const char* balance;  // nullptr: no balance shown
    };
    const Case cases[] = {
        {1, "平台币", "（余额:1200平台币）"},
        {4, "代金券", "（余额:50元）"},
        {10, "星币", "（余额:7元）"},
        {5, "支付宝", nullptr},
        {6, "微信支付", nullptr},
    };
    ASSERT_EQ(centre->tableView->numberOfRowsInSection(0), long(std::size(cases)));
    for (long row = 0; row < long(std::size(cases)); ++row) {
        const Case& c = cases[row];
        auto cell = std::dynamic_pointer_cast<JVPayCell>(centre->tableView->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell) << c.name;
        EXPECT_EQ(base::integerValue(cell->dic["z"]), c.code) << c.name;
        EXPECT_EQ(cell->nameL->text(), c.name);
        EXPECT_EQ(cell->moneyL->isHidden(), c.balance == nullptr) << c.name;
        if (c.balance) {
            EXPECT_EQ(cell->moneyL->text(), c.balance) << c.name;
        }
    }
}

TEST_F(JVPayVCTest, ListFailuresToastAndLeaveTheTableEmpty) {
    struct Case {
        const char* name;
        Answer answer;
        base::Value reply;
        const char* toast;
    };
    const Case cases[] = {
        {"refused", Answer::Coded, {{"code", 0}, {"msg", "渠道维护中"}}, "渠道维护中"},
        {"refused without a message", Answer::Coded, {{"code", 0}}, "服务器错误"},
        {"data not a list", Answer::Coded, {{"code", 1}, {"data", "x"}}, "数据格式错误"},
        {"does not decode", Answer::Undecodable, base::Value(), "服务器错误"},
        {"transport failure", Answer::TransportFailure, base::Value(), "服务器错误"},
    };
    for (const Case& c : cases) {
        auto centre = open("6", base::Value());
        ASSERT_TRUE(centre) << c.name;
        answer(c.answer, c.reply);
        advance(0.5);
        EXPECT_TRUE(testsupport::findByText(c.toast)) << c.name;
        EXPECT_EQ(centre->payStyle, 0) << c.name;
        centre->doPay();
        centre->popAction();
        advance(3);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(JVPayVCTest, PlatformCoinsPayInWholeCoinsAndReportTheServersMessage) {
    auto centre = open("6.66");
    centre->doPay();
    EXPECT_FALSE(centre->payBtn->isEnabled());
    centre->doPay();
    const auto sent = requestsTo(ChannelPaths::kTtbpayBillionTtbnew);
    ASSERT_EQ(sent.size(), 1u) << "one tap, one order";
    EXPECT_EQ(sent[0]["p"], "67");
    EXPECT_EQ(sent[0]["b"], "60");  // 6.66 × 0.9 = 5.99 → 59.9 coins → 60
    EXPECT_EQ(sent[0]["xx"], "0.90");
    EXPECT_EQ(sent[0]["sb"], "0");
    EXPECT_EQ(sent[0]["y"], "order-77");
    replyTo(ChannelPaths::kTtbpayBillionTtbnew, {{"z", 1}, {"b", "P1"}, {"c", "支付成功"}});
    advance(1);
    EXPECT_EQ(reports, (std::vector<Report>{{true, "支付成功", "", "6.66"}}));
    EXPECT_FALSE(shownCentre());
    EXPECT_FALSE(HVJHelperBtn::shared()->isHidden());
}

TEST_F(JVPayVCTest, VouchersAndStarCoinsPayInWholeYuan) {
    struct Case {
        long code;
        const char* path;
    };
    for (const Case& c : {Case{4, ChannelPaths::kTtbpayBillionDjqpay}, Case{10, ChannelPaths::kTtbpayBillionStarcoinpay}}) {
        auto centre = open("6.66");
        choose(*centre, c.code);
        centre->doPay();
        const auto sent = requestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u) << c.path;
        EXPECT_EQ(sent[0]["p"], "6.66");
        EXPECT_EQ(sent[0]["b"], "6");  // 5.99 → 6
        replyTo(c.path, {{"z", 1}, {"c", "购买成功"}});
        advance(1);
    }
    EXPECT_EQ(reports, (std::vector<Report>{{true, "购买成功", "", "6.66"}, {true, "购买成功", "", "6.66"}}));
}

TEST_F(JVPayVCTest, ARefusedBalancePaymentToastsAndLetsThePlayerTryAgain) {
    auto centre = open("6");
    centre->doPay();
    replyTo(ChannelPaths::kTtbpayBillionTtbnew, {{"z", -4}, {"c", "平台币余额不足"}});
    advance(0.5);
    EXPECT_TRUE(testsupport::findByText("平台币余额不足"));
    EXPECT_TRUE(centre->payBtn->isEnabled());
    EXPECT_TRUE(shownCentre());
    centre->doPay();
    failRequest(ChannelPaths::kTtbpayBillionTtbnew);
    advance(0.5);
    EXPECT_EQ(reports, (std::vector<Report>{{false, "平台币余额不足", "-4", "6"}, {false, "服务器错误", "501", "6"}}));
}

TEST_F(JVPayVCTest, ABalancePaymentAnsweredAfterThePlayerClosedTheCentreStillReports) {
    // The player closes the centre while the order request is in flight, and the
    // centre is gone when the answer comes: the coins are taken, so the game hears.
    struct Case {
        long code;
        const char* path;
        base::Value reply;
        Report expected;
    };
    const Case cases[] = {
        {1, ChannelPaths::kTtbpayBillionTtbnew, {{"z", 1}, {"c", "支付成功"}}, {true, "支付成功", "", "6"}},
        {4, ChannelPaths::kTtbpayBillionDjqpay, {{"z", 1}, {"c", "购买成功"}}, {true, "购买成功", "", "6"}},
        {10, ChannelPaths::kTtbpayBillionStarcoinpay, {{"z", 1}, {"c", "购买成功"}}, {true, "购买成功", "", "6"}},
        {1, ChannelPaths::kTtbpayBillionTtbnew, {{"z", -4}, {"c", "平台币余额不足"}}, {false, "平台币余额不足", "-4", "6"}},
    };
    for (const Case& c : cases) {
        reports.clear();
        auto centre = open("6");
        choose(*centre, c.code);
        centre->doPay();
        centre->popAction();
        std::weak_ptr<JVPayVC> weak = centre;
        centre.reset();
        advance(1);
        EXPECT_FALSE(weak.lock()) << c.path;
        EXPECT_FALSE(shownCentre());
        replyTo(c.path, c.reply);
        advance(1);
        EXPECT_EQ(reports, std::vector<Report>{c.expected}) << c.path;
        EXPECT_FALSE(testsupport::findByText("平台币余额不足")) << "a closed centre shows nothing";
    }
}

TEST_F(JVPayVCTest, AnAlipayResultAfterThePlayerClosedTheCentreStillReports) {
    // As the notice would have reported it: paid, or not paid with code 1.
    struct Case {
        const char* status;
        Report expected;
    };
    const Case cases[] = {{"9000", {true, "充值成功", "", "6"}}, {"6001", {false, "取消充值", "1", "6"}}};
    for (const Case& c : cases) {
        reports.clear();
        auto centre = handAnAlipayOrderToTheApp();
        centre->popAction();
        centre.reset();
        advance(1);
        JVPayPlug::sharedInstance().setAlipayResultDic({{"resultStatus", c.status}});
        advance(1);
        EXPECT_EQ(reports, std::vector<Report>{c.expected}) << c.status;
        EXPECT_FALSE(testsupport::findByText(c.expected.message)) << "no notice for a closed centre";
    }
}

// The channel login ends while the payment app pays: the centre closes at once,
// and the app's result, paid or not, reaches no one.
TEST_F(JVPayVCTest, TheLoginsEndClosesTheCentreAndItsAlipayResultReportsNothing) {
    for (const char* status : {"9000", "6001"}) {
        reports.clear();
        state().beginLogin();
        auto centre = handAnAlipayOrderToTheApp();
        ShareVale::sharedInstance().endLogin();
        EXPECT_FALSE(shownCentre()) << status;
        EXPECT_TRUE(HVJHelperBtn::shared()->isHidden()) << "the end does not bring the floating button back";
        centre.reset();
        JVPayPlug::sharedInstance().setAlipayResultDic({{"resultStatus", status}});
        advance(1);
        EXPECT_TRUE(reports.empty()) << status;
        EXPECT_FALSE(testsupport::findByText("充值成功")) << status;
    }
}

// An order that comes while the channel holds no login (its login ended while the
// order was on its way, or there was none) is no one's to pay here: no centre opens,
// nothing is asked of the server, the floating button stays, and the game hears once
// that the order was not created.
TEST_F(JVPayVCTest, AnOrderWhileTheChannelHoldsNoLoginOpensNoCentre) {
    state().endLogin();
    HVJHelperBtn::show();
    EXPECT_FALSE(open("6", base::Value()));
    advance(1);
    EXPECT_TRUE(requestsTo(ChannelPaths::kPayBillionGetPayWayios).empty());
    EXPECT_FALSE(HVJHelperBtn::shared()->isHidden());
    EXPECT_EQ(reports, (std::vector<Report>{{false, "无法通知服务器", "3", "6"}}));
}

// The payment app answers for the payment handed to it last. The return of a payment
// whose centre has closed (the player closed it, or its login ended) that comes
// before the next order's payment was handed over is that payment's alone: the next
// order's centre shows nothing of it and reports nothing, and its own return still
// reaches it.
TEST_F(JVPayVCTest, AnAlipayReturnForAClosedCentreNeverReachesTheNextOrdersCentre) {
    struct Case {
        const char* name;
        bool loginEnds;
        std::vector<Report> firstReports;
    };
    const Case cases[] = {{"closed by the player", false, {{true, "充值成功", "", "6"}}},
                          {"closed by the end of its login", true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        auto first = handAnAlipayOrderToTheApp();
        if (c.loginEnds) {
            state().endLogin();
            state().beginLogin();
        } else {
            first->popAction();
        }
        first.reset();
        advance(1);
        auto next = open("6");
        ASSERT_TRUE(next);
        JVPayPlug::sharedInstance().setAlipayResultDic({{"resultStatus", "9000"}});
        advance(1);
        EXPECT_EQ(reports, c.firstReports);
        EXPECT_FALSE(testsupport::findByText("充值成功")) << "no notice in the next order's centre";
        EXPECT_EQ(shownCentre(), next);

        choose(*next, 5);
        next->doPay();
        replyTo(ChannelPaths::kAlipayappBillionApppay, {{"z", 1}, {"c", "app_id=1&sign=y"}});
        advance(1);
        JVPayPlug::sharedInstance().setAlipayResultDic({{"resultStatus", "9000"}});
        advance(1);
        EXPECT_TRUE(testsupport::findByText("充值成功")) << "its own return reaches it";
        EXPECT_EQ(reports, c.firstReports);
        next->close();
        advance(1);
    }
}

// Another screen covers the WeChat page while the player pays in WeChat: the page
// stays on the centre's stack, so the return from WeChat still reaches the centre,
// which shows the notice and starts the status poll.
TEST_F(JVPayVCTest, AReturnWhileTheWeChatPageIsCoveredStillStartsThePoll) {
    auto centre = open("6");
    choose(*centre, 6);
    centre->doPay();
    replyTo(ChannelPaths::kWxh5BillionH5pay, {{"code", 1}, {"data", "http://pay.test/wx/1"}});
    advance(1);
    auto navigation = centre->navigationController();
    ASSERT_TRUE(std::dynamic_pointer_cast<JVWebPayVC>(navigation->topViewController()));
    navigation->presentViewController(std::make_shared<ui::ViewController>(), false);
    advance(1);
    navigation->dismissViewControllerAnimated(false);
    advance(1);
    const size_t before = polls();
    ui::Application::shared().enterBackground();
    ui::Application::shared().enterForeground();
    drain();
    EXPECT_EQ(polls(), before + 1);
    EXPECT_TRUE(centre->isPolling());
}

TEST_F(JVPayVCTest, ASecondOrderWhileACentreIsOpenIsRefusedAndTheOpenCentreKeepsItsOrder) {
    // 6 yuan at 0.9: 54 coins shown and charged, whatever order comes in meanwhile.
    auto centre = open("6");
    ASSERT_EQ(JVPayVC::openCentre(), centre);
    EXPECT_EQ(centre->realMoneyL->text(), "54平台币");
    std::vector<Report> second;
    auto orderAgain = [&second](const std::string& amount) {
        JVPayVC::loadToPayVCWithroleid(
            "r2", "z2", amount, "order-99", "礼包", "6480钻石",
            [&second](const std::string& message, const std::string& money) { second.push_back({true, message, "", money}); },
            [&second](const std::string& message, const std::string& code, const std::string& money) {
                second.push_back({false, message, code, money});
            });
    };
    orderAgain("648");
    advance(1);
    EXPECT_EQ(second, (std::vector<Report>{{false, "无法通知服务器", "3", "648"}}));
    EXPECT_EQ(shownCentre(), centre);
    EXPECT_EQ(requestsTo(ChannelPaths::kPayBillionGetPayWayios).size(), 1u) << "no second centre asks the server";
    EXPECT_EQ(centre->realMoneyL->text(), "54平台币");
    EXPECT_EQ(centre->moneyL->text(), "60平台币");
    EXPECT_EQ(centre->productNameL->text(), "钻石");

    centre->doPay();
    const auto sent = requestsTo(ChannelPaths::kTtbpayBillionTtbnew);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["p"], "60");
    EXPECT_EQ(sent[0]["b"], "54");
    replyTo(ChannelPaths::kTtbpayBillionTtbnew, {{"z", 1}, {"c", "支付成功"}});
    advance(1);
    EXPECT_EQ(reports, (std::vector<Report>{{true, "支付成功", "", "6"}}));
    EXPECT_EQ(second.size(), 1u) << "the refused order hears nothing more";

    // Once the centre has closed, the next order opens its own.
    EXPECT_FALSE(JVPayVC::openCentre());
    orderAgain("648");
    advance(1);
    replyTo(ChannelPaths::kPayBillionGetPayWayios, wayList());
    advance(1);
    auto next = shownCentre();
    ASSERT_TRUE(next);
    EXPECT_NE(next, centre);
    EXPECT_EQ(next->realMoneyL->text(), "5832平台币");
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(JVPayVCTest, AnOrderTheCentreCannotOpenForAnswersOnceWithAFailure) {
    // Neither an amount the centre refuses nor a window that cannot show the centre
    // (no root screen; a key window not shown, whose root screen the platform
    // refuses to present from) may leave the game waiting for its answer, or the
    // floating button hidden.
    enum class Root { Shown, None, NotShown };
    struct Case {
        const char* name;
        const char* amount;
        Root root;
        Report report;
        const char* toast;  // nullptr: none
    };
    const Case cases[] = {
        {"not a decimal", "6.0.1", Root::Shown, {false, "金额格式异常", "3", "6.0.1"}, "金额格式异常"},
        {"empty", "", Root::Shown, {false, "金额格式异常", "3", ""}, "金额格式异常"},
        {"no root screen", "6", Root::None, {false, "无法通知服务器", "3", "6"}, nullptr},
        {"a key window not shown", "6", Root::NotShown, {false, "无法通知服务器", "3", "6"}, nullptr},
    };
    for (const Case& c : cases) {
        reports.clear();
        gameWindow->setHidden(c.root == Root::NotShown);
        gameWindow->makeKeyWindow();
        gameWindow->setRootViewController(c.root == Root::None ? nullptr : std::make_shared<ui::ViewController>());
        HVJHelperBtn::show();
        ASSERT_FALSE(HVJHelperBtn::shared()->isHidden()) << c.name;
        EXPECT_FALSE(open(c.amount, base::Value())) << c.name;
        EXPECT_EQ(reports, std::vector<Report>{c.report}) << c.name;
        EXPECT_FALSE(HVJHelperBtn::shared()->isHidden()) << c.name << ": the button stays where the player had it";
        if (c.toast) {
            EXPECT_TRUE(testsupport::findByText(c.toast)) << c.name;
        }
        EXPECT_FALSE(JVPayVC::openCentre()) << c.name;
        EXPECT_TRUE(loader().requests().empty()) << c.name;
        advance(5);
    }
    // The next order opens its centre as usual.
    gameWindow->makeKeyAndVisible();
    gameWindow->setRootViewController(std::make_shared<ui::ViewController>());
    EXPECT_TRUE(open("6"));
}

// An order that comes while the player has the account centre open: its centre
// shows over the account centre, its payment reports once, and its close leaves
// the account centre as it was.
TEST_F(JVPayVCTest, AnOrderWhileTheAccountCentreIsOpenIsPaidOverIt) {
    HVJHelperBtn::shared()->doShowHelperVC();
    advance(1);
    auto accountCentre =
        std::dynamic_pointer_cast<JVSuTabBarVC>(gameWindow->rootViewController()->presentedViewController());
    ASSERT_TRUE(accountCentre);
    open("6");
    auto centre = JVPayVC::openCentre();
    ASSERT_TRUE(centre) << "no centre; the game heard " << testing::PrintToString(reports);
    EXPECT_EQ(centre->navigationController()->presentingViewController(), accountCentre);
    EXPECT_TRUE(centre->view()->window());
    EXPECT_EQ(centre->realMoneyL->text(), "54平台币");
    centre->doPay();
    replyTo(ChannelPaths::kTtbpayBillionTtbnew, {{"z", 1}, {"c", "支付成功"}});
    advance(1);
    EXPECT_EQ(reports, (std::vector<Report>{{true, "支付成功", "", "6"}}));
    EXPECT_FALSE(accountCentre->presentedViewController()) << "the pay centre closed";
    EXPECT_EQ(gameWindow->rootViewController()->presentedViewController(), accountCentre);
}

TEST_F(JVPayVCTest, AlipayHandsTheOrderToThePaymentAppAndTheNoticeReports) {
    ui::Application::shared().registerScheme("alipay");
    auto centre = open("6");
    choose(*centre, 5);
    centre->doPay();
    const auto sent = requestsTo(ChannelPaths::kAlipayappBillionApppay);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["b"], "5.4");
    replyTo(ChannelPaths::kAlipayappBillionApppay, {{"z", 1}, {"c", "app_id=1&sign=x"}});
    advance(1);
    JVPayPlug::sharedInstance().setAlipayResultDic({{"resultStatus", "9000"}});
    advance(1);
    EXPECT_EQ(centre->noticeView()->statusL->text(), "充值成功");
    EXPECT_FALSE(centre->payBtn->isEnabled());
    testsupport::tap(centre->noticeView()->gameBtn);
    advance(1);
    EXPECT_EQ(reports, (std::vector<Report>{{true, "充值成功", "", "6"}}));
    EXPECT_FALSE(shownCentre());
}

TEST_F(JVPayVCTest, AnAlipayCancelReportsFailureWithCodeOne) {
    auto centre = handAnAlipayOrderToTheApp();
    JVPayPlug::sharedInstance().setAlipayResultDic({{"resultStatus", "6001"}});
    advance(1);
    testsupport::tap(centre->noticeView()->gameBtn);
    advance(1);
    EXPECT_EQ(reports, (std::vector<Report>{{false, "取消充值", "1", "6"}}));
}

TEST_F(JVPayVCTest, AnOrderThatNeedsNoPaymentShowsPaidWithoutThePaymentApp) {
    for (long code : {5L, 6L}) {
        auto centre = open("6");
        choose(*centre, code);
        centre->doPay();
        const char* path = code == 5 ? ChannelPaths::kAlipayappBillionApppay : ChannelPaths::kWxh5BillionH5pay;
        replyTo(path, code == 5 ? base::Value{{"z", 11}, {"b", "免单"}} : base::Value{{"code", 11}, {"msg", "免单"}});
        advance(1);
        EXPECT_EQ(centre->noticeView()->statusL->text(), "支付成功") << code;
        testsupport::tap(centre->noticeView()->gameBtn);
        advance(1);
    }
    EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
    EXPECT_EQ(reports, (std::vector<Report>{{true, "支付成功", "", "6"}, {true, "支付成功", "", "6"}}));
}

TEST_F(JVPayVCTest, ARefusedAppOrderCannotNotifyTheServer) {
    auto centre = open("6");
    choose(*centre, 6);
    centre->doPay();
    replyTo(ChannelPaths::kWxh5BillionH5pay, {{"code", 0}, {"msg", "下单失败"}});
    advance(0.5);
    EXPECT_TRUE(testsupport::findByText("下单失败"));
    EXPECT_TRUE(centre->payBtn->isEnabled());
    EXPECT_EQ(reports, (std::vector<Report>{{false, "无法通知服务器", "3", "6"}}));
}

TEST_F(JVPayVCTest, AWeChatPayAddressThatIsNotAWebPageIsNotOpened) {
    auto centre = open("6");
    choose(*centre, 6);
    centre->doPay();
    replyTo(ChannelPaths::kWxh5BillionH5pay, {{"code", 1}, {"data", "javascript:alert(document.cookie)"}});
    advance(1);
    auto page = std::dynamic_pointer_cast<JVWebPayVC>(centre->navigationController()->topViewController());
    ASSERT_TRUE(page);
    EXPECT_TRUE(dynamic_cast<web::ScriptedEngine&>(page->webView()->webView()->engine()).loads().empty());
}

TEST_F(JVPayVCTest, WeChatPaidAtTheThirdPollStopsPollingAndReportsSuccess) {
    auto centre = payWithWeChatAndReturn();
    EXPECT_EQ(centre->noticeView()->statusL->text(), "支付中...");
    EXPECT_TRUE(centre->payBtn->isEnabled());
    for (int poll = 0; poll < 2; ++poll) {
        replyTo(ChannelPaths::kPayGetUserSuccess, {{"z", 0}});
        advance(2);
    }
    ASSERT_EQ(polls(), 3u);
    EXPECT_EQ(requestsTo(ChannelPaths::kPayGetUserSuccess)[0], (base::Value{{"z", "demo01"}}));
    replyTo(ChannelPaths::kPayGetUserSuccess, {{"z", 1}});
    EXPECT_EQ(centre->noticeView()->statusL->text(), "支付成功");
    advance(20);
    EXPECT_EQ(polls(), 3u);
    testsupport::tap(centre->noticeView()->gameBtn);
    advance(1);
    EXPECT_EQ(reports, (std::vector<Report>{{true, "支付成功", "", "6"}}));
}

TEST_F(JVPayVCTest, WeChatNeverConfirmedPollsThirtyOneTimesThenReportsFailure) {
    auto centre = payWithWeChatAndReturn();
    advance(100);
    EXPECT_EQ(polls(), 31u);
    EXPECT_FALSE(centre->isPolling());
    EXPECT_EQ(centre->noticeView()->statusL->text(), "支付中...");
    testsupport::tap(centre->noticeView()->gameBtn);
    advance(1);
    EXPECT_EQ(reports, (std::vector<Report>{{false, "支付失败", "1", "6"}}));
}

TEST_F(JVPayVCTest, APollAnswerAfterTheNoticeClosedTheCentreReportsNothingMore) {
    auto centre = payWithWeChatAndReturn();
    ASSERT_EQ(polls(), 1u);
    testsupport::tap(centre->noticeView()->gameBtn);
    advance(1);
    EXPECT_FALSE(centre->isPolling());
    replyTo(ChannelPaths::kPayGetUserSuccess, {{"z", 1}});
    advance(10);
    EXPECT_EQ(polls(), 1u);
    EXPECT_EQ(reports, (std::vector<Report>{{false, "支付失败", "1", "6"}}));
}

TEST_F(JVPayVCTest, ClosingTheCentreStopsThePollAndReportsNothing) {
    auto centre = payWithWeChatAndReturn();
    centre->popAction();
    advance(10);
    EXPECT_EQ(polls(), 1u);
    replyTo(ChannelPaths::kPayGetUserSuccess, {{"z", 1}});
    EXPECT_TRUE(reports.empty());
}

TEST_F(JVPayVCTest, TheSecondNoticeButtonOpensTheBoxOrItsDownloadPage) {
    auto centre = payWithWeChatAndReturn();
    testsupport::tap(centre->noticeView()->applyBtn);
    advance(1);
    ASSERT_EQ(ui::Application::shared().openedURLs().size(), 1u);
    EXPECT_EQ(ui::Application::shared().openedURLs()[0], ChannelPaths::boxDownloadPage() + "?ag=agent7");
    EXPECT_EQ(reports.size(), 1u);

    ui::Application::shared().registerScheme("zelubox");
    auto again = payWithWeChatAndReturn();
    testsupport::tap(again->noticeView()->applyBtn);
    advance(1);
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), "zeluBox://fanliURL");
}

TEST_F(JVPayVCTest, TheSubsidyStartsSelectedAndDiscountsWhereTheWayAllowsIt) {
    auto centre = open("6", wayList(true, true));
    EXPECT_TRUE(centre->billionBtn->isSelected());
    EXPECT_EQ(centre->billionViewH, 42);
    EXPECT_EQ(centre->billionShowL->text(), "优惠20%");
    EXPECT_EQ(centre->realMoneyL->text(), "48平台币");
    choose(*centre, 10);
    EXPECT_TRUE(testsupport::findByText("该支付不支持百亿补贴"));
    EXPECT_FALSE(centre->billionBtn->isSelected());
    centre->doBillionBtnClick();
    EXPECT_TRUE(testsupport::findByText("当前支付不支持百亿补贴"));
    EXPECT_FALSE(centre->billionBtn->isSelected());
}

TEST_F(JVPayVCTest, ASubsidyWithoutVouchersDropsTheVoucherUntilItIsTurnedOff) {
    auto centre = open("6", wayList(true, false));
    JVCouponsModel voucher;
    voucher.cid = "c9";
    voucher.pay_money = "5";
    voucher.coupon_money = "2";
    voucher.av = "1";
    centre->billionBtn->setSelected(false);
    choose(*centre, 5);
    centre->chooseCoupon(voucher);
    EXPECT_EQ(centre->payValues.voucherId, "c9");
    centre->doBillionBtnClick();
    EXPECT_EQ(centre->couponBtn->title(ui::kControlStateNormal), "不可使用");
    EXPECT_FALSE(centre->payValues.voucherId);
    EXPECT_EQ(centre->realMoneyL->text(), "4.8元");
    centre->goToCoupons();
    EXPECT_TRUE(testsupport::findByText("百亿补贴不支持抵扣券"));
    centre->doBillionBtnClick();
    EXPECT_EQ(centre->couponBtn->title(ui::kControlStateNormal), "选择抵扣券");
}

TEST_F(JVPayVCTest, AVoucherLowersTheAmountAndGoesWithTheOrder) {
    struct Case {
        const char* value;
        long code;
        const char* payText;
        const char* realMoney;
    };
    const Case cases[] = {
        {"2", 5, "3.6元", "3.6"},
        {"2", 4, "4元", "4"},  // 3.6 charged as 4 whole yuan, shown as charged
        {"10", 5, "0元", "0"},
    };
    for (const Case& c : cases) {
        auto centre = open("6");
        choose(*centre, c.code);
        centre->goToCoupons();
        advance(1);
        auto picker = std::dynamic_pointer_cast<JVCouponsVC>(centre->presentedViewController());
        ASSERT_TRUE(picker);
        replyTo(ChannelPaths::kPayxiaoGetcoupons,
                {{"code", 1},
                 {"data", base::Value::array({{{"cid", "c1"}, {"pay_money", 5}, {"coupon_money", std::stoi(c.value)},
                                              {"av", "1"}, {"gid", 0}}})}});
        advance(1);
        gameWindow->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<JVCouponsCell>(picker->tableView->cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(cell);
        cell->btnClick();
        advance(1);
        EXPECT_FALSE(centre->presentedViewController());
        EXPECT_EQ(centre->couponBtn->title(ui::kControlStateNormal), std::string("满5减") + c.value);
        EXPECT_EQ(centre->realMoneyL->text(), c.payText) << c.value << " " << c.code;
        centre->doPay();
        const char* path = c.code == 5 ? ChannelPaths::kAlipayappBillionApppay : ChannelPaths::kTtbpayBillionDjqpay;
        ASSERT_FALSE(requestsTo(path).empty());
        EXPECT_EQ(requestsTo(path).back()["b"], c.realMoney);
        EXPECT_EQ(requestsTo(path).back()["cid"], "c1");
        centre->popAction();
        advance(1);
        EXPECT_FALSE(centre->payValues.voucherId);
    }
}

// A payment or an order refused without a message, or answered with a body that is
// no reply (a proxy's error page), says "服务器错误" over the centre and tells the game
// why; the pay button is ready again.
TEST_F(JVPayVCTest, PaymentsRefusedWithoutAMessageSayServerErrorAndTellTheGame) {
    struct Case {
        const char* name;
        long code;
        Answer answer;
        base::Value reply;
        Report report;
    };
    const Case cases[] = {
        {"coins without a message", 1, Answer::Coded, {{"z", 0}}, {false, "服务器错误", "0", "6"}},
        {"vouchers that are no reply", 4, Answer::Undecodable, base::Value(), {false, "服务器错误", "", "6"}},
        {"star coins with an empty message", 10, Answer::Coded, {{"z", -1}, {"c", ""}}, {false, "服务器错误", "-1", "6"}},
        {"Alipay without a message", 5, Answer::Coded, {{"z", 0}}, {false, "无法通知服务器", "3", "6"}},
        {"WeChat that is no reply", 6, Answer::Undecodable, base::Value(), {false, "无法通知服务器", "3", "6"}},
    };
    for (const Case& c : cases) {
        reports.clear();
        auto centre = open("6");
        ASSERT_TRUE(centre) << c.name;
        choose(*centre, c.code);
        centre->doPay();
        answer(c.answer, c.reply);
        advance(0.5);
        EXPECT_TRUE(testsupport::findByText("服务器错误", centre->view())) << c.name;
        EXPECT_EQ(reports, std::vector<Report>{c.report}) << c.name;
        EXPECT_TRUE(centre->payBtn->isEnabled()) << c.name;
        centre->popAction();
        advance(3);
    }
}

// An app order refused with the message "11" is a refusal like any other: only the
// status says that an order needs no payment.
TEST_F(JVPayVCTest, AnAppOrderRefusedWithTheMessage11IsNotPaid) {
    for (long code : {5L, 6L}) {
        auto centre = open("6");
        choose(*centre, code);
        centre->doPay();
        const char* path = code == 5 ? ChannelPaths::kAlipayappBillionApppay : ChannelPaths::kWxh5BillionH5pay;
        replyTo(path, code == 5 ? base::Value{{"z", 0}, {"b", "11"}} : base::Value{{"code", 0}, {"msg", "11"}});
        advance(0.5);
        EXPECT_FALSE(centre->noticeView()->superview()) << code << ": no pay-result notice";
        EXPECT_TRUE(testsupport::findByText("11", centre->view())) << code;
        EXPECT_TRUE(centre->payBtn->isEnabled()) << code;
        centre->popAction();
        advance(3);
    }
    EXPECT_EQ(reports, (std::vector<Report>{{false, "无法通知服务器", "3", "6"}, {false, "无法通知服务器", "3", "6"}}));
}

// A voucher whose id or value the centre cannot use is never chosen, on every pay
// way: an id that is no text or number (an object, a list, null, true, missing) or
// is blank, and a value that is no amount (missing, null, empty, "5元") or below
// zero. Its card's use button is off, the centre takes nothing off, and the order
// goes at the amount shown before, without a voucher id, never with the id's
// description. A voucher whose id is a text or a number goes with the order under
// that id.
TEST_F(JVPayVCTest, AVoucherWithoutAUsableIdOrValueCannotBeChosenOnAnyWay) {
    struct Way {
        long code;
        const char* path;
        const char* realMoney;      // without a voucher
        const char* voucherMoney;   // with the voucher of 2 yuan
    };
    const Way ways[] = {{1, ChannelPaths::kTtbpayBillionTtbnew, "54", "36"},
                        {4, ChannelPaths::kTtbpayBillionDjqpay, "6", "4"},
                        {10, ChannelPaths::kTtbpayBillionStarcoinpay, "6", "4"},
                        {5, ChannelPaths::kAlipayappBillionApppay, "5.4", "3.6"},
                        {6, ChannelPaths::kWxh5BillionH5pay, "5.4", "3.6"}};
    struct Voucher {
        const char* name;
        const char* key;                   // the value this row changes
        std::optional<base::Value> value;  // none: left out
        const char* sentId;                // nullptr: the voucher cannot be chosen
    };
    const Voucher vouchers[] = {
        {"value missing", "coupon_money", std::nullopt, nullptr},
        {"value null", "coupon_money", base::Value(nullptr), nullptr},
        {"value empty", "coupon_money", base::Value(""), nullptr},
        {"value with a unit", "coupon_money", base::Value("5元"), nullptr},
        {"value below zero", "coupon_money", base::Value(-2), nullptr},
        {"id an object", "cid", base::Value{{"k", "v"}, {"n", 1}}, nullptr},
        {"id a list", "cid", base::Value::array({1, "two"}), nullptr},
        {"id null", "cid", base::Value(nullptr), nullptr},
        {"id true", "cid", base::Value(true), nullptr},
        {"id missing", "cid", std::nullopt, nullptr},
        {"id blank", "cid", base::Value(" \n"), nullptr},
        {"id a number", "cid", base::Value(501), "501"},
        {"id a text", "cid", base::Value("c1"), "c1"},
    };
    for (const Way& way : ways) {
        for (const Voucher& v : vouchers) {
            const std::string name = std::to_string(way.code) + " " + v.name;
            auto centre = open("6");
            ASSERT_TRUE(centre) << name;
            choose(*centre, way.code);
            centre->goToCoupons();
            advance(1);
            auto picker = std::dynamic_pointer_cast<JVCouponsVC>(centre->presentedViewController());
            ASSERT_TRUE(picker) << name;
            base::Value voucher = {{"cid", "c1"}, {"pay_money", 5}, {"coupon_money", 2}, {"av", "1"}, {"gid", 0}};
            voucher.erase(v.key);
            if (v.value) voucher[v.key] = *v.value;
            replyTo(ChannelPaths::kPayxiaoGetcoupons, {{"code", 1}, {"data", base::Value::array({voucher})}});
            advance(1);
            gameWindow->layoutIfNeeded();
            auto cell = std::dynamic_pointer_cast<JVCouponsCell>(picker->tableView->cellForRowAtIndexPath({0, 0}));
            ASSERT_TRUE(cell) << name;
            EXPECT_EQ(cell->btn->isEnabled(), v.sentId != nullptr) << name;
            testsupport::tap(cell->btn);
            advance(1);
            centre->chooseCoupon(picker->dataSource.at(0));
            if (centre->presentedViewController()) picker->doCancel();
            advance(1);
            EXPECT_EQ(centre->couponBtn->title(ui::kControlStateNormal), v.sentId ? "满5减2" : "选择抵扣券") << name;
            centre->doPay();
            ASSERT_FALSE(requestsTo(way.path).empty()) << name;
            const base::Value sent = requestsTo(way.path).back();
            EXPECT_EQ(sent["b"], std::string(v.sentId ? way.voucherMoney : way.realMoney)) << name;
            if (v.sentId) {
                EXPECT_EQ(sent["cid"], v.sentId) << name;
            } else {
                EXPECT_FALSE(sent.contains("cid")) << name << ": sent " << sent.value("cid", base::Value()).dump();
            }
            centre->popAction();
            advance(3);
        }
    }
}

// The player comes back from WeChat, or taps the page's back button: the page goes,
// the notice shows and the status poll starts, once. A return while the page's pop
// still runs is not a second return from it: no second immediate status request,
// and the 31 polls are not counted afresh.
TEST_F(JVPayVCTest, AReturnWhileTheWeChatPageIsPoppedPollsOnce) {
    for (const bool backTap : {true, false}) {
        SCOPED_TRACE(backTap ? "back tap" : "return to the app");
        auto centre = open("6");
        choose(*centre, 6);
        centre->doPay();
        replyTo(ChannelPaths::kWxh5BillionH5pay, {{"code", 1}, {"data", "http://pay.test/wx/1"}});
        advance(1);
        auto page = std::dynamic_pointer_cast<JVWebPayVC>(centre->navigationController()->topViewController());
        ASSERT_TRUE(page);
        const size_t before = polls();
        if (backTap) {
            page->popAction();
        } else {
            ui::Application::shared().enterBackground();
            ui::Application::shared().enterForeground();
        }
        drain();
        ASSERT_EQ(polls(), before + 1) << "the first poll at once";
        // The pop takes 0.3 s; the player leaves and comes back within it.
        advance(0.1);
        ui::Application::shared().enterBackground();
        ui::Application::shared().enterForeground();
        drain();
        EXPECT_EQ(polls(), before + 1);
        advance(70);
        EXPECT_EQ(polls(), before + 31);
        EXPECT_FALSE(centre->isPolling());
        testsupport::tap(centre->noticeView()->gameBtn);
        advance(1);
    }
}

}  // namespace
