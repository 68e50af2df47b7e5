/*
 * Tests the recharge screen from choosing an amount to the refreshed balance. The fixture opens
 * the centre, pushes the screen with profile data and records the balances it reports back. An
 * amount comes from a preset button or the typed field, and doPay sends it to the selected
 * channel. Alipay then waits for a result handed to JVPayPlug, while WeChat continues in a pushed
 * web page; a paid result or the page's callback asks for the balance again. Clock steps between
 * these stages let transitions and toasts finish.
 */
#include "channel/accountcentre/JVSuPtbVC.h"

#include <gtest/gtest.h>

#include "channel/base/ChannelPaths.h"
#include "channel/pay/JVPayPlug.h"
#include "channel/pay/JVWebPayVC.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/TextField.h"
#include "platform/web/LegacyWebView.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/support/UiTest.h"

namespace {

using base::Value;

// The recharge screen as an opener would show it: from the storyboard, with the
// profile's avatar and balance, pushed on the Mine page's navigation controller.
class JVSuPtbVCTest : public testsupport::ChannelCentreTest {
protected:
    void SetUp() override {
        ChannelCentreTest::SetUp();
        // The centre has to be open and its profile answered first, because the screen is pushed
        // on the Mine page's navigation controller.
        openCentre();
        answerProfile();
        screen = ui::SceneFactory::instantiate<JVSuPtbVC>("JVSuTabBarVC", "JVSuPtbVC");
        ASSERT_TRUE(screen);
        // The data and the block are set before the push, so the screen has them when it loads and
        // asks for its balance.
        screen->dataDic = {{"avatar", ""}, {"money", 1000}};
        screen->doRefreshBlock = [this](const std::string& balance) { balances.push_back(balance); };
        mine()->navigationController()->pushViewController(screen, false);
        advance(1);
    }
    // Presets count from 0. The tests see amount 10 at index 0, 50 at index 2 and 100 at index 3.
    std::shared_ptr<ui::Button> price(int index) {
        return std::static_pointer_cast<ui::Button>(screen->priceView->viewWithTag(JVSuPtbVC::kFirstPriceTag + index));
    }
    // Taps before setting the text, as a player would, so the field's reaction to being entered
    // takes part too.
    void typeAmount(const std::string& text) {
        testsupport::tap(screen->priceF);
        screen->priceF->setText(text);
    }
    size_t balanceRequests() { return requestsTo(ChannelPaths::kTtbpayGetTTB).size(); }
    static bool toastShows(const std::string& text) { return testsupport::findByText(text) != nullptr; }

    std::shared_ptr<JVSuPtbVC> screen;
    std::vector<std::string> balances;
};

TEST_F(JVSuPtbVCTest, TheScreenShowsTheProfileAndAsksForTheBalance) {
    EXPECT_EQ(screen->title(), "平台币充值");
    EXPECT_EQ(screen->nameL->text(), "demo01");
    EXPECT_EQ(screen->ptbL->text(), "1000");
    EXPECT_EQ(screen->money, "10");
    EXPECT_EQ(screen->priceBtn.lock(), price(0));
    EXPECT_EQ(price(0)->layer().borderColor, ui::Color::fromHex("#6137E7"));
    EXPECT_EQ(price(1)->layer().borderColor, ui::Color::fromHex("#DCDCDC"));
    EXPECT_EQ(screen->nowBtn.lock(), screen->alipayBtn);
    ASSERT_EQ(balanceRequests(), 1u);
    EXPECT_EQ(requestsTo(ChannelPaths::kTtbpayGetTTB).back(), Value({{"z", "app1"}, {"b", "demo01"}}));
    replyTo(ChannelPaths::kTtbpayGetTTB, {{"z", 1}, {"b", "1200"}});
    EXPECT_EQ(screen->ptbL->text(), "1200");
    // The opener hears of the new balance as well, so its own display can follow.
    EXPECT_EQ(balances, std::vector<std::string>{"1200"});

    screen->doCheckPtb();
    // The refused reply carries a balance of "1" on purpose: it must reach neither the label nor
    // the block.
    replyTo(ChannelPaths::kTtbpayGetTTB, {{"z", 0}, {"b", "1"}});
    screen->doCheckPtb();
    failRequest(ChannelPaths::kTtbpayGetTTB);
    EXPECT_EQ(screen->ptbL->text(), "1200") << "a failed refresh keeps the balance";
    EXPECT_EQ(balances.size(), 1u);
}

TEST_F(JVSuPtbVCTest, ATypedAmountMustBeAPositiveDecimal) {
    // Amounts are rounded to one decimal, and what rounds to zero is refused: 12.345 gives 12.3
    // and 12.35 gives 12.4, while 0.05 becomes 0.1 and 0.04 is turned down. A digit may be missing
    // on one side of the dot, not on both. Signs, spaces and full-width digits are refused too.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"100", "100.0"}, {"12.345", "12.3"}, {"0.5", "0.5"}, {".5", "0.5"},   {"12.", "12.0"},
        {"12.35", "12.4"}, {"9.96", "10.0"}, {"0.05", "0.1"}, {"007.2", "7.2"}, {"123456789.123", "123456789.1"},
        {".", {}},        {"1.2.3", {}},      {"12a", {}},    {"", {}},        {"0", {}},
        {"0.0", {}},      {"0.04", {}},       {"-5", {}},     {" 5", {}},      {"１０", {}},
    };
    for (const auto& [text, amount] : cases) EXPECT_EQ(JVSuPtbVC::typedAmount(text), amount) << text;
}

