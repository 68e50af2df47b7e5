/*
 * Folds libcurl's many result codes into the few that layers handle, and gives codes an English
 * sentence. Both are stateless switches with a default, so an unlisted code still gets an answer:
 * kUnknown from the first, the unknown-error sentence from the second.
 */
#include "platform/net/UrlError.h"

#include <cerrno>

#include <curl/curl.h>

namespace net {

// CURLE_OK has no case here and would come out as kUnknown, so a caller tests for success first.
int UrlError::fromCurlCode(int curlCode, long osErrno) {
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OPERATION_TIMEDOUT:
        return kTimedOut;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return kUnsupportedUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return kCannotFindHost;
    case CURLE_COULDNT_CONNECT:
        // The OS error counts only for a failed connect: ENETUNREACH gives -1009, while
        // ECONNREFUSED, or the default osErrno of 0, gives -1004.
        if (osErrno == ENETUNREACH || osErrno == ENETDOWN) return kNotConnectedToInternet;
        return kCannotConnectToHost;
    // A body that ends early (CURLE_PARTIAL_FILE) counts as a lost connection, just as a failed
    // read does.
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return kNetworkConnectionLost;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return kSecureConnectionFailed;
    default:
        return kUnknown;
    }
}

std::string UrlError::description(int code) {
    switch (code) {
    // 0 stands for success; fromCurlCode() never returns it.
    case 0:
        return "No error.";
    case kTimedOut:
        return "The request timed out.";
    case kUnsupportedUrl:
        return "The URL or request is not supported.";
    case kCannotFindHost:
        return "No server with the given host name could be found.";
    case kCannotConnectToHost:
        return "Could not connect to the server.";
    case kNetworkConnectionLost:
        return "The network connection was lost.";
    case kNotConnectedToInternet:
        return "The network appears to be offline.";
    case kUserCancelledAuthentication:
        return "The user cancelled authentication.";
    case kSecureConnectionFailed:
        return "The secure connection to the server failed.";
    default:
        return "An unknown network error occurred.";
    }
}

}  // namespace net
