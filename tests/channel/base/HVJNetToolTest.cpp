/*
 * Tests the older transport, whose two directions differ: parameters go out in the scrambled
 * coding, while replies are plain JSON that is only gzipped. The success and failure blocks are
 * kept on the shared instance and not with each request, so a later POST replaces those of an
 * earlier one still under way, and destroying the instance silences them.
 */
#include <gtest/gtest.h>

#include "channel/base/DecodeGzipBase64.h"
#include "channel/base/HVJNetTool.h"
#include "platform/base/Gzip.h"
#include "platform/base/Json.h"
#include "platform/net/UrlError.h"
#include "tests/channel/support/ChannelTest.h"
#include "tests/channel/support/Outcomes.h"

using base::Value;
using Outcome = testsupport::TransportOutcome;

class HVJNetToolTest : public testsupport::ChannelTest {
protected:
    static net::Response gzipReply(const std::string& text, int status = 200) {
        return reply(base::gzipCompress(text), status);
    }
    static net::Response reply(std::string body, int status = 200) {
        net::Response response;
        response.status = status;
        response.body = std::move(body);
        return response;
    }
};

TEST_F(HVJNetToolTest, PostsTheParametersCodedAsTheScrambledTransportCodesThem) {
    Outcome outcome;
    HVJNetTool::sharedInstance()->POST("http://channel.test/old/path", {{"z", "demo01"}}, testsupport::succeed(outcome),
                                       testsupport::fail(outcome));
    ASSERT_EQ(loader().requests().size(), 1u);
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(request.url, "http://channel.test/old/path");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "text/html");
    EXPECT_EQ(request.timeout, 10);
    // Decoding the body again, instead of comparing bytes, keeps the test independent of how the
    // compressor packs it.
    EXPECT_EQ(decodedParams(request), Value({{"z", "demo01"}}));
}

TEST_F(HVJNetToolTest, RepliesAreGzippedJsonOnlyAndFailuresReachTheFailureBlock) {
    struct Case {
        const char* name;
        std::optional<net::Response> reply;  // none: no connection
        int successes;
        std::optional<Value> decoded;
    };
    // Any response counts as a success here, whatever its status. If the body cannot be unzipped
    // or parsed, the success block still runs, but without a reply, so callers have to check for
    // that.
    const Case cases[] = {
        {"gzipped JSON", gzipReply(R"({"a":1,"b":"ok"})"), 1, Value({{"a", 1}, {"b", "ok"}})},
        {"gzipped JSON with an error status", gzipReply(R"([1,2])", 500), 1, Value::array({1, 2})},
        {"gzipped text that is no JSON", gzipReply("not json"), 1, std::nullopt},
        {"a body that is not gzip", reply("{\"a\":1}"), 1, std::nullopt},
        {"no connection", std::nullopt, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        HVJNetTool::sharedInstance()->POST("http://channel.test/old", {{"z", "1"}}, testsupport::succeed(outcome),
                                           testsupport::fail(outcome));
        if (c.reply) loader().respond(*c.reply);
        else loader().fail(net::UrlError::kNotConnectedToInternet);
        // The blocks write into this round's outcome, so they have to run before it goes out of
        // scope.
        drain();
        EXPECT_EQ(outcome.successes, c.successes) << c.name;
        EXPECT_EQ(outcome.reply, c.decoded) << c.name;
        EXPECT_EQ(outcome.error.has_value(), !c.reply) << c.name;
        if (outcome.error) {
            EXPECT_EQ(outcome.error->code, net::UrlError::kNotConnectedToInternet);
        }
    }
}

TEST_F(HVJNetToolTest, ASecondRequestTakesOverTheBlocksAndADestroyedToolCallsNone) {
    Outcome first, second;
    HVJNetTool::sharedInstance()->POST("http://channel.test/one", {{"z", "1"}}, testsupport::succeed(first),
                                       testsupport::fail(first));
    HVJNetTool::sharedInstance()->POST("http://channel.test/two", {{"z", "2"}}, testsupport::succeed(second),
                                       testsupport::fail(second));
    // Both replies land in the second Outcome, the one meant for the first request included, which
    // is why it counts two successes.
    loader().respond(0, gzipReply(R"({"n":1})"));
    loader().respond(1, gzipReply(R"({"n":2})"));
    drain();
    EXPECT_EQ(first.successes, 0);
    EXPECT_EQ(second.successes, 2) << "the blocks live on the shared instance";

    Outcome third;
    // Holding the old instance keeps its address in use, so the comparison with the new one below
    // cannot match by chance.
    auto before = HVJNetTool::sharedInstance();
    before->POST("http://channel.test/three", {{"z", "3"}}, testsupport::succeed(third), testsupport::fail(third));
    HVJNetTool::distroyInstance();
    EXPECT_NE(HVJNetTool::sharedInstance(), before);
    // Gives up the test's own hold on the old tool before the reply arrives; the late reply then
    // has to reach neither block.
    before.reset();
    loader().respond(gzipReply(R"({"n":3})"));
    drain();
    EXPECT_EQ(third.successes, 0);
    EXPECT_FALSE(third.error);
}
