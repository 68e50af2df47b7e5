#include "channel/base/NetWorkManager.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/DecodeGzipBase64.h"
#include "platform/base/Dispatch.h"
#include "platform/net/UrlLoader.h"
#include "platform/base/Registry.h"

NetWorkManager& NetWorkManager::sharedInstance() {
    return base::Registry::instance<NetWorkManager>([] { return std::make_shared<NetWorkManager>(); });
}

void NetWorkManager::PostCouponURL(std::string_view path, const base::Value& parameters, Success success,
                                   Failure failure) {
    POST(ChannelPaths::url(path), parameters, std::move(success), std::move(failure));
}

void NetWorkManager::POST(const std::string& url, const base::Value& parameters, Success success, Failure failure) {
    net::Request request;
    request.url = url;
    request.method = "POST";
    request.timeout = kTimeout;
    request.setHeader("Content-Type", "text/html");
    if (std::optional<std::string> body = DecodeGzipBase64::codingJSON(parameters)) request.body = std::move(*body);
    // The reply is decoded where the loader receives it, off the main queue.
    request.decode = [table = DecodeGzipBase64::getArray()](std::string_view body) -> std::optional<base::Value> {
        if (!table) return std::nullopt;
        return DecodeGzipBase64::decodingJSON(body, *table);
    };

    net::UrlLoader::shared().dataTask(
        std::move(request), base::Dispatch::main(),
        [success = std::move(success), failure = std::move(failure)](net::Response response) {
            if (!response.ok()) {
                if (failure) failure(ChannelError::fromResponse(response));
            } else if (response.body.empty()) {
                if (failure) failure({ChannelError::kZeroByteResource, "The reply has no body"});
            } else if (success) {
                success(response.decoded);
            }
        });
}
