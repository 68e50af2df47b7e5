#pragma once

#include <functional>
#include <string>

#include "platform/base/Value.h"

// The stand-in for the Alipay service's payment SDK. paying hands the signed order
// to the payment app through an "alipay://" address; the app answers later by
// opening the application's return address "<scheme>://safepay/?<result>", which
// the open-address handler passes to processOrderWithPaymentResult. Results are
// dictionaries of texts: "resultStatus" ("9000" paid, "6001" cancelled, "4000"
// failed), "memo" and, for processed returns, "result". One instance for the
// process; used on the main queue.
class AlipayService {
public:
    using Callback = std::function<void(const base::Value&)>;

    static AlipayService& defaultService();

    // Opens "alipay://alipayclient/?" and the percent-encoded JSON
    // {"fromAppUrlScheme", "requestType": "SafePay", "dataString"}. The callback is
    // not called when the app took the order; the result comes back through the
    // return address. When the order is empty, fromScheme is not a URL scheme, or
    // the app is missing or does not open, nothing more is opened and the callback
    // runs once, on the main queue, with "resultStatus" "4000" and a reason in "memo".
    void payOrder(const std::string& orderString, const std::string& fromScheme, Callback callback);

    // Reads a return address whose host is exactly "safepay": its query is the
    // percent-encoded JSON result. Calls the callback at once with "resultStatus"
    // ("4000" when the result is unreadable or has none), "memo" and "result" ("" when
    // missing). Any other address is ignored and the callback is not called.
    void processOrderWithPaymentResult(const std::string& url, Callback callback);

private:
    AlipayService() = default;
};
