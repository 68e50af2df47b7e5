/*
 * Captures pictures of the pay screens, with server answers supplied by the tests. Each test opens
 * a centre for an amount, brings it to the wanted state by choosing a way or answering a request,
 * and advances the clock before the capture so that transitions can finish.
 */
#include <gtest/gtest.h>

#include "channel/base/ChannelPaths.h"
#include "channel/pay/JVCouponsVC.h"
#include "channel/pay/JVWebPayVC.h"
#include "platform/ui/NavigationController.h"
#include "tests/channel/support/ChannelPayTest.h"
#include "tests/support/UiTest.h"

// Screenshots of the pay centre with each pay way selected, the voucher picker and
// the pay-result notice.
class JVPayScreensGuiTest : public testsupport::ChannelPayTest {};

TEST_F(JVPayScreensGuiTest, PayCentreWithEachWay) {
    auto centre = open("6", wayList(true, true));
    ASSERT_TRUE(centre);
    const std::pair<long, const char*> ways[] = {
        {1, "platform_coins"}, {4, "vouchers"}, {10, "star_coins"}, {5, "alipay"}, {6, "wechat"}};
    // One centre serves all the ways, so state carries over: star coins (10) switch the subsidy
    // off and show a toast, which the three seconds give time to leave.
    for (const auto& [code, name] : ways) {
        choose(*centre, code);
        advance(3);
        testsupport::screenshot(std::string("channel_pay_centre_") + name);
    }
}

TEST_F(JVPayScreensGuiTest, VoucherPicker) {
    auto centre = open("30");
    centre->goToCoupons();
    advance(1);
    // For an order of 30, the first voucher's minimum of 30 is just met, while the second needs
    // 100.
    replyTo(ChannelPaths::kPayxiaoGetcoupons,
            {{"code", 1},
             {"data", base::Value::array({{{"cid", 501}, {"coupon_name", "通用满减券"}, {"pay_money", 30},
                                          {"coupon_money", 5}, {"av_time", "2026-12-31"}, {"av", "1"}, {"gid", 0}},
                                         {{"cid", 502}, {"coupon_name", "本游戏专属券"}, {"pay_money", 100},
                                          {"coupon_money", 20}, {"av_time", "2026-12-31"}, {"av", "0"},
                                          {"gid", 100}}})}});
    advance(1);
    testsupport::screenshot("channel_pay_voucher_picker");
}

TEST_F(JVPayScreensGuiTest, PayResultNotice) {
    auto centre = open("6");
    choose(*centre, 6);
    centre->doPay();
    replyTo(ChannelPaths::kWxh5BillionH5pay, {{"code", 1}, {"data", "http://pay.test/wx/1"}});
    advance(1);
    auto page = std::dynamic_pointer_cast<JVWebPayVC>(centre->navigationController()->topViewController());
    ASSERT_TRUE(page);
    // Calling the callback directly plays the return from WeChat: the notice appears as paying and
    // the status poll starts, whose answer z = 1 then turns it to paid.
    page->webViewCallBack(*page);
    advance(1);
    testsupport::screenshot("channel_pay_result_paying");
    replyTo(ChannelPaths::kPayGetUserSuccess, {{"z", 1}});
    advance(1);
    testsupport::screenshot("channel_pay_result_paid");
}