TEST_F(JVSuPtbVCTest, PresetsAndTypedAmountsExcludeEachOther) {
    testsupport::tap(price(3));
    EXPECT_EQ(screen->money, "100");
    EXPECT_EQ(price(3)->layer().borderColor, ui::Color::fromHex("#6137E7"));
    EXPECT_EQ(price(0)->layer().borderColor, ui::Color::fromHex("#DCDCDC"));

    typeAmount("12.345");
    EXPECT_FALSE(screen->priceBtn.lock()) << "typing drops the preset";
    EXPECT_EQ(price(3)->layer().borderColor, ui::Color::fromHex("#DCDCDC"));
    screen->doPay();
    // The typed 12.345 goes out rounded, in place of the 100 from the dropped preset.
    EXPECT_EQ(requestsTo(ChannelPaths::kAlipayAlipay).back()["b"], "12.3");
    // Ends the pending payment, and the wait after it clears the way for the next steps.
    failRequest(ChannelPaths::kAlipayAlipay);
    advance(3);

    testsupport::tap(price(2));
    EXPECT_EQ(screen->priceF->text(), "") << "a preset clears the typed amount";
    EXPECT_EQ(screen->money, "50");
    typeAmount("7");
    // Tapping the preset chosen before must select it again, since typing 7 had dropped it.
    testsupport::tap(price(2));
    EXPECT_EQ(screen->priceF->text(), "");
    EXPECT_EQ(screen->priceBtn.lock(), price(2));
}

TEST_F(JVSuPtbVCTest, AnInvalidAmountIsRefusedBeforeAnyRequest) {
    for (const char* text : {"", "1.2.3", "12a", "0"}) {
        // Entering the field drops the preset chosen on opening. Otherwise the empty text would
        // fall back to 10 and be paid.
        typeAmount(text);
        screen->doPay();
        EXPECT_TRUE(toastShows("请输入有效金额")) << text;
        EXPECT_FALSE(ui::ProgressOverlay::overlayForView(screen->view()));
        // The next turn looks for the same toast, so this one needs time to go.
        advance(3);
    }
    EXPECT_TRUE(requestsTo(ChannelPaths::kAlipayAlipay).empty());
}

