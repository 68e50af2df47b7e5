/*
 * Checks which addresses may be opened at all and which of those count as web pages, judged by the
 * scheme at the front.
 */
#include "channel/base/JVExternalURL.h"

#include <gtest/gtest.h>

namespace {

TEST(JVExternalURLTest, WebPagesAndTheBoxAppAreAllowedWebPagesAloneOpenInTheSdk) {
    struct Case {
        const char* url;
        bool allowed;
        bool webPage;
    };
    // Upper case HTTPS passes, so case doesn't matter there. An address without a scheme, or an
    // empty one, is refused by both checks.
    const Case cases[] = {
        {"http://channel.test/a", true, true},
        {"HTTPS://channel.test/a", true, true},
        {"zeluBox://game/1", true, false},
        {"javascript:alert(1)", false, false},
        {"file:///etc/passwd", false, false},
        {"tel://10086", false, false},
        {"channel.test/a", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JVExternalURL::isAllowed(c.url), c.allowed) << c.url;
        EXPECT_EQ(JVExternalURL::isWebPage(c.url), c.webPage) << c.url;
    }
}

}  // namespace
