#pragma once

#include <string>

namespace net {

// The platform's URL-loading error codes, as a request's failure carries them, and
// the mapping from libcurl's results. Layers turn these codes into their own texts.
class UrlError {
public:
    static constexpr int kUnknown = -1;
    static constexpr int kTimedOut = -1001;
    static constexpr int kUnsupportedUrl = -1002;
    static constexpr int kCannotFindHost = -1003;
    static constexpr int kCannotConnectToHost = -1004;
    static constexpr int kNetworkConnectionLost = -1005;
    static constexpr int kNotConnectedToInternet = -1009;
    // Not produced by the loaders here (they do no authentication); layers name it.
    static constexpr int kUserCancelledAuthentication = -1012;
    static constexpr int kSecureConnectionFailed = -1200;

    // The code for a libcurl result (a CURLcode) that is not CURLE_OK. osErrno is
    // the transfer's CURLINFO_OS_ERRNO: an unreachable or downed network turns a
    // failed connect into kNotConnectedToInternet.
    static int fromCurlCode(int curlCode, long osErrno = 0);
    // An English sentence for logs.
    static std::string description(int code);
};

}  // namespace net
