/*
 * Checks that a list of addresses is reduced to origins and that an address is then matched by its
 * origin as a whole, not by a prefix or a parent domain.
 */
#include "platform/web/AllowedOrigins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(AllowedOriginsTest, AnAddressIsAllowedOnlyByItsSchemeHostAndPort) {
    const web::AllowedOrigins allowed({"https://game.test/index.html?x=1", "HTTP://127.0.0.1:8080/", "not an address",
                                       "about:blank"});
    // Paths and queries are dropped, the scheme is lowercased, and entries without a host leave no
    // origin.
    EXPECT_EQ(allowed.origins(), (std::vector<std::string>{"https://game.test", "http://127.0.0.1:8080"}));
    struct Case {
        const char* address;
        bool allowed;
    };
    // Port 443 is the default for https and equals no port at all, while http without a port means
    // 80 and so does not match 8080.
    const Case cases[] = {
        {"https://game.test", true},
        {"https://game.test/other.html#top", true},
        {"HTTPS://GAME.test:443/", true},
        {"http://127.0.0.1:8080", true},
        {"http://game.test", false},
        {"https://game.test:8443", false},
        {"https://ads.game.test", false},
        {"https://game.test.evil.test", false},
        {"http://127.0.0.1:8081", false},
        {"http://127.0.0.1", false},
        {"", false},
        {"about:blank", false},
        {"data:text/html,<p>", false},
        {"null", false},
    };
    for (const Case& c : cases) EXPECT_EQ(allowed.allows(c.address), c.allowed) << c.address;
}

TEST(AllowedOriginsTest, AnEmptyListAllowsNothing) {
    for (const web::AllowedOrigins& none : {web::AllowedOrigins(), web::AllowedOrigins({"", "about:blank"})}) {
        EXPECT_TRUE(none.empty());
        EXPECT_FALSE(none.allows("https://game.test"));
        EXPECT_FALSE(none.allows(""));
    }
}