TEST_F(JVSuPtbVCTest, AlipayPaysInTheAppAndRefreshesTheBalanceWhenPaid) {
    // Settles the request sent on opening, so the later counts start from one answered request.
    replyTo(ChannelPaths::kTtbpayGetTTB, {{"z", 1}, {"b", "1000"}});
    screen->doPay();
    EXPECT_TRUE(ui::ProgressOverlay::overlayForView(screen->view()));
    const Value sent = requestsTo(ChannelPaths::kAlipayAlipay).back();
    EXPECT_EQ(sent["z"], "zfb");
    EXPECT_EQ(sent["b"], "10");
    EXPECT_EQ(sent["c"], "demo01");
    replyTo(ChannelPaths::kAlipayAlipay, {{"z", 1}, {"c", "out_trade_no=1&total_amount=10"}});
    advance(1);
    EXPECT_FALSE(ui::ProgressOverlay::overlayForView(screen->view()));
    // Hands over the result as if the player had come back from Alipay: 6001 is a cancel, 9000 a
    // finished payment.
    JVPayPlug::sharedInstance().setAlipayResultDic({{"resultStatus", "6001"}});
    advance(1);
    EXPECT_TRUE(toastShows("取消充值"));
    EXPECT_EQ(balanceRequests(), 1u) << "a cancel does not refresh";
    advance(3);

    screen->doPay();
    replyTo(ChannelPaths::kAlipayAlipay, {{"z", 1}, {"c", "out_trade_no=2&total_amount=10"}});
    advance(1);
    JVPayPlug::sharedInstance().setAlipayResultDic({{"resultStatus", "9000"}});
    advance(1);
    EXPECT_TRUE(toastShows("充值成功"));
    // One request from opening and one from the paid order; the cancel between them added none.
    ASSERT_EQ(balanceRequests(), 2u);
    replyTo(ChannelPaths::kTtbpayGetTTB, {{"z", 1}, {"b", "1100"}});
    EXPECT_EQ(screen->ptbL->text(), "1100");
}

TEST_F(JVSuPtbVCTest, WeChatPaysInAWebPageAndRefreshesWhenThePageReportsBack) {
    testsupport::tap(screen->wxBtn);
    EXPECT_EQ(screen->nowBtn.lock(), screen->wxBtn);
    EXPECT_TRUE(screen->wxBtn->isSelected());
    EXPECT_FALSE(screen->alipayBtn->isSelected());
    // Both pictures must exist before their names are read.
    ASSERT_TRUE(screen->wxIcon->image() && screen->alipayIcon->image());
    EXPECT_EQ(screen->wxIcon->image()->name(), "VEVUZ.bundle/qel_pay_btnSelectedBg.png");
    EXPECT_EQ(screen->alipayIcon->image()->name(), "VEVUZ.bundle/qel_pay_btnNormalBg.png");
    screen->doPay();
    EXPECT_EQ(requestsTo(ChannelPaths::kWxh5ptbWxpay).back()["z"], "wx");
    replyTo(ChannelPaths::kWxh5ptbWxpay, {{"z", 1}, {"b", "ok"}, {"c", "http://pay.test/wx?order=9"}});
    advance(1);
    auto page = std::dynamic_pointer_cast<JVWebPayVC>(screen->navigationController()->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url, "http://pay.test/wx?order=9");
    EXPECT_TRUE(page->isGFWXH5);
    EXPECT_EQ(page->navigationItem()->title(), "微信支付");
    // The count is taken before the callback, so the check measures just the request it causes.
    const size_t before = balanceRequests();
    // Reports back in the page's place, which has to close the page and refresh the balance.
    page->webViewCallBack(*page);
    advance(1);
    EXPECT_EQ(screen->navigationController()->topViewController(), screen);
    EXPECT_EQ(balanceRequests(), before + 1);
}

TEST_F(JVSuPtbVCTest, AWeChatPayAddressThatIsNotAWebPageIsNotOpened) {
    testsupport::tap(screen->wxBtn);
    screen->doPay();
    replyTo(ChannelPaths::kWxh5ptbWxpay, {{"z", 1}, {"b", "ok"}, {"c", "file:///etc/passwd"}});
    advance(1);
    auto page = std::dynamic_pointer_cast<JVWebPayVC>(screen->navigationController()->topViewController());
    ASSERT_TRUE(page);
    // The page is still pushed, but its engine was given nothing to load.
    EXPECT_TRUE(dynamic_cast<web::ScriptedEngine&>(page->webView()->webView()->engine()).loads().empty());
    page->popAction();
    advance(1);
    EXPECT_EQ(screen->navigationController()->topViewController(), screen) << "the player still gets back";
}

TEST_F(JVSuPtbVCTest, ARefusedTopUpShowsItsMessage) {
    testsupport::tap(screen->wxBtn);
    screen->doPay();
    // Status 0 makes b the message to show, and no payment page may follow even though the request
    // itself succeeded.
    replyTo(ChannelPaths::kWxh5ptbWxpay, {{"z", 0}, {"b", "充值通道维护中"}});
    EXPECT_TRUE(toastShows("充值通道维护中"));
    advance(1);
    EXPECT_FALSE(ui::ProgressOverlay::overlayForView(screen->view()));
    EXPECT_EQ(screen->navigationController()->topViewController(), screen);
}

}  // namespace
