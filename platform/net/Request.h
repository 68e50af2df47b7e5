#pragma once

#include <string>

#include "platform/net/Headers.h"

namespace net {

// One HTTP request as the layers build it. A header with an empty name is left out
// when the request is sent (the layers' "nil value omitted" headers).
struct Request {
    static constexpr double kDefaultTimeout = 60;

    std::string url;
    std::string method = "GET";
    Headers headers;
    std::string body;
    // Seconds for the whole exchange; 0 or less means the default.
    double timeout = kDefaultTimeout;

    // Sets the header, replacing one of the same name (names compare without case).
    void setHeader(std::string_view name, std::string value) { setHeaderValue(headers, name, std::move(value)); }
    std::optional<std::string> header(std::string_view name) const { return headerValue(headers, name); }

    // False when the method is not an HTTP token or a header would change the
    // request's framing (see headersAreSafe). Loaders refuse such a request with
    // UrlError::kUnsupportedUrl instead of sending it.
    bool isWellFormed() const { return isHttpToken(method) && headersAreSafe(headers); }
    // The timeout to apply: the request's own, or the default when it is not positive.
    double effectiveTimeout() const { return timeout > 0 ? timeout : kDefaultTimeout; }
};

}  // namespace net
