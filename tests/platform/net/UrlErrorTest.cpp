#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include <curl/curl.h>

#include "platform/net/CurlLibrary.h"
#include "platform/net/UrlError.h"

using net::UrlError;

// Failures a loopback server cannot produce; the integration test covers the rest
// against a real server.
TEST(UrlErrorTest, MapsLibcurlResults) {
    struct Case {
        CURLcode result;
        long osErrno;
        int expected;
    };
    const Case cases[] = {
        {CURLE_OPERATION_TIMEDOUT, 0, UrlError::kTimedOut},
        {CURLE_URL_MALFORMAT, 0, UrlError::kUnsupportedUrl},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, UrlError::kUnsupportedUrl},
        {CURLE_COULDNT_RESOLVE_HOST, 0, UrlError::kCannotFindHost},
        {CURLE_COULDNT_CONNECT, ECONNREFUSED, UrlError::kCannotConnectToHost},
        {CURLE_COULDNT_CONNECT, ENETUNREACH, UrlError::kNotConnectedToInternet},
        {CURLE_COULDNT_CONNECT, ENETDOWN, UrlError::kNotConnectedToInternet},
        {CURLE_GOT_NOTHING, 0, UrlError::kNetworkConnectionLost},
        {CURLE_RECV_ERROR, ECONNRESET, UrlError::kNetworkConnectionLost},
        {CURLE_SEND_ERROR, EPIPE, UrlError::kNetworkConnectionLost},
        {CURLE_PARTIAL_FILE, 0, UrlError::kNetworkConnectionLost},
        {CURLE_PEER_FAILED_VERIFICATION, 0, UrlError::kSecureConnectionFailed},
        {CURLE_SSL_CONNECT_ERROR, 0, UrlError::kSecureConnectionFailed},
        {CURLE_SSL_CACERT_BADFILE, 0, UrlError::kSecureConnectionFailed},
        {CURLE_TOO_MANY_REDIRECTS, 0, UrlError::kUnknown},
        {CURLE_BAD_CONTENT_ENCODING, 0, UrlError::kUnknown},
        {CURLE_OUT_OF_MEMORY, 0, UrlError::kUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlError::fromCurlCode(c.result, c.osErrno), c.expected)
            << net::CurlLibrary::get().easy_strerror(c.result);
}

TEST(UrlErrorTest, EveryCodeHasItsOwnDescription) {
    const int codes[] = {UrlError::kUnknown,
                         UrlError::kTimedOut,
                         UrlError::kUnsupportedUrl,
                         UrlError::kCannotFindHost,
                         UrlError::kCannotConnectToHost,
                         UrlError::kNetworkConnectionLost,
                         UrlError::kNotConnectedToInternet,
                         UrlError::kUserCancelledAuthentication,
                         UrlError::kSecureConnectionFailed};
    std::set<std::string> seen;
    for (int code : codes) EXPECT_TRUE(seen.insert(UrlError::description(code)).second) << code;
    EXPECT_EQ(UrlError::description(-4242), UrlError::description(UrlError::kUnknown));
}
