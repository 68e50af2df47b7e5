/*
 * Sends form-encoded requests to the channel server and sorts each answer into success or failure.
 * PostWithURLString adds the channel base address and hands over to requestWithURLString, which
 * builds the POST body or GET query through formEncode. The answer comes back on the main queue
 * and passes through deliver, which checks the connection, status, content type and JSON in that
 * order. The login mark taken at sending decides whether deliver runs at all.
 */
#include "channel/base/HVJDizNetTool.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Percent.h"
#include "platform/base/Text.h"
#include "platform/net/UrlLoader.h"
#include "platform/base/Registry.h"

namespace {

constexpr int64_t kMethodPost = 0;
constexpr int64_t kMethodGet = 1;

// Parameters after ";" and letter case do not count: "Application/JSON; charset=utf-8" is compared
// as "application/json". A reply without the header passes when its body is empty, so a bare 204
// is still a success.
bool acceptableContentType(const net::Response& response) {
    const std::optional<std::string> header = response.header("Content-Type");
    if (!header) return response.body.empty();
    const std::string type = base::toLowerAscii(base::trim(base::split(*header, ";").front()));
    return type == "application/json" || type == "text/json" || type == "text/javascript" || type == "text/html";
}

// The reply as the JSON serializer reads it, or the error it reports.
void deliver(const net::Response& response, const HVJDizNetTool::Success& success,
             const HVJDizNetTool::Failure& failure, const char* logFormat) {
    // The first check that fails sets the error, and the later ones are skipped. With an empty
    // body both optionals stay empty, so success runs with no value; callers must therefore test
    // the reply before reading it.
    std::optional<ChannelError> error;
    std::optional<base::Value> json;
    if (!response.ok()) {
        error = ChannelError::fromResponse(response);
    } else if (response.status < 200 || response.status > 299) {
        error = ChannelError{ChannelError::kBadServerResponse,
                             "Request failed: HTTP status " + std::to_string(response.status)};
    } else if (!acceptableContentType(response)) {
        error = ChannelError{ChannelError::kCannotDecodeContentData,
                             "Request failed: unacceptable content type " +
                                 response.header("Content-Type").value_or("(none)")};
    } else if (!response.body.empty()) {
        json = base::Json::parse(response.body);
        if (!json) error = ChannelError{ChannelError::kJsonUnreadable, "The reply is not a JSON object or array"};
    }
    if (error) {
        base::logf(logFormat, error->description);
        if (failure) failure(*error);
    } else if (success) {
        success(json);
    }
}

}  // namespace

HVJDizNetTool& HVJDizNetTool::sharedTool() {
    return base::Registry::instance<HVJDizNetTool>([] { return std::make_shared<HVJDizNetTool>(); });
}

// Anything but an object gives an empty form. An object with "a" = "1" and "b" = "2" gives
// "a=1&b=2"; encoding each key and value before joining keeps an "&" or "=" inside them from
// splitting a pair.
std::string HVJDizNetTool::formEncode(const base::Value& parameters) {
    std::string form;
    if (!parameters.is_object()) return form;
    for (const auto& [key, value] : parameters.items()) {
        if (!form.empty()) form += '&';
        form += base::encodeFormValue(key) + '=' + base::encodeFormValue(base::describe(value));
    }
    return form;
}

void HVJDizNetTool::requestWithURLString(const std::string& url, const base::Value& parameters, int64_t method,
                                         Success success, Failure failure) {
    if (method != kMethodPost && method != kMethodGet) return;
    net::Request request;
    const std::string form = formEncode(parameters);
    if (method == kMethodPost) {
        request.url = url;
        request.method = "POST";
        request.setHeader("Content-Type", "application/x-www-form-urlencoded");
        request.body = form;
    } else {
        // The query joins one already in the address: "/p?x=1" with form "a=1" becomes
        // "/p?x=1&a=1", while "/p" becomes "/p?a=1". An empty form leaves the address untouched.
        request.url = form.empty() ? url : url + (base::contains(url, "?") ? "&" : "?") + form;
    }
    const char* logFormat = method == kMethodPost ? "error = %@" : "%@";
    // The login mark is taken while the callback is built, before the answer can arrive, so it
    // belongs to the login that sent the request. Taking it inside the callback would test
    // whichever login is current by then.
    net::UrlLoader::shared().dataTask(
        std::move(request), base::Dispatch::main(),
        [success = std::move(success), failure = std::move(failure), logFormat,
         login = ShareVale::sharedInstance().login().mark()](net::Response response) {
            // The login that sent it has ended: nothing of the answer may reach the
            // next player.
            if (!login.ended()) deliver(response, success, failure, logFormat);
        });
}

void HVJDizNetTool::PostWithURLString(std::string_view path, const base::Value& parameters, Success success,
                                      Failure failure) {
    // The wrapper is never empty, so deliver's own test of failure passes and the caller's block,
    // which may be empty, has to be tested inside it.
    requestWithURLString(ChannelPaths::url(path), parameters, kMethodPost, std::move(success),
                         [failure = std::move(failure)](const ChannelError& error) {
                             base::logf("error = %@", error.description);
                             if (failure) failure(error);
                         });
}
