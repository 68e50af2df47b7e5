#include "channel/pay/AlipayService.h"

#include <optional>

#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Percent.h"
#include "platform/net/Url.h"
#include "platform/ui/Application.h"

namespace {

constexpr char kAppProbe[] = "alipay://";
constexpr char kHandOffAddress[] = "alipay://alipayclient/?";
constexpr char kReturnHost[] = "safepay";
constexpr char kFailedStatus[] = "4000";

// A URL scheme (a letter, then letters, digits, '+', '-', '.') is exactly what
// makes the return address read back with that same scheme.
bool isUrlScheme(const std::string& scheme) {
    const auto address = net::Url::parse(scheme + "://" + kReturnHost + "/");
    return address && address->scheme() == scheme;
}

// Hands the order to the payment app. Returns why it could not, or nullptr when
// the app took it.
const char* handOff(const std::string& orderString, const std::string& fromScheme) {
    auto& application = ui::Application::shared();
    if (orderString.empty()) return "The order string is empty.";
    if (!isUrlScheme(fromScheme)) return "The return scheme is not a valid URL scheme.";
    if (!application.canOpenURL(kAppProbe)) return "The payment app is not installed.";
    const base::Value request = {
        {"fromAppUrlScheme", fromScheme}, {"requestType", "SafePay"}, {"dataString", orderString}};
    // The whole JSON is one query value: only unreserved characters stay, so the
    // app reads back exactly this text.
    if (!application.openURL(kHandOffAddress + base::encodeFormValue(base::Json::writeCompact(request))))
        return "The payment app could not be opened.";
    return nullptr;
}

// A field of the payment app's result as text: a text stays itself, a number
// takes its "%@" form; anything else counts as missing.
std::optional<std::string> resultText(const base::Value& result, const char* key) {
    const base::Value* value = base::find(result, key);
    if (!value || !(value->is_string() || value->is_number())) return std::nullopt;
    return base::describe(*value);
}

}  // namespace

AlipayService& AlipayService::defaultService() {
    static AlipayService service;
    return service;
}

void AlipayService::payOrder(const std::string& orderString, const std::string& fromScheme, Callback callback) {
    const char* refusal = handOff(orderString, fromScheme);
    if (!refusal || !callback) return;
    base::Value result = {{"resultStatus", kFailedStatus}, {"memo", refusal}};
    base::Dispatch::main().async(
        [callback = std::move(callback), result = std::move(result)] { callback(result); });
}

void AlipayService::processOrderWithPaymentResult(const std::string& url, Callback callback) {
    const auto address = net::Url::parse(url);
    if (!address || address->host() != kReturnHost || !callback) return;

    base::Value processed = {{"resultStatus", kFailedStatus}, {"memo", ""}, {"result", ""}};
    const auto query = base::percentDecode(address->query());
    const auto result = query ? base::Json::parse(*query) : std::nullopt;
    // A result without a status is as unreadable as no result.
    if (const auto status = result ? resultText(*result, "resultStatus") : std::nullopt) {
        processed["resultStatus"] = *status;
        processed["memo"] = resultText(*result, "memo").value_or("");
        processed["result"] = resultText(*result, "result").value_or("");
    }
    callback(processed);
}
