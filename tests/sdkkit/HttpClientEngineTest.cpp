/*
 * Tests how HttpClientEngine drives the hooks of a profile through get, post and cryptPost, with
 * the fixture's loader standing in for the network. The hooks write into the fixture's counters,
 * so a test sends its requests, drains, answers what the loader holds, drains again and compares
 * the counts. Between the two drains the requests are out and unanswered, which lets showing and
 * dismissing be checked apart. The cases cover the loading overlay, answers that are no longer
 * wanted and the greatest length of a reply's body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/MessageOverlay.h"
#include "sdkkit/HttpClientEngine.h"
#include "tests/sdkkit/support/LayerTest.h"

namespace {

// A client with its own profile: a loading hook that records what it is asked.
class HookedClient : public HttpClientEngine {
public:
    using HttpClientEngine::cryptPost;
    using HttpClientEngine::get;
    using HttpClientEngine::Profile;
    using HttpClientEngine::post;
};

}  // namespace

class HttpClientEngineTest : public testsupport::LayerTest {
protected:
    // Builds a fresh profile on each call, but its hooks capture this, so all profiles of a test
    // add to the same counters and none may be used after the fixture is gone.
    HookedClient::Profile hooked() {
        HookedClient::Profile profile;
        // Answers per address: anything containing "/quiet" gets no overlay. The question is
        // recorded either way, so asked_ also proves that a quiet request was asked about.
        profile.loading.shownFor = [this](std::string_view address, bool isGet) {
            asked_.push_back(std::string(address) + (isGet ? " GET" : " POST"));
            return address.find("/quiet") == std::string_view::npos;
        };
        profile.loading.show = [this] { ++shows_; };
        profile.loading.dismiss = [this] { ++dismisses_; };
        return profile;
    }

    std::vector<std::string> asked_;
    int shows_ = 0;
    int dismisses_ = 0;
    int replies_ = 0;
};

// Three requests, of which "/list" and "/x" show the overlay and "/quiet" does not: three
// questions, two shows, three replies, two dismissals. A third dismissal would mean that a request
// which showed nothing took down an overlay another one still needed.
TEST_F(HttpClientEngineTest, LoadingHookShowsWhereItSaysAndOnlyARequestThatShowedItDismissesIt) {
    const auto success = [this](const std::optional<base::Value>&) { ++replies_; };
    HookedClient::get(hooked(), std::string(kGameServiceUrl) + "/list", {{"page", 1}}, success, nullptr);
    HookedClient::post(hooked(), std::string(kGameServiceUrl) + "/quiet", {{"a", 1}}, success, nullptr);
    HookedClient::cryptPost(hooked(), std::string(kGameServiceUrl) + "/x", base::Value(), success, nullptr);
    drain();
    // The hook is asked with the final address: the parameter page=1 of a GET is already in its
    // query, while the fields of a POST do not appear.
    EXPECT_EQ(asked_, (std::vector<std::string>{std::string(kGameServiceUrl) + "/list?page=1 GET",
                                                std::string(kGameServiceUrl) + "/quiet POST",
                                                std::string(kGameServiceUrl) + "/x POST"}));
    EXPECT_EQ(shows_, 2);
    EXPECT_EQ(dismisses_, 0);
    while (loader().pendingCount() > 0) loader().respondJson({{"code", 200}});
    drain();
    EXPECT_EQ(replies_, 3);
    EXPECT_EQ(dismisses_, 2) << "the quiet request's end leaves the overlay to the others";
}

// A request whose answer is no longer wanted when it comes reaches no block and
// shows no "400" message, whatever the answer; the loading overlay it showed still
// goes.
TEST_F(HttpClientEngineTest, AnAnswerNoLongerWantedReachesNoBlockButTheOverlayGoes) {
    ui::MessageOverlay overlay;
    watch(overlay);
    bool wanted = true;
    HookedClient::Profile profile = hooked();
    profile.messageOverlay = &overlay;
    profile.answerWanted = [&wanted] { return wanted; };
    const auto success = [this](const std::optional<base::Value>&) { ++replies_; };
    const auto failure = [this](const std::optional<std::string>&) { ++replies_; };
    HookedClient::get(profile, std::string(kGameServiceUrl) + "/list", base::Value(), success, failure);
    HookedClient::post(profile, std::string(kGameServiceUrl) + "/a", {{"a", 1}}, success, failure);
    HookedClient::post(profile, std::string(kGameServiceUrl) + "/b", {{"a", 1}}, success, failure);
    HookedClient::cryptPost(profile, std::string(kGameServiceUrl) + "/c", base::Value(), success, failure);
    drain();
    EXPECT_EQ(shows_, 4);
    // The hook reads this variable by reference, so one change here makes all four requests
    // unwanted after they were sent and before any is answered.
    wanted = false;
    loader().respondJson({{"code", 200}});
    loader().respondJson({{"code", 400}, {"msg", "参数错误"}});
    loader().timeOut();
    loader().respondJson({{"code", 400}, {"msg", "参数错误"}});
    drain();
    EXPECT_EQ(replies_, 0);
    EXPECT_TRUE(messagesOf(overlay).empty());
    EXPECT_EQ(dismisses_, 4);
}

// A reply's body is bounded: one longer than a reply may be (1 MiB) is no reply,
// on every road, as a body that is no JSON is; one within the bound is read.
TEST_F(HttpClientEngineTest, AReplyLongerThanTheBoundIsNoReply) {
    constexpr size_t kBound = size_t(1) << 20;
    std::vector<std::string> got;
    const auto success = [&got](const std::optional<base::Value>& reply) {
        got.push_back(reply ? base::describeKey(*reply, "code") : "no reply");
    };
    // {"code":200,"data":"xx...x"}, bytes long.
    const auto reply = [](size_t bytes) {
        net::Response response;
        response.status = 200;
        response.headers = {{"Content-Type", "application/json"}};
        // The frame is 22 characters, so a body of 1048576 bytes carries 1048554 x's. A size below
        // 22 would wrap the unsigned subtraction.
        const std::string frame = R"({"code":200,"data":""})";
        response.body = R"({"code":200,"data":")" + std::string(bytes - frame.size(), 'x') + "\"}";
        return response;
    };
    // The bound itself must still be read and one byte more must not, hence three times "200" and
    // then three times "no reply". The success block runs in both cases, with an empty optional
    // for no reply.
    for (const size_t bytes : {kBound, kBound + 1}) {
        HookedClient::get(hooked(), std::string(kGameServiceUrl) + "/list", base::Value(), success, nullptr);
        HookedClient::post(hooked(), std::string(kGameServiceUrl) + "/a", {{"a", 1}}, success, nullptr);
        HookedClient::cryptPost(hooked(), std::string(kGameServiceUrl) + "/c", base::Value(), success, nullptr);
        drain();
        while (loader().pendingCount() > 0) loader().respond(reply(bytes));
        drain();
    }
    EXPECT_EQ(got, (std::vector<std::string>{"200", "200", "200", "no reply", "no reply", "no reply"}));
}
