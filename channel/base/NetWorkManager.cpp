/*
 * Sends one request and sorts its outcome between two blocks. The parameters are coded into the
 * body and the request is tied to a login; the answer is then dropped, reported as a failure or
 * decoded for success, tested in that order. Either block may be empty, as each is checked before
 * it is called.
 */
#include "channel/base/NetWorkManager.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/DecodeGzipBase64.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Dispatch.h"
#include "platform/net/UrlLoader.h"
#include "platform/base/Registry.h"

NetWorkManager& NetWorkManager::sharedInstance() {
    return base::Registry::instance<NetWorkManager>([] { return std::make_shared<NetWorkManager>(); });
}

void NetWorkManager::PostCouponURL(std::string_view path, const base::Value& parameters, Success success,
                                   Failure failure, std::optional<LoginLife::Mark> login) {
    POST(ChannelPaths::url(path), parameters, std::move(success), std::move(failure), login);
}

void NetWorkManager::POST(const std::string& url, const base::Value& parameters, Success success, Failure failure,
                          std::optional<LoginLife::Mark> login) {
    net::Request request;
    request.url = url;
    request.method = "POST";
    request.timeout = kTimeout;
    request.setHeader("Content-Type", "text/html");
    if (std::optional<std::string> body = DecodeGzipBase64::codingJSON(parameters)) request.body = std::move(*body);

    // The mark is taken here, at sending, and not when the answer arrives: by then another login
    // may be the current one, and the answer would pass as its own.
    net::UrlLoader::shared().dataTask(
        std::move(request), base::Dispatch::main(),
        [success = std::move(success), failure = std::move(failure),
         login = login.value_or(ShareVale::sharedInstance().login().mark())](net::Response response) {
            // The login that sent it has ended: its screens have closed, and nothing
            // of the answer may reach the next player.
            if (login.ended()) return;
            if (!response.ok()) {
                if (failure) failure(ChannelError::fromResponse(response));
            } else if (response.body.empty()) {
                // An empty body is turned away before decoding, so a success call without a value
                // means a body that did not decode.
                if (failure) failure({ChannelError::kZeroByteResource, "The reply has no body"});
            } else if (success) {
                success(DecodeGzipBase64::decodingJSON(response.body));
            }
        });
}
