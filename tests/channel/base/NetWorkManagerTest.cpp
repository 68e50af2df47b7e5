/*
 * Checks how parameters are posted and which of the two blocks an answer reaches. A reply with a
 * body goes to success, even with an error status or undecodable content; a timeout or an empty
 * body goes to failure. Blocks run from the main queue, so the tests settle the request and then
 * call drain() before reading the Outcome. Ending the login silences both blocks of the requests
 * sent under it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "channel/base/NetWorkManager.h"
#include "channel/base/ShareVale.h"
#include "platform/net/UrlError.h"
#include "tests/channel/support/ChannelTest.h"
#include "tests/channel/support/Outcomes.h"

using base::Value;
using Outcome = testsupport::TransportOutcome;

class NetWorkManagerTest : public testsupport::ChannelTest {
protected:
    // Passes no login mark, so the request belongs to the login current at the time of the call.
    // The blocks record into `outcome`, which has to live until the queue is drained.
    void post(Outcome& outcome, const Value& params = {{"z", "demo01"}}) {
        NetWorkManager::sharedInstance().PostCouponURL("login/dologin", params, testsupport::succeed(outcome),
                                                       testsupport::fail(outcome));
    }
};

TEST_F(NetWorkManagerTest, PostsTheCodedParameters) {
    Outcome outcome;
    post(outcome, {{"z", "demo01"}, {"b", "pass1234"}});
    ASSERT_EQ(loader().requests().size(), 1u);
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(request.url, "http://channel.test/sdkapicoupon2/login/dologin");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "text/html");
    EXPECT_EQ(request.timeout, 10);
    EXPECT_EQ(decodedParams(request), Value({{"z", "demo01"}, {"b", "pass1234"}}));
}

TEST_F(NetWorkManagerTest, EveryReplyBodyReachesSuccess) {
    const Value coded = {{"z", 1}, {"x", "ok"}};
    struct Case {
        const char* name;
        int status;
        bool codedBody;
        bool expectReply;
    };
    // The status changes nothing: 500 with a coded body still delivers the reply, and 200 with an
    // undecodable one delivers success without a reply. Callers therefore have to check that there
    // is a reply.
    const Case cases[] = {
        {"coded reply", 200, true, true},
        {"coded reply with an error status", 500, true, true},
        {"undecodable body", 200, false, false},
        {"undecodable body with an error status", 502, false, false},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        post(outcome);
        if (c.codedBody) {
            respondCoded(coded, c.status);
        } else {
            net::Response response;
            response.status = c.status;
            response.body = "<html>gateway</html>";
            ASSERT_TRUE(loader().respond(response));
        }
        EXPECT_EQ(outcome.successes, 0) << "blocks run on the main queue, not at once: " << c.name;
        drain();
        EXPECT_EQ(outcome.successes, 1) << c.name;
        EXPECT_FALSE(outcome.error) << c.name;
        EXPECT_EQ(outcome.reply.has_value(), c.expectReply) << c.name;
        if (c.expectReply) {
            EXPECT_EQ(*outcome.reply, coded) << c.name;
        }
    }
}

TEST_F(NetWorkManagerTest, NoReplyReachesFailure) {
    Outcome failed;
    post(failed);
    ASSERT_TRUE(loader().timeOut());
    drain();
    EXPECT_EQ(failed.successes, 0);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->code, net::UrlError::kTimedOut);

    Outcome empty;
    post(empty);
    // A status of 200 does not help when the body is empty: this counts as no reply and gets an
    // error code of its own.
    net::Response response;
    response.status = 200;
    ASSERT_TRUE(loader().respond(response));
    drain();
    EXPECT_EQ(empty.successes, 0);
    ASSERT_TRUE(empty.error);
    EXPECT_EQ(empty.error->code, ChannelError::kZeroByteResource);
}

TEST_F(NetWorkManagerTest, ParametersThatCannotBeCodedGoWithoutABody) {
    Outcome outcome;
    post(outcome, Value("not a dictionary"));
    ASSERT_EQ(loader().requests().size(), 1u);
    EXPECT_TRUE(loader().lastRequest().body.empty());
}

TEST_F(NetWorkManagerTest, MissingBlocksAreSkipped) {
    // One request gets a reply and the next a timeout, so both the success and the failure path
    // meet a null block.
    NetWorkManager::sharedInstance().PostCouponURL("login/logout", Value::object(), nullptr, nullptr);
    respondCoded({{"z", 1}});
    NetWorkManager::sharedInstance().PostCouponURL("login/logout", Value::object(), nullptr, nullptr);
    loader().timeOut();
    drain();
}

// A request belongs to the channel login it was sent under: an answer after that
// login ended reaches neither block, whatever it is. A request of no login (the
// update check) and one sent after the end are answered as usual.
TEST_F(NetWorkManagerTest, AnAnswerAfterItsLoginEndedReachesNoBlock) {
    for (bool answered : {true, false}) {
        Outcome ofTheLogin;
        Outcome ofNoLogin;
        // On the second pass this is sent after the first pass ended the login, and the next
        // endLogin() silences it in turn.
        post(ofTheLogin);
        NetWorkManager::sharedInstance().PostCouponURL("service/getkefu", Value::object(),
                                                       testsupport::succeed(ofNoLogin), testsupport::fail(ofNoLogin),
                                                       LoginLife::Mark());
        // Has to come between the sends: two requests are already waiting, and the third starts
        // after the end.
        ShareVale::sharedInstance().endLogin();
        Outcome afterTheEnd;
        post(afterTheEnd);
        // Settles all three waiting requests in the same way, so the differences below come from
        // the login alone.
        for (int request = 0; request < 3; ++request) {
            if (answered) respondCoded({{"z", 1}});
            else loader().fail(net::UrlError::kTimedOut);
        }
        drain();
        EXPECT_EQ(ofTheLogin.successes, 0) << answered;
        EXPECT_FALSE(ofTheLogin.error) << answered;
        // Adds both blocks together, so one check fits both passes: 1 + 0 for a reply, 0 + 1 for a
        // failure.
        EXPECT_EQ(ofNoLogin.successes + (ofNoLogin.error ? 1 : 0), 1) << answered;
        EXPECT_EQ(afterTheEnd.successes + (afterTheEnd.error ? 1 : 0), 1) << answered;
    }
}
