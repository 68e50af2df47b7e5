/*
 * Builds GET, form POST and encrypted POST requests, sends them through the shared loader and
 * sorts the outcome into success or failure. The text of dealWithParam becomes a GET's query or a
 * form POST's body; the encrypted POST sends its parameters as ciphertext and does not carry the
 * common headers. Both kinds of POST end in finishPost, while a GET moves its completion to the
 * main queue. Each completion dismisses the loading overlay, then asks whether the answer is still
 * wanted, and only then runs a callback.
 */
#include "sdkkit/HttpClientEngine.h"

#include "platform/base/Base64.h"
#include "platform/base/Bundle.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Percent.h"
#include "platform/base/Settings.h"
#include "platform/base/TripleDes.h"
#include "platform/net/Request.h"
#include "platform/net/UrlError.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/MessageOverlay.h"
#include "sdkkit/DataFormatRules.h"

namespace {

// Either provider may be an empty function. Calling an empty std::function throws, so each is
// tested before it is asked for its value.
void setCommonHeaders(net::Request& request, const std::function<std::optional<std::string>()>& platformId,
                      const std::function<std::optional<std::string>()>& devicesInfo) {
    auto set = [&request](const char* name, const std::optional<std::string>& value) {
        if (value) request.setHeader(name, *value);
    };
    set("gameId", DataFormatRules::VZJHGetGameID());
    set("platformId", platformId ? platformId() : std::nullopt);
    set("packageName", base::Bundle::main().infoString("CFBundleIdentifier"));
    set("osType", "2");
    set("deviceName", DataFormatRules::getCurrentDeviceModel());
    set("sdkVersion", HttpClientEngine::kSdkVersion);
    set("devicesInfo", devicesInfo ? devicesInfo() : std::nullopt);
}

void setBody(net::Request& request, std::string body, const char* contentType) {
    request.method = "POST";
    request.setHeader("Content-Type", contentType);
    // The length counts bytes, not characters, and must be read before the body is moved into the
    // request below.
    request.setHeader("Content-Length", base::format("%lu", static_cast<unsigned long>(body.size())));
    request.body = std::move(body);
    request.timeout = HttpClientEngine::kTimeout;
}

// Every reply is JSON, read where the loader receives it (off the main queue) and
// bounded as a reply is (net::Request::kMaxReplyBytes).
void readsJson(net::Request& request) {
    request.decode = [](std::string_view body) { return base::Json::parse(body); };
}

// The failure's code: the HTTP status when a reply came with the error, else the
// loader's own error code.
std::optional<std::string> errorText(const net::Response& response) {
    // With status 0 and errorCode kTimedOut the text is the timeout message; a status of 500 would
    // win over whatever errorCode holds.
    return HttpClientEngine::showErrorInfoWithStatusCode(response.status != 0 ? response.status : response.errorCode);
}

}  // namespace

