/*
 * Carries one Alipay payment at a time from the signed order to its result. The caller sets
 * alipayInfo and payWay on the shared instance and then calls doPay, which reads them at once.
 */
#include "channel/pay/JVPayPlug.h"

#include "channel/base/ShareVale.h"
#include "channel/pay/AlipayService.h"
#include "platform/base/Log.h"
#include "platform/base/Registry.h"

JVPayPlug& JVPayPlug::sharedInstance() {
    return base::Registry::instance<JVPayPlug>([] { return std::shared_ptr<JVPayPlug>(new JVPayPlug()); });
}

std::string JVPayPlug::returnScheme() {
    return "QelBixAliPayScheme" + ShareVale::sharedInstance().gameID().value_or("");
}

void JVPayPlug::doPay(Block newBlock) {
    // A new payment takes the place of any block still waiting.
    block = std::move(newBlock);
    if (payWay == kAlipayApp) Alipay();
}

void JVPayPlug::Alipay() {
    const std::string order = alipayInfo && alipayInfo->signStr ? *alipayInfo->signStr : "";
    // This callback only logs; the waiting block is run by setAlipayResultDic.
    AlipayService::defaultService().payOrder(order, returnScheme(), [](const base::Value& result) {
        base::logf("回调 = %@", base::describe(base::find(result, "resultStatus")));
    });
}

void JVPayPlug::setAlipayResultDic(const base::Value& result) {
    alipayResultDic = result;
    if (!block) return;
    const std::string status = base::describe(base::find(result, "resultStatus"));
    const base::Value* memo = base::find(result, "memo");
    const base::Value userInfo = {{"ErrorInfo", memo ? *memo : base::Value("")}};
    // The block is taken out and cleared before it runs, so that a payment started from inside it
    // keeps its own new block.
    Block current = std::move(block);
    block = nullptr;
    if (status == "9000") {
        current(payWay, "充值成功", std::nullopt);
    } else if (status == "6001") {
        current(payWay, "取消充值", Error{"支付失败,用户取消支付", base::intValue(status), userInfo});
    } else {
        current(payWay, "充值失败", Error{"支付失败", base::intValue(status), userInfo});
    }
}
