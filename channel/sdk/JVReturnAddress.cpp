/*
 * Decides whether an address sent by another application is a payment result or a quick login, and
 * acts on it only then. handle() narrows in steps: the scheme with this game's id, the host, the
 * sending application and, for a quick login, the parts of the host. A payment result goes through
 * AlipayService to JVPayPlug; a quick login is written to ShareVale and announced by a
 * notification.
 */
#include "channel/sdk/JVReturnAddress.h"

#include "channel/base/ShareVale.h"
#include "channel/pay/AlipayService.h"
#include "channel/pay/JVPayPlug.h"
#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"

namespace {

constexpr char kPaymentHost[] = "safepay";
constexpr char kQuickLoginMark[] = "QEL_QUICK";
constexpr char kPaymentSourceSetting[] = "channelPaymentAppSource";
constexpr char kQuickLoginSourcesSetting[] = "channelQuickLoginSources";
constexpr size_t kQuickLoginParts = 3;

// The host of "scheme://host/...": up to the first "/", "?" or "#".
std::string hostOf(const std::string& url, size_t afterScheme) {
    const size_t end = url.find_first_of("/?#", afterScheme);
    return url.substr(afterScheme, end == std::string::npos ? std::string::npos : end - afterScheme);
}

bool isQuickLoginSource(const std::optional<std::string>& source) {
    if (!source) return false;
    const auto allowed = base::Settings::value(kQuickLoginSourcesSetting);
    // A missing setting, or one that is not a list, allows no application.
    if (!allowed || !allowed->is_array()) return false;
    for (const base::Value& entry : *allowed) {
        if (entry.is_string() && entry.get<std::string>() == *source) return true;
    }
    return false;
}

// A part of a quick login that can be stored as it is: not empty, and no control
// characters (a NUL, which the defaults refuse, would keep the old name beside the
// new password).
bool isStorablePart(const std::string& part) {
    if (part.empty()) return false;
    // Read as unsigned char: where char is signed, a UTF-8 byte such as 0xC3 would be negative,
    // fall below 0x20 and be refused as a control character.
    for (const unsigned char c : part) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

bool JVReturnAddress::handle(const std::string& url, const std::optional<std::string>& source) {
    const size_t separator = url.find("://");
    if (separator == std::string::npos) return false;
    const std::string scheme = "QelBixAliPayScheme" + ShareVale::sharedInstance().gameID().value_or("");
    // Compares everything before "://", so a scheme that is only a prefix of the expected one, or
    // longer than it, does not match.
    if (url.compare(0, separator, scheme) != 0) return false;
    const std::string host = hostOf(url, separator + 3);

    if (host == kPaymentHost) {
        const auto paymentApp = base::Settings::string(kPaymentSourceSetting);
        if (!source || !paymentApp || *source != *paymentApp) {
            base::log("refused a payment result that did not come from the payment app");
            return false;
        }
        AlipayService::defaultService().processOrderWithPaymentResult(
            url, [](const base::Value& result) { JVPayPlug::sharedInstance().setAlipayResultDic(result); });
        return true;
    }
    if (base::contains(host, kQuickLoginMark)) {
        const std::vector<std::string> parts = base::split(host, "&");
        // "QEL_QUICK&ann&pw1" splits into three parts, with "ann" as the user name and "pw1" as
        // the password. The minimum of three also keeps parts[1] and parts.back() from being the
        // same part.
        if (!isQuickLoginSource(source) || parts.size() < kQuickLoginParts) {
            base::log("refused a quick login from an application that may not send one");
            return false;
        }
        if (!isStorablePart(parts[1]) || !isStorablePart(parts.back())) {
            base::log("refused a quick login without a usable user name and password");
            return false;
        }
        ShareVale& state = ShareVale::sharedInstance();
        state.setUserName(parts[1]);
        state.setPassWord(parts.back());
        // Posted after both values are stored, so an observer that reads ShareVale finds the new
        // pair.
        base::NotificationCenter::defaultCenter().post(kQuickLoginNotification);
        return true;
    }
    return false;
}
