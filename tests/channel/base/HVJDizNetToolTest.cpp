/*
 * Drives the shared form-posting tool against the fixture's loader, which records each request and
 * lets the test answer or fail it. The blocks from succeed and fail write into an Outcome. The
 * order matters: send, answer through the loader, then drain, and only then look at the Outcome.
 * Covered are the encoding of parameters, the judging of replies, and the silence after the login
 * of a request has ended.
 */
#include <gtest/gtest.h>

#include <optional>

#include "channel/base/HVJDizNetTool.h"
#include "channel/base/ShareVale.h"
#include "platform/net/UrlError.h"
#include "tests/channel/support/ChannelTest.h"
#include "tests/channel/support/Outcomes.h"

using base::Value;
using testsupport::fail;
using testsupport::succeed;
using Outcome = testsupport::TransportOutcome;

class HVJDizNetToolTest : public testsupport::ChannelTest {};

TEST_F(HVJDizNetToolTest, PostSendsAPercentEncodedForm) {
    Outcome outcome;
    // The values contain the separators of a form, '&' and '=', which have to be escaped or the
    // server would split them into further fields. A space becomes %20, not '+', other characters
    // are escaped byte by byte in UTF-8, and the fields keep the order written here.
    const Value params = {{"sj", "138 0000&0001"}, {"username", "用户=1"}, {"type", 8}};
    HVJDizNetTool::sharedTool().PostWithURLString("Sdkhome/yzm", params, succeed(outcome), fail(outcome));
    const net::Request& request = loader().lastRequest();
    // A relative path is completed with the channel's base address; the GET tests below pass full
    // URLs, which are used as they are.
    EXPECT_EQ(request.url, "http://channel.test/sdkapicoupon2/Sdkhome/yzm");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.body, "sj=138%200000%260001&username=%E7%94%A8%E6%88%B7%3D1&type=8");
}

// Method 1 is GET. The form is joined with '?', or with '&' when the URL already has a query, and
// empty parameters add nothing, not even a bare '?'.
TEST_F(HVJDizNetToolTest, GetPutsTheFormIntoTheQuery) {
    Outcome outcome;
    HVJDizNetTool::sharedTool().requestWithURLString("http://channel.test/a", {{"p", "1 2"}}, 1, succeed(outcome),
                                                     fail(outcome));
    HVJDizNetTool::sharedTool().requestWithURLString("http://channel.test/a?x=1", {{"p", "3"}}, 1, succeed(outcome),
                                                     fail(outcome));
    HVJDizNetTool::sharedTool().requestWithURLString("http://channel.test/a", Value::object(), 1, succeed(outcome),
                                                     fail(outcome));
    ASSERT_EQ(loader().requests().size(), 3u);
    EXPECT_EQ(loader().requests()[0].url, "http://channel.test/a?p=1%202");
    EXPECT_EQ(loader().requests()[0].method, "GET");
    EXPECT_EQ(loader().requests()[1].url, "http://channel.test/a?x=1&p=3");
    EXPECT_EQ(loader().requests()[2].url, "http://channel.test/a");
}

TEST_F(HVJDizNetToolTest, OtherMethodsDoNothing) {
    Outcome outcome;
    HVJDizNetTool::sharedTool().requestWithURLString("http://channel.test/a", Value::object(), 2, succeed(outcome),
                                                     fail(outcome));
    HVJDizNetTool::sharedTool().requestWithURLString("http://channel.test/a", Value::object(), -1, succeed(outcome),
                                                     fail(outcome));
    // Draining first gives a block that was wrongly queued the chance to run, so the zeros below
    // mean something. A caller passing another method number gets no callback at all.
    drain();
    EXPECT_TRUE(loader().requests().empty());
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_FALSE(outcome.error);
}

