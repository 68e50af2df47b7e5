/*
 * Builds a failed Response from a code's description and an optional detail, leaving status,
 * headers and body at their empty defaults.
 */
#include "platform/net/Response.h"

#include "platform/net/UrlError.h"

namespace net {

Response Response::failure(int errorCode, std::string_view detail) {
    Response response;
    response.errorCode = errorCode;
    response.errorDescription = UrlError::description(errorCode);
    if (!detail.empty()) {
        response.errorDescription += " (";
        response.errorDescription += detail;
        response.errorDescription += ")";
    }
    return response;
}

}  // namespace net
