#include <gtest/gtest.h>
#include <httplib.h>

#include "devserver/host/HttpServerHost.h"

// A second server on a port that one already listens on does not start (a demo's
// second devserver would otherwise take half of the first one's requests); once the
// first has stopped, the port can be listened on again at once.
TEST(HttpServerHostIntegrationTest, APortServesOneServerAtATime) {
    HttpServerHost first;
    first.server().Get("/who", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("first", "text/plain");
    });
    ASSERT_TRUE(first.start(0));

    HttpServerHost second;
    second.server().Get("/who", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("second", "text/plain");
    });
    EXPECT_FALSE(second.start(first.port()));
    EXPECT_EQ(second.port(), -1);
    httplib::Client client("127.0.0.1", first.port());
    for (int i = 0; i < 8; ++i) {
        const httplib::Result answer = client.Get("/who");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, "first");
    }

    const int port = first.port();
    first.stop();
    HttpServerHost third;
    EXPECT_TRUE(third.start(port));
}