TEST_F(HVJDizNetToolTest, ReplyHandling) {
    // One reply and its expected outcome; expectReply is looked at only when expectedError is 0.
    struct Case {
        const char* name;
        int status;
        const char* contentType;  // nullptr: no header
        const char* body;
        int expectedError;        // 0: success
        bool expectReply;
    };
    // An empty body is a success without a reply, even with no content type. Otherwise the type
    // has to be one of the accepted ones, where a suffix such as "; charset=utf-8" does no harm,
    // and the body has to hold an object or array. The 500 case carries a good type and good JSON,
    // so the status alone makes it fail.
    const Case cases[] = {
        {"JSON object", 200, "application/json", R"({"a":1,"b":"ok"})", 0, true},
        {"JSON array", 200, "text/json; charset=utf-8", R"([1,2])", 0, true},
        {"text/html is accepted", 200, "text/html", R"({"a":1})", 0, true},
        {"javascript is accepted", 200, "text/javascript", R"({"a":1})", 0, true},
        {"empty body", 200, "application/json", "", 0, false},
        {"empty body without a type", 204, nullptr, "", 0, false},
        {"not JSON", 200, "application/json", "<html>", ChannelError::kJsonUnreadable, false},
        {"JSON scalar", 200, "application/json", "5", ChannelError::kJsonUnreadable, false},
        {"plain text type", 200, "text/plain", R"({"a":1})", ChannelError::kCannotDecodeContentData, false},
        {"body without a type", 200, nullptr, R"({"a":1})", ChannelError::kCannotDecodeContentData, false},
        {"server error", 500, "application/json", R"({"a":1})", ChannelError::kBadServerResponse, false},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        HVJDizNetTool::sharedTool().PostWithURLString("Sdkhome/yzm", Value::object(), succeed(outcome), fail(outcome));
        net::Response response;
        response.status = c.status;
        response.body = c.body;
        if (c.contentType) response.headers = {{"Content-Type", c.contentType}};
        ASSERT_TRUE(loader().respond(response));
        drain();
        if (c.expectedError == 0) {
            EXPECT_EQ(outcome.successes, 1) << c.name;
            EXPECT_FALSE(outcome.error) << c.name;
            EXPECT_EQ(outcome.reply.has_value(), c.expectReply) << c.name;
        } else {
            EXPECT_EQ(outcome.successes, 0) << c.name;
            ASSERT_TRUE(outcome.error) << c.name;
            EXPECT_EQ(outcome.error->code, c.expectedError) << c.name;
        }
    }
    // With no response at all, the error code of the connection reaches the failure block
    // unchanged.
    Outcome offline;
    HVJDizNetTool::sharedTool().PostWithURLString("Sdkhome/yzm", Value::object(), succeed(offline), fail(offline));
    loader().fail(net::UrlError::kNotConnectedToInternet);
    drain();
    ASSERT_TRUE(offline.error);
    EXPECT_EQ(offline.error->code, net::UrlError::kNotConnectedToInternet);
}

// An answer after the channel login the request was sent under ended reaches
// neither block; a request sent after the end is answered as usual.
TEST_F(HVJDizNetToolTest, AnAnswerAfterItsLoginEndedReachesNoBlock) {
    // Once with replies and once with timeouts, since both the success and the failure path have
    // to respect the end of the login.
    for (bool answered : {true, false}) {
        Outcome ofTheLogin;
        HVJDizNetTool::sharedTool().PostWithURLString("Sdkhome/yzm", Value::object(), succeed(ofTheLogin),
                                                      fail(ofTheLogin));
        // Ends the login between the two requests, so the first belongs to the old one and the
        // second does not.
        ShareVale::sharedInstance().endLogin();
        Outcome afterTheEnd;
        HVJDizNetTool::sharedTool().PostWithURLString("Sdkhome/yzm", Value::object(), succeed(afterTheEnd),
                                                      fail(afterTheEnd));
        for (int request = 0; request < 2; ++request) {
            if (answered) loader().respondJson({{"a", 1}});
            else loader().fail(net::UrlError::kTimedOut);
        }
        drain();
        EXPECT_EQ(ofTheLogin.successes, 0) << answered;
        EXPECT_FALSE(ofTheLogin.error) << answered;
        // Exactly one block ran for the later request: the success block in the first pass, the
        // failure block in the second.
        EXPECT_EQ(afterTheEnd.successes + (afterTheEnd.error ? 1 : 0), 1) << answered;
    }
}
