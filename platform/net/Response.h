#pragma once

#include <any>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/net/Headers.h"

namespace net {

// The outcome of one request. errorCode 0: a reply arrived, with its HTTP status,
// headers and body (which may be empty), whatever the status; a body longer than
// the request's bound (Request::maxBodyBytes) holds its start only. Otherwise no
// reply arrived: errorCode is one of UrlError's codes, status is 0 and there are no
// headers and no body.
struct Response {
    int status = 0;
    Headers headers;
    std::string body;
    int errorCode = 0;
    std::string errorDescription;
    // What the request's decode read of the body: none without a decode, for a
    // body it could not read and for a body cut at the bound, which it is not given.
    std::optional<base::Value> decoded;
    // What the request's decodeObject read of the reply: empty without one, and
    // for a body cut at the bound, which it is not given.
    std::any decodedObject;

    bool ok() const { return errorCode == 0; }
    // The header's value (names compare without case; repeated fields joined by ", ").
    std::optional<std::string> header(std::string_view name) const { return headerValue(headers, name); }

    // A failure with the code's description, followed by detail in parentheses
    // when given.
    static Response failure(int errorCode, std::string_view detail = {});
};

}  // namespace net
