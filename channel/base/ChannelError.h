#pragma once

#include <string>

#include "platform/net/Response.h"

// The error a channel transport hands to its failure block: a code from the
// platform's URL-loading error table (or kJsonUnreadable) and an English
// description for the console. Callers turn it into their own messages.
struct ChannelError {
    // The reply's HTTP status is not a success (plain transport).
    static constexpr int kBadServerResponse = -1011;
    // A reply arrived without a single byte of body.
    static constexpr int kZeroByteResource = -1014;
    // The reply's content type is not one the transport accepts (plain transport).
    static constexpr int kCannotDecodeContentData = -1016;
    // The reply body is not a JSON object or array (plain transport).
    static constexpr int kJsonUnreadable = 3840;

    int code = 0;
    std::string description;

    // The failure of a request that got no reply.
    static ChannelError fromResponse(const net::Response& response) {
        return {response.errorCode, response.errorDescription};
    }
};
