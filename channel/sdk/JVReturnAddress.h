#pragma once

#include <optional>
#include <string>

// The addresses through which other applications return to this one: the Alipay
// app's payment result (host "safepay") and the box app's quick login (a host with
// "QEL_QUICK"), both under the scheme "QelBixAliPayScheme<game id>". Each is
// believed only from the application that may send it: the payment result from the
// payment app (setting channelPaymentAppSource), the quick login from the
// applications of the allow-list (setting channelQuickLoginSources, the box app by
// default) and only with three or more parts, whose user name (the second) and
// password (the last) are neither empty nor hold control characters, so that the
// stored login is replaced whole or not at all. Anything else changes nothing.
// Main queue.
class JVReturnAddress {
public:
    static constexpr char kQuickLoginNotification[] = "SendQuickLogin";

    // Whether the address was taken. source is the sending application's
    // identifier, none when the event does not say.
    static bool handle(const std::string& url, const std::optional<std::string>& source);
};
