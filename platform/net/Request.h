#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"
#include "platform/net/Headers.h"
#include "platform/net/Response.h"

namespace net {

// One HTTP request as the layers build it. A header with an empty name is left out
// when the request is sent (the layers' "nil value omitted" headers).
struct Request {
    static constexpr double kDefaultTimeout = 60;
    // The most bytes of a body a loader reads: a reply the request reads into a
    // value (decode) stops at kMaxReplyBytes, 64 times the largest reply the local
    // servers send (the total-charge menu, some 16 KB) and about what the channel
    // codec's 8 MiB inflated bound leaves of JSON; any other body (a picture) at
    // kMaxBodyBytes, far above the pixels a picture may have (ui::Image). A longer
    // body is cut there and not decoded: it reaches the caller as a reply that does
    // not decode.
    static constexpr size_t kMaxReplyBytes = size_t(1) << 20;
    static constexpr size_t kMaxBodyBytes = size_t(64) << 20;

    std::string url;
    std::string method = "GET";
    Headers headers;
    std::string body;
    // Seconds for the whole exchange; 0 or less means the default.
    double timeout = kDefaultTimeout;
    // Reads a reply's body into a value where the loader receives it, off the main
    // thread (CurlLoader: on its I/O thread, before it posts the completion), so
    // that a large reply costs the main queue nothing; the value arrives as
    // Response::decoded. It runs on another thread: it must use nothing but what
    // it holds (no settings, no shared instances).
    std::function<std::optional<base::Value>(std::string_view body)> decode;
    // Reads a reply that is no value (a picture) where the loader receives it, as
    // decode does and under the same rule (another thread; nothing but what it
    // holds); it may keep what it read there (a cache file), so that nothing of
    // the reply is left for the main queue. What it gives arrives as
    // Response::decodedObject. It is given a reply of any status whose body is
    // whole (within maxBodyBytes()), never a failure or a cut body.
    std::function<std::any(const Response& reply)> decodeObject;
    // A reply the caller keeps itself (a picture's cache file), looked up where the
    // loader receives replies and under decode's rule (another thread; nothing but
    // what it holds): when it gives one, that is the reply, read as a received one
    // is (decode, decodeObject), and nothing is sent.
    std::function<std::optional<Response>()> keptReply;

    // Sets the header, replacing one of the same name (names compare without case).
    void setHeader(std::string_view name, std::string value) { setHeaderValue(headers, name, std::move(value)); }
    std::optional<std::string> header(std::string_view name) const { return headerValue(headers, name); }

    // False when the method is not an HTTP token or a header would change the
    // request's framing (see headersAreSafe). Loaders refuse such a request with
    // UrlError::kUnsupportedUrl instead of sending it.
    bool isWellFormed() const { return isHttpToken(method) && headersAreSafe(headers); }
    // The timeout to apply: the request's own, or the default when it is not positive.
    double effectiveTimeout() const { return timeout > 0 ? timeout : kDefaultTimeout; }
    // The most bytes of the reply's body read (see kMaxReplyBytes).
    size_t maxBodyBytes() const { return decode ? kMaxReplyBytes : kMaxBodyBytes; }
};

}  // namespace net
