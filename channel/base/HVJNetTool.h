#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/base/ChannelError.h"
#include "platform/base/Value.h"
#include "platform/net/Response.h"

// The channel SDK's older transport, which no screen calls: it sends the
// parameters coded as the scrambled transport codes them (DecodeGzipBase64,
// Content-Type "text/html", 10 s timeout; a POST is never answered from the
// response cache), and reads a reply body that is only gzip-compressed JSON. Any
// reply reaches successBlock with its decoded body (no value when it does not
// decode); a request that got no reply reaches failureBlock. The two blocks live on
// the shared instance, so a second request replaces the blocks of a first one still
// running; once the instance is destroyed, no block of its requests runs. Both
// blocks run on the main queue. Main queue only.
class HVJNetTool : public std::enable_shared_from_this<HVJNetTool> {
public:
    using Success = std::function<void(const std::optional<base::Value>& reply)>;
    using Failure = std::function<void(const ChannelError& error)>;

    static constexpr double kTimeout = 10;

    // Made on first use.
    static std::shared_ptr<HVJNetTool> sharedInstance();
    // Drops the shared instance; the next use makes a new one.
    static void distroyInstance();

    // POST to the full address url.
    void POST(const std::string& url, const base::Value& parameters, Success success, Failure failure);

    Success successBlock;
    Failure failureBlock;

private:
    // The steps of a reply, in the order they come: its head, its whole body; or the
    // failure of a request that got none.
    void connection(const net::Response& response);
    void connection(const std::string& data);
    void connection(const ChannelError& error);
};
