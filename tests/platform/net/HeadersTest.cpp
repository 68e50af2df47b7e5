#include <gtest/gtest.h>

#include <string>

#include "platform/net/Headers.h"
#include "platform/net/Request.h"
#include "platform/net/Response.h"

TEST(HeadersTest, NamesCompareWithoutCaseAndRepeatsJoin) {
    net::Response response;
    response.headers = {{"Content-Type", "text/html"}, {"Set-Cookie", "a=1"}, {"set-cookie", "b=2"}};
    EXPECT_EQ(response.header("content-type"), "text/html");
    EXPECT_EQ(response.header("SET-COOKIE"), "a=1, b=2");
    EXPECT_EQ(response.header("Content-Length"), std::nullopt);
}

TEST(HeadersTest, SetHeaderReplacesEveryFieldOfTheName) {
    net::Request request;
    request.setHeader("gameId", "1");
    request.setHeader("osType", "2");
    request.headers.emplace_back("GAMEID", "stale");
    request.setHeader("GameId", "3");
    const net::Headers expected = {{"gameId", "3"}, {"osType", "2"}};
    EXPECT_EQ(request.headers, expected);
}

// A value from outside must not be able to add header lines or end the head.
TEST(HeadersTest, OnlyFieldsThatKeepTheFramingAreSafe) {
    struct Case {
        net::Headers headers;
        bool safe;
    };
    const Case cases[] = {
        {{}, true},
        {{{"devicesInfo", "ABC-123"}, {"empty", ""}}, true},
        {{{"", "left out: any\r\nthing"}}, true},  // never sent
        {{{"x", "a\r\nX-Injected: 1"}}, false},
        {{{"x", "a\nb"}}, false},
        {{{"x", "a\rb"}}, false},
        {{{"x", std::string("a\0b", 3)}}, false},
        {{{"Bad Name", "1"}}, false},
        {{{"Bad:Name", "1"}}, false},
        {{{"Bad\r\nName", "1"}}, false},
        {{{"n\xc3\xa4me", "1"}}, false},
        {{{"x", "caf\xc3\xa9 \t ok"}}, true},  // UTF-8 and blanks are fine in values
    };
    for (const auto& c : cases) EXPECT_EQ(net::headersAreSafe(c.headers), c.safe) << ::testing::PrintToString(c.headers);
}

TEST(HeadersTest, MethodsMustBeTokens) {
    net::Request request;
    for (const char* method : {"GET", "POST", "PUT", "PATCH"}) {
        request.method = method;
        EXPECT_TRUE(request.isWellFormed()) << method;
    }
    for (const char* method : {"", "GET /x HTTP/1.1\r\n", "PO ST", "GET\n"}) {
        request.method = method;
        EXPECT_FALSE(request.isWellFormed()) << method;
    }
}
