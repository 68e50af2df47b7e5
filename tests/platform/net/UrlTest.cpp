#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/net/Url.h"

using net::Url;

TEST(UrlTest, ReadsTheParts) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        std::optional<int> port;
        const char* path;
        const char* query;
        const char* fragment;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/login/index?a=1&b=2#top", "http", "127.0.0.1", 8080, "/login/index", "a=1&b=2", "top"},
        {"https://example.com", "https", "example.com", std::nullopt, "", "", ""},
        {"HTTPS://Example.com/a%20b", "HTTPS", "Example.com", std::nullopt, "/a%20b", "", ""},
        {"alipays://platformapi/startapp?appId=20000067", "alipays", "platformapi", std::nullopt, "/startapp",
         "appId=20000067", ""},
        {"tel:10086", "tel", "", std::nullopt, "10086", "", ""},
        {"http://user:secret@host:80/", "http", "host", 80, "/", "", ""},
        {"http://[::1]:9000/x", "http", "::1", 9000, "/x", "", ""},
        {"http://a.com:/p", "http", "a.com", std::nullopt, "/p", "", ""},
        {"https://h/?q=%E4%B8%AD&x=a:b/c?d", "https", "h", std::nullopt, "/", "q=%E4%B8%AD&x=a:b/c?d", ""},
        {"https://h/#/route?x=1", "https", "h", std::nullopt, "/", "", "/route?x=1"},
        {"http://h:65535", "http", "h", 65535, "", "", ""},
    };
    for (const auto& c : cases) {
        const auto url = Url::parse(c.text);
        ASSERT_TRUE(url.has_value()) << c.text;
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
        EXPECT_EQ(url->port(), c.port) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
        EXPECT_EQ(url->query(), c.query) << c.text;
        EXPECT_EQ(url->fragment(), c.fragment) << c.text;
    }
}

TEST(UrlTest, RefusesWhatIsNotAUrl) {
    const std::string bad[] = {
        "",
        "example.com/path",            // no scheme
        "://example.com",              // empty scheme
        "1http://example.com",         // scheme starts with a digit
        "ht tp://example.com",         // space in the scheme
        "http://example.com/a b",      // space
        "http://example.com/a\tb",     // control character
        std::string("http://example.com/a\0b", 22),
        "http://example.com/\x7f",
        "http://\xe4\xb8\xad.com/",    // bytes outside ASCII
        "http://example.com/caf\xc3\xa9",
        "http://example.com/%zz",      // bad escape
        "http://example.com/%4",       // short escape at the end
        "http://example.com/a#b#c",    // second "#"
        "http://example.com/?a[]=1",   // brackets outside a host
        "http://[::1/",                // unclosed IPv6 host
        "http://[::1]x/",
        "http://[example]/",           // not an address
        "http://example.com:99999/",   // port out of range
        "http://example.com:8o/",      // port not a number
        "http://example.com:123456/",
        "http://a@b@c/",               // "@" twice
        "http://example.com/<script>",
        "http://example.com/{x}",
        "http://example.com/|",
        "http://example.com\\evil.com/",
        "http://example.com/\"q\"",
        "http://example.com/^",
        "http://example.com/`",
    };
    for (const auto& text : bad) EXPECT_FALSE(Url::parse(text).has_value()) << text;
}

TEST(UrlTest, OriginIsSchemeHostAndAnOtherThanDefaultPort) {
    struct Case {
        const char* text;
        std::optional<std::string> origin;
    };
    const Case cases[] = {
        {"https://game.test/h5/index.html?a=1#x", "https://game.test"},
        {"HTTPS://Game.Test:443/", "https://game.test"},
        {"http://game.test:80", "http://game.test"},
        {"http://127.0.0.1:8080/login", "http://127.0.0.1:8080"},
        {"https://cdn.game.test:8443", "https://cdn.game.test:8443"},
        {"http://game.test:443/", "http://game.test:443"},
        {"http://[::1]:9000/x", "http://[::1]:9000"},
        {"about:blank", std::nullopt},
        {"data:text/html,hi", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Url> url = Url::parse(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->origin(), c.origin) << c.text;
    }
}