std::string HttpClientEngine::dealWithParam(const base::Value& params) {
    if (!params.is_object()) return "";
    std::string text;
    for (const auto& [key, value] : params.items()) {
        // Key and value are encoded separately, before the separators go in: {"a":1,"b":"x&y"}
        // gives "a=1&b=x%26y" once the last "&" is gone.
        text += base::encodeFormValue(key) + "=" + base::encodeFormValue(base::describe(value)) + "&";
    }
    // An empty object leaves no trailing "&" to remove, and pop_back on an empty string is
    // undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

// A 404 has no case and so gets the default text. For 401 the failure callback still runs, but
// with no message, so callers must handle an absent text.
std::optional<std::string> HttpClientEngine::showErrorInfoWithStatusCode(int code) {
    switch (code) {
        case 401: return std::nullopt;
        case 500: return "服务器异常！";
        case net::UrlError::kTimedOut: return "网络请求超时，请稍后重试！";
        case net::UrlError::kUnsupportedUrl: return "不支持的URL！";
        case net::UrlError::kCannotFindHost: return "未能找到指定的服务器！";
        case net::UrlError::kCannotConnectToHost: return "服务器连接失败！";
        case net::UrlError::kNetworkConnectionLost: return "连接丢失，请稍后重试！";
        case net::UrlError::kNotConnectedToInternet: return "互联网连接似乎是离线！";
        case net::UrlError::kUserCancelledAuthentication: return "操作无法完成！";
        default: return "网络请求发生未知错误，请稍后再试！";
    }
}

std::optional<std::string> HttpClientEngine::doEncryptStr(std::string_view text) {
    const std::string key = base::Settings::stringOr("cipherKey", "");
    const std::string iv = base::Settings::stringOr("cipherIV", "");
    // A longer key is cut while the IV must fit exactly: a 30-byte key lends its first 24 bytes,
    // but a 9-byte IV gives no value.
    if (key.size() < base::TripleDes::kKeySize || iv.size() != base::TripleDes::kIvSize) return std::nullopt;
    std::optional<std::string> cipher =
        base::TripleDes::encrypt(text, std::string_view(key).substr(0, base::TripleDes::kKeySize), iv);
    if (!cipher) return std::nullopt;
    return base::Base64::encode(*cipher);
}

bool HttpClientEngine::showsLoading(const Profile& profile, std::string_view address, bool isGet) {
    // A hook with show but no shownFor applies to every request. Callers rely on true meaning that
    // show can be called.
    return profile.loading.show && (!profile.loading.shownFor || profile.loading.shownFor(address, isGet));
}

void HttpClientEngine::get(const Profile& profile, const std::string& url, const base::Value& params, Success success,
                           Failure failure, Address address) {
    // Null params add nothing to the address, while an empty object still adds a bare "?".
    const std::string query = params.is_null() ? "" : "?" + dealWithParam(params);
    const bool shown = showsLoading(profile, url + query, true);
    // Queued before the request is handed to the loader, so that the show stands ahead of the
    // dismiss that the completion queues.
    if (shown) base::Dispatch::main().async([show = profile.loading.show] { show(); });
    net::Request request;
    // The query is encoded already; only a plain address itself needs escaping.
    request.url = (address == Address::Encoded ? url : base::encodeUrlQuery(url)) + query;
    request.timeout = kTimeout;
    setCommonHeaders(request, profile.platformId, profile.devicesInfo);
    readsJson(request);
    net::UrlLoader::shared().dataTask(
        std::move(request), base::Dispatch::loader(),
        [dismiss = shown ? profile.loading.dismiss : std::function<void()>(), wanted = profile.answerWanted,
         success = std::move(success), failure = std::move(failure)](net::Response response) {
            base::Dispatch::main().async([dismiss, wanted, success, failure, response = std::move(response)] {
                if (dismiss) dismiss();
                if (wanted && !wanted()) return;
                if (response.ok()) {
                    if (success) success(response.decoded);
                } else if (failure) {
                    failure(errorText(response));
                }
            });
        });
}

void HttpClientEngine::post(const Profile& profile, const std::string& url, const base::Value& params, Success success,
                            Failure failure) {
    const bool shown = showsLoading(profile, url, false);
    // Unlike in get, show runs directly on the caller's thread, before the request starts.
    if (shown) profile.loading.show();
    net::Request request;
    request.url = url;
    setBody(request, dealWithParam(params), "application/x-www-form-urlencoded");
    setCommonHeaders(request, profile.platformId, profile.devicesInfo);
    readsJson(request);
    // The profile is captured by value, as the completion may run after the caller's reference is
    // gone. Its messageOverlay is still a plain pointer, so the overlay must outlive the request.
    net::UrlLoader::shared().dataTask(std::move(request), base::Dispatch::loader(),
                                      [profile, shown, success = std::move(success),
                                       failure = std::move(failure)](net::Response response) {
                                          finishPost(profile, shown, response, success, failure);
                                      });
}

void HttpClientEngine::cryptPost(const Profile& profile, const std::string& url, const base::Value& params,
                                 Success success, Failure failure) {
    const bool shown = showsLoading(profile, url, false);
    if (shown) profile.loading.show();
    const base::Value& object = params.is_null() ? base::Value::object() : params;
    const std::string json =
        profile.prettyEncryptedJson ? base::Json::writePretty(object) : base::Json::writeCompact(object);
    std::optional<std::string> body = doEncryptStr(json);
    if (!body) {
        // Without the cipher settings the server could not read the request; it
        // fails here like a request that could not be sent.
        base::log("cipherKey or cipherIV setting missing or malformed; encrypted request not sent");
        // Posting to the loader's queue lets this failure arrive where a real one would, after
        // this method has returned, and finishPost takes down the overlay shown above.
        base::Dispatch::loader().async([profile, shown, success, failure] {
            finishPost(profile, shown, net::Response::failure(net::UrlError::kUnknown), success, failure);
        });
        return;
    }
    net::Request request;
    request.url = url;
    setBody(request, std::move(*body), "application/json");
    readsJson(request);
    net::UrlLoader::shared().dataTask(std::move(request), base::Dispatch::loader(),
                                      [profile, shown, success = std::move(success),
                                       failure = std::move(failure)](net::Response response) {
                                          finishPost(profile, shown, response, success, failure);
                                      });
}

void HttpClientEngine::finishPost(const Profile& profile, bool shown, const net::Response& response,
                                  const Success& success, const Failure& failure) {
    // Dismissing comes before the answerWanted test; the other way round, a dropped answer would
    // leave the overlay on screen.
    if (shown && profile.loading.dismiss) profile.loading.dismiss();
    if (profile.answerWanted && !profile.answerWanted()) return;
    if (!response.ok()) {
        if (failure) failure(errorText(response));
        return;
    }
    // A lasting empty value gives envelope something to refer to when the body was not JSON,
    // without copying the reply.
    static const base::Value none;
    const base::Value& envelope = response.decoded ? *response.decoded : none;
    if (base::describeKey(envelope, "code") == "400" && profile.messageOverlay) {
        // The overlay queues its own work on the main queue.
        profile.messageOverlay->showError(base::describeKey(envelope, "msg"));
    }
    // A "400" reply gets here too, so success callbacks must look at the code themselves and be
    // ready for an absent value.
    if (success) success(response.decoded);
}
