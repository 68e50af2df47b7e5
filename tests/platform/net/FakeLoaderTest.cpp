/*
 * Checks the contract of the scripted loader that takes the place of the shared network loader in
 * tests. Requests go in through `UrlLoader::shared()` or `fetchSync`, and the tests steer and
 * inspect them through `loader()`, so both routes must reach the same object. An asynchronous
 * answer is posted to the queue named by the request, and its callback runs when `drain()` is
 * called. For that reason each check of delivered answers comes after a drain.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Dispatch.h"
#include "platform/net/FakeLoader.h"
#include "tests/support/PlatformTest.h"

using base::Dispatch;
using net::Request;
using net::Response;
using net::UrlError;

namespace {

Request get(std::string url) {
    Request request;
    request.url = std::move(url);
    return request;
}

}  // namespace

class FakeLoaderTest : public testsupport::PlatformTest {
protected:
    // Starts a request on the shared loader; the answers land in answers_.
    void start(Request request, base::Queue& queue = Dispatch::main()) {
        // The callback writes through `this`, so a test has to drain its queues while the fixture
        // is still alive.
        net::UrlLoader::shared().dataTask(std::move(request), queue, [this](Response response) {
            answers_.push_back(std::move(response));
        });
    }
    // Held in order of delivery, which can differ from the order in which requests were started.
    std::vector<Response> answers_;
};

TEST_F(FakeLoaderTest, RecordsRequestsAndAnswersOnTheQueueNamed) {
    Request request = get("http://agg.test/login/index");
    request.method = "POST";
    request.body = "a=1&b=2";
    request.setHeader("gameId", "7");
    // Captured by reference below, which is sound because `drain()` runs the callback before this
    // local goes out of scope.
    bool onLoaderQueue = false;
    net::UrlLoader::shared().dataTask(request, Dispatch::loader(), [&](Response response) {
        onLoaderQueue = Dispatch::loader().isCurrent() && !Dispatch::main().isCurrent();
        answers_.push_back(std::move(response));
    });

    ASSERT_EQ(loader().requests().size(), 1u);
    EXPECT_EQ(loader().lastRequest().url, "http://agg.test/login/index");
    EXPECT_EQ(loader().lastRequest().method, "POST");
    // Set as "gameId" and read as "GAMEID": header lookup ignores case.
    EXPECT_EQ(loader().lastRequest().header("GAMEID"), "7");
    EXPECT_EQ(loader().pendingCount(), 1u);

    Response reply;
    reply.status = 200;
    reply.body = "{}";
    EXPECT_TRUE(loader().respond(reply));
    EXPECT_TRUE(answers_.empty());  // posted, not run
    drain();
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_TRUE(onLoaderQueue);
    EXPECT_TRUE(answers_[0].ok());
    EXPECT_EQ(answers_[0].body, "{}");
    EXPECT_EQ(loader().pendingCount(), 0u);

    EXPECT_FALSE(loader().respond(reply));  // exactly one answer per request
    drain();
    EXPECT_EQ(answers_.size(), 1u);
}

TEST_F(FakeLoaderTest, AnswersByIndexOrOldestFirst) {
    start(get("http://h/0"));
    start(get("http://h/1"));
    start(get("http://h/2"));
    Response second;
    second.status = 201;
    EXPECT_TRUE(loader().respond(1, second));
    // Indexes are positions in start order and don't shift once a request is answered. If they
    // did, index 1 would now mean request 2 and this call would succeed.
    EXPECT_FALSE(loader().respond(1, second));
    EXPECT_FALSE(loader().respond(7, second));
    EXPECT_TRUE(loader().respondJson({{"code", 200}, {"msg", "ok"}}));  // oldest: request 0
    EXPECT_TRUE(loader().fail(UrlError::kCannotFindHost));              // then request 2
    // Requests 1, 0 and 2 have been answered by now, so there is nothing left to time out.
    EXPECT_FALSE(loader().timeOut());
    drain();

    // Stops the test here if an answer is missing, before the indexing below reads past the end.
    ASSERT_EQ(answers_.size(), 3u);
    EXPECT_EQ(answers_[0].status, 201);
    EXPECT_EQ(answers_[1].status, 200);
    EXPECT_EQ(answers_[1].body, R"({"code":200,"msg":"ok"})");
    EXPECT_EQ(answers_[1].header("content-type"), "application/json");
    EXPECT_EQ(answers_[2].errorCode, UrlError::kCannotFindHost);
}

TEST_F(FakeLoaderTest, FailuresCarryTheCodeAndNoReply) {
    start(get("http://h/slow"));
    EXPECT_TRUE(loader().timeOut());
    drain();
    ASSERT_EQ(answers_.size(), 1u);
    const Response& failure = answers_[0];
    EXPECT_FALSE(failure.ok());
    EXPECT_EQ(failure.errorCode, UrlError::kTimedOut);
    EXPECT_EQ(failure.errorDescription, UrlError::description(UrlError::kTimedOut));
    // A failure has no HTTP reply behind it, so the status stays 0.
    EXPECT_EQ(failure.status, 0);
    EXPECT_TRUE(failure.body.empty());
}

TEST_F(FakeLoaderTest, ResponderAnswersAtOnceThroughTheQueue) {
    loader().setResponder([](const Request& request) -> std::optional<Response> {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (request.url.rfind("http://img.test/", 0) != 0) return std::nullopt;
        Response response;
        response.status = 200;
        response.body = "png";
        return response;
    });
    start(get("http://img.test/a.png"));
    start(get("http://other.test/"));
    EXPECT_EQ(loader().pendingCount(), 1u);  // declined by the responder
    EXPECT_TRUE(answers_.empty());
    drain();
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].body, "png");

    EXPECT_EQ(loader().fetchSync(get("http://img.test/b.png")).body, "png");
    // A synchronous caller can't wait for a later `respond`, so a request the responder declines
    // fails at once.
    EXPECT_EQ(loader().fetchSync(get("http://other.test/")).errorCode, UrlError::kCannotConnectToHost);
    // Two started and two synchronous requests: declined ones are recorded as well.
    EXPECT_EQ(loader().requests().size(), 4u);
}

TEST_F(FakeLoaderTest, RefusesWhatNoLoaderMaySend) {
    Request injected = get("http://h/");
    // The line break in the value would begin a second header line, so the request is refused.
    injected.setHeader("devicesInfo", "x\r\nX-Admin: 1");
    start(injected);
    start(get("http://h/a b"));
    // Refused requests are recorded but never become pending; their error arrives through the
    // queue like other answers.
    EXPECT_EQ(loader().pendingCount(), 0u);
    EXPECT_EQ(loader().requests().size(), 2u);
    drain();
    ASSERT_EQ(answers_.size(), 2u);
    for (const auto& answer : answers_) EXPECT_EQ(answer.errorCode, UrlError::kUnsupportedUrl);
    EXPECT_EQ(loader().fetchSync(get("no scheme")).errorCode, UrlError::kUnsupportedUrl);
}

TEST_F(FakeLoaderTest, ReadsFormFieldsAsSent) {
    struct Case {
        const char* body;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    // Fields keep their order and split at the first "=", so "sign=x=y" yields "x=y". A name
    // without "=" gets an empty value, the empty piece in "&&" is skipped, and escapes and "+"
    // stay undecoded.
    const Case cases[] = {
        {"", {}},
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"sign=x=y&empty=&flag", {{"sign", "x=y"}, {"empty", ""}, {"flag", ""}}},
        {"a=%E4%B8%AD+b&&c=3", {{"a", "%E4%B8%AD+b"}, {"c", "3"}}},
    };
    for (const auto& c : cases) {
        Request request;
        request.body = c.body;
        EXPECT_EQ(net::FakeLoader::formFields(request), c.fields) << c.body;
    }
}

TEST_F(FakeLoaderTest, LastRequestOfAnUnusedLoaderIsEmpty) {
    EXPECT_TRUE(loader().lastRequest().url.empty());
    EXPECT_EQ(loader().pendingCount(), 0u);
    EXPECT_FALSE(loader().respond(Response{}));
}

// Answers are bounded and decoded as the real loader's are: a body the request
// decodes within its bound arrives with its value, a longer one cut and without.
TEST_F(FakeLoaderTest, AnswersAreBoundedAndDecodedAsTheRealLoadersAre) {
    // Returns the length it was given, so the decoded value shows how much of the body the decoder
    // saw.
    const auto size = [](std::string_view body) -> std::optional<base::Value> { return base::Value(body.size()); };
    // One body exactly at the bound and one a single byte over it.
    for (const size_t bytes : {Request::kMaxReplyBytes, Request::kMaxReplyBytes + 1}) {
        Request request = get("http://agg.test/list");
        request.decode = size;
        start(request);
        Response reply;
        reply.status = 200;
        reply.body = std::string(bytes, ' ');
        ASSERT_TRUE(loader().respond(reply));
    }
    Request plain = get("http://agg.test/picture");
    start(plain);
    Response picture;
    picture.status = 200;
    // No decoder is set here, so the bound doesn't apply and the extra byte must survive.
    picture.body = std::string(Request::kMaxReplyBytes + 1, 'p');
    ASSERT_TRUE(loader().respond(picture));
    drain();
    ASSERT_EQ(answers_.size(), 3u);
    ASSERT_TRUE(answers_[0].decoded);
    EXPECT_EQ(*answers_[0].decoded, base::Value(Request::kMaxReplyBytes));
    // Decoding the cut body would have produced a value equal to the bound; its absence shows that
    // an overlong body isn't decoded at all.
    EXPECT_FALSE(answers_[1].decoded);
    EXPECT_EQ(answers_[1].body.size(), Request::kMaxReplyBytes);
    EXPECT_FALSE(answers_[2].decoded);
    EXPECT_EQ(answers_[2].body.size(), Request::kMaxReplyBytes + 1);
}
