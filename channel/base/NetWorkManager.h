#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "channel/base/ChannelError.h"
#include "platform/base/Value.h"
#include "sdkkit/LoginLife.h"

// The scrambled transport of the channel server: POSTs the parameters as a body
// coded by DecodeGzipBase64 (Content-Type "text/html", 10 s timeout) and decodes the
// reply the same way. Every reply body reaches success, whatever its HTTP status;
// one that does not decode arrives as no value, which callers treat as a refusal.
// failure runs only when no reply (or one without a body) arrived. Both blocks run
// on the main queue. A request belongs to the channel login it was sent under
// (ShareVale::login), unless it is given a mark of its own: an answer that comes
// after that login ended reaches neither block. One shared instance for the
// process; nothing is retried.
class NetWorkManager {
public:
    using Success = std::function<void(const std::optional<base::Value>& reply)>;
    using Failure = std::function<void(const ChannelError& error)>;

    static constexpr double kTimeout = 10;

    static NetWorkManager& sharedInstance();

    // POST to the channel base address followed by path. login: the login the
    // request belongs to (a default mark: none, for a request that outlives logins);
    // no value: the current one.
    void PostCouponURL(std::string_view path, const base::Value& parameters, Success success, Failure failure,
                       std::optional<LoginLife::Mark> login = std::nullopt);
    // POST to the full address url. Parameters that cannot be coded (no key table,
    // not a dictionary) are logged and the request goes out without a body.
    void POST(const std::string& url, const base::Value& parameters, Success success, Failure failure,
              std::optional<LoginLife::Mark> login = std::nullopt);
};
