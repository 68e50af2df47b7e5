#pragma once

#include <functional>
#include <optional>
#include <string>

#include "channel/base/AlipayInfo.h"
#include "platform/base/Value.h"

// The bridge to the Alipay app: hands the order string the channel server signed to
// the payment app, and turns the result that comes back through the return address
// ("safepay") into one call of the current payment's block. One shared instance for
// the process; main queue.
class JVPayPlug {
public:
    struct Error {
        std::string domain;
        long code = 0;
        base::Value userInfo;  // {"ErrorInfo": the result's memo}
    };
    // Pay way, message, error (none on success).
    using Block = std::function<void(unsigned payWay, const std::string& message, const std::optional<Error>& error)>;

    static constexpr unsigned kAlipayApp = 0;

    static JVPayPlug& sharedInstance();

    // Stores the block; with pay way 0 starts the Alipay payment, with any other
    // nothing more happens.
    void doPay(Block block);
    // Asks the payment app to pay the order string of alipayInfo with the return
    // scheme "QelBixAliPayScheme<game id>"; the app answers through that address.
    void Alipay();
    // Stores the result and, when a payment is waiting, calls its block once
    // ("9000" paid, "6001" cancelled, anything else failed). The block is then
    // forgotten, so a second return address reaches nobody.
    void setAlipayResultDic(const base::Value& result);
    // The return scheme of this game's Alipay payments.
    static std::string returnScheme();

    unsigned payWay = kAlipayApp;
    std::optional<AlipayInfo> alipayInfo;
    base::Value alipayResultDic;
    Block block;

private:
    JVPayPlug() = default;
};
