/*
 * Drives VZJHNetworkManager against a fake loader: the tests send a GET, a form POST or an
 * encrypted POST, inspect the request the loader recorded, then feed it a reply or a failure. The
 * blocks run during drain(), so outcomes are checked after it. Blocks hands out the two callbacks
 * and Outcome records what reached them and where: a GET answers on the main queue, a POST on the
 * loader queue. Around the requests, the tests cover the shared loading overlay, the message a
 * POST shows for code 400, and answers that arrive after a logout.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/net/UrlError.h"
#include "platform/ui/Button.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHNetworkManager.h"
#include "props/core/VZJHProgressView.h"
#include "tests/props/support/PropsTest.h"

namespace {

// What reached one of the two blocks, and on which queue.
struct Outcome {
    // Both blocks count here, so 1 together with failed being false proves that success ran once
    // and failure did not run.
    int calls = 0;
    std::optional<base::Value> reply;
    std::optional<std::string> message;
    bool failed = false;
    bool onMain = false;
    bool onLoader = false;
};

// The callbacks share ownership of the outcome, so one that runs after its Blocks has gone out of
// scope still writes to a live object. Copies of a Blocks record into the same outcome.
struct Blocks {
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
    VZJHNetworkManager::Success success() const {
        return [o = outcome](const std::optional<base::Value>& reply) {
            ++o->calls;
            o->reply = reply;
            o->onMain = base::Dispatch::main().isCurrent();
            o->onLoader = base::Dispatch::loader().isCurrent();
        };
    }
    VZJHNetworkManager::Failure failure() const {
        return [o = outcome](const std::optional<std::string>& message) {
            ++o->calls;
            o->failed = true;
            o->message = message;
            o->onMain = base::Dispatch::main().isCurrent();
            o->onLoader = base::Dispatch::loader().isCurrent();
        };
    }
};

// Builds a reply from raw text, which lets a test send a body that is not JSON or an HTTP status
// other than 200.
net::Response reply(const std::string& body, int status = 200) {
    net::Response response;
    response.status = status;
    response.body = body;
    return response;
}

}  // namespace

class VZJHNetworkManagerTest : public testsupport::PropsTest {
protected:
    // The progress view is a single shared instance, so being attached to this window is what
    // counts as shown.
    bool overlayShown() const { return VZJHProgressView::sharedView()->superview() == window_; }
    std::string url(const char* path) const { return std::string(kGameServiceUrl) + path; }
};

TEST_F(VZJHNetworkManagerTest, GetCarriesTheQueryAndTheCommonHeaders) {
    Blocks blocks;
    VZJHNetworkManager::getWithURL(url("/boot/luck"), {{"a", 1}}, blocks.success(), blocks.failure());
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.url, url("/boot/luck?a=1"));
    EXPECT_EQ(request.timeout, 3);
    EXPECT_TRUE(request.body.empty());
    const net::Headers expected = {{"gameId", "1001"},      {"platformId", "256"},     {"packageName", "com.gamehost.test"},
                                   {"osType", "2"},         {"deviceName", "iPhone_8"}, {"sdkVersion", "2.3.3"},
                                   {"devicesInfo", kPropsDeviceId}};
    // The whole set is compared, so an extra header fails the test just as a missing one does.
    EXPECT_EQ(request.headers, expected);

    // A null parameter leaves the address as it is, while an empty object still adds the question
    // mark with nothing behind it.
    VZJHNetworkManager::getWithURL(url("/boot/luck"), base::Value(), blocks.success(), blocks.failure());
    EXPECT_EQ(loader().lastRequest().url, url("/boot/luck"));
    VZJHNetworkManager::getWithURL(url("/boot/luck"), base::Value::object(), blocks.success(), blocks.failure());
    EXPECT_EQ(loader().lastRequest().url, url("/boot/luck?"));
}

TEST_F(VZJHNetworkManagerTest, ParametersAreFormEncoded) {
    struct Case {
        base::Value params;
        const char* text;
    };
    // Anything but an object with entries gives an empty text. Pairs keep the order they were
    // inserted in, not alphabetical order. Reserved characters are escaped in keys as well as
    // values, and a space becomes %20 rather than a plus sign. Null is written as the text <null>
    // before escaping, and true as 1.
    const Case cases[] = {
        {base::Value::object(), ""},
        {base::Value(), ""},
        {base::Value::array({1}), ""},
        {{{"a", 1}, {"b", 2}}, "a=1&b=2"},
        {{{"b", 2}, {"a", 1}}, "b=2&a=1"},
        {{{"q", "x&y=z"}}, "q=x%26y%3Dz"},
        {{{"name", "中 文"}}, "name=%E4%B8%AD%20%E6%96%87"},
        {{{"k&", "v"}}, "k%26=v"},
        {{{"n", base::Value()}, {"t", true}, {"r", 2.5}}, "n=%3Cnull%3E&t=1&r=2.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(VZJHNetworkManager::dealWithParam(c.params), c.text) << c.params.dump();
}

TEST_F(VZJHNetworkManagerTest, GetEscapesTheAddressButNotTheEncodedQueryTwice) {
    Blocks blocks;
    // The path still needs escaping when the query is already encoded. The value 50% becomes 50%25
    // once; escaping the finished address as a whole would turn it into 50%2525.
    VZJHNetworkManager::getWithURL(url("/plat/a b/中"), {{"q", "50%"}}, blocks.success(), blocks.failure());
    EXPECT_EQ(loader().lastRequest().url, url("/plat/a%20b/%E4%B8%AD?q=50%25"));
}

TEST_F(VZJHNetworkManagerTest, GetRepliesReachSuccessOnTheMainQueueWhateverTheirStatus) {
    struct Case {
        net::Response response;
        std::optional<base::Value> reply;
    };
    // Success here means that a response arrived, not that it was good: an HTML page with status
    // 500 and an empty body both reach the success block, with no reply value. A caller therefore
    // has to handle an absent reply there and check the code field itself.
    const Case cases[] = {
        {reply(R"({"code":200,"data":[1]})"), base::Value({{"code", 200}, {"data", {1}}})},
        {reply("<html>oops</html>", 500), std::nullopt},
        {reply(""), std::nullopt},
        {reply(R"({"code":400,"msg":"bad"})"), base::Value({{"code", 400}, {"msg", "bad"}})},
    };
    for (const Case& c : cases) {
        Blocks blocks;
        VZJHNetworkManager::getWithURL(url("/boot/luck"), base::Value(), blocks.success(), blocks.failure());
        loader().respond(c.response);
        drain();
        EXPECT_EQ(blocks.outcome->calls, 1);
        EXPECT_FALSE(blocks.outcome->failed);
        EXPECT_EQ(blocks.outcome->reply, c.reply) << c.response.body;
        EXPECT_TRUE(blocks.outcome->onMain);
    }
    // A GET never shows the "400" message.
    EXPECT_TRUE(messagesOf(propsMessageOverlay()).empty());
}

TEST_F(VZJHNetworkManagerTest, RepliesNestedTooDeepAreUnreadable) {
    // Builds 80,000 objects, one inside the other around the number 1. The text is well formed, so
    // it is the depth alone that makes it unreadable, and the outcome must match that of a broken
    // body: success without a reply, for GET and POST alike.
    std::string deep;
    for (int i = 0; i < 80'000; ++i) deep += R"({"a":)";
    deep += "1" + std::string(80'000, '}');
    for (bool isGet : {true, false}) {
        Blocks blocks;
        if (isGet) VZJHNetworkManager::getWithURL(url("/boot/luck"), base::Value(), blocks.success(), blocks.failure());
        else VZJHNetworkManager::PostWithURL(url("/boot/luck"), base::Value(), blocks.success(), blocks.failure());
        loader().respond(reply(deep));
        drain();
        EXPECT_EQ(blocks.outcome->calls, 1) << (isGet ? "GET" : "POST");
        EXPECT_FALSE(blocks.outcome->failed);
        EXPECT_EQ(blocks.outcome->reply, std::nullopt) << (isGet ? "GET" : "POST");
    }
}

TEST_F(VZJHNetworkManagerTest, FormPostBodyAndHeaders) {
    Blocks blocks;
    VZJHNetworkManager::PostWithURL(url("/shop/coins"), {{"a", 1}, {"b", 2}}, blocks.success(), blocks.failure());
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, url("/shop/coins"));
    EXPECT_EQ(request.body, "a=1&b=2");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    // The body a=1&b=2 is 7 bytes long.
    EXPECT_EQ(request.header("Content-Length"), "7");
    EXPECT_EQ(request.header("gameId"), "1001");
    EXPECT_EQ(request.header("devicesInfo"), kPropsDeviceId);
    EXPECT_EQ(request.timeout, 3);
    loader().respondJson({{"code", 200}});
    drain();
    EXPECT_EQ(blocks.outcome->reply, base::Value({{"code", 200}}));
    // A POST does not return to the main queue by itself, so a success block that touches views
    // has to switch queues first.
    EXPECT_TRUE(blocks.outcome->onLoader);
    EXPECT_FALSE(blocks.outcome->onMain);
}

TEST_F(VZJHNetworkManagerTest, PostReplyWithCode400ShowsItsMessageThenReachesSuccess) {
    struct Case {
        base::Value reply;
        const char* shown;  // nullptr: nothing shown
    };
    // The code matches as a number or as text, but only in full: 4000 begins with 400 and shows
    // nothing. A refusal without a msg still shows a message, the text (null).
    const Case cases[] = {
        {{{"code", 400}, {"msg", "余额不足"}}, "余额不足"},
        {{{"code", "400"}, {"msg", "参数错误"}}, "参数错误"},
        {{{"code", 400}}, "(null)"},
        {{{"code", 200}, {"msg", "ok"}}, nullptr},
        {{{"code", 4000}, {"msg", "x"}}, nullptr},
    };
    // Messages add up on the overlay from case to case, so the expected count runs 1, 2, 3 and
    // then stays at 3 for the last two.
    size_t shown = 0;
    for (const Case& c : cases) {
        Blocks blocks;
        VZJHNetworkManager::PostWithURL(url("/shop/coins"), {{"a", 1}}, blocks.success(), blocks.failure());
        loader().respondJson(c.reply);
        drain();
        // The message does not replace the callback: the refusal arrives in the success block
        // unchanged, so the caller sees the code as well.
        EXPECT_EQ(blocks.outcome->reply, c.reply);
        const std::vector<std::string> messages = messagesOf(propsMessageOverlay());
        if (c.shown) {
            ASSERT_EQ(messages.size(), ++shown);
            EXPECT_EQ(messages.back(), c.shown);
        } else {
            EXPECT_EQ(messages.size(), shown) << c.reply.dump();
        }
    }
}

TEST_F(VZJHNetworkManagerTest, FailuresGiveTheErrorTexts) {
    struct Case {
        int code;
        std::optional<std::string> text;
    };
    // HTTP statuses and URL errors go through the same lookup. 401 has no text at all, and a code
    // without an entry of its own, such as 404, gets the general text that a failed secure
    // connection gets too.
    const Case cases[] = {
        {401, std::nullopt},
        {500, "服务器异常！"},
        {net::UrlError::kTimedOut, "网络请求超时，请稍后重试！"},
        {net::UrlError::kUnsupportedUrl, "不支持的URL！"},
        {net::UrlError::kCannotFindHost, "未能找到指定的服务器！"},
        {net::UrlError::kCannotConnectToHost, "服务器连接失败！"},
        {net::UrlError::kNetworkConnectionLost, "连接丢失，请稍后重试！"},
        {net::UrlError::kNotConnectedToInternet, "互联网连接似乎是离线！"},
        {net::UrlError::kUserCancelledAuthentication, "操作无法完成！"},
        {net::UrlError::kSecureConnectionFailed, "网络请求发生未知错误，请稍后再试！"},
        {404, "网络请求发生未知错误，请稍后再试！"},
    };
    for (const Case& c : cases) EXPECT_EQ(VZJHNetworkManager::showErrorInfoWithStatusCode(c.code), c.text) << c.code;

    // The lookup above is now checked from end to end, once for each kind of request, because the
    // failure blocks run on different queues: the loader queue for the POST and the main queue for
    // the GET.
    Blocks post;
    VZJHNetworkManager::PostWithURL(url("/shop/coins"), {{"a", 1}}, post.success(), post.failure());
    loader().timeOut();
    drain();
    EXPECT_TRUE(post.outcome->failed);
    EXPECT_EQ(post.outcome->message, "网络请求超时，请稍后重试！");
    EXPECT_TRUE(post.outcome->onLoader);

    Blocks get;
    VZJHNetworkManager::getWithURL(url("/boot/luck"), base::Value(), get.success(), get.failure());
    loader().fail(net::UrlError::kCannotFindHost);
    drain();
    EXPECT_EQ(get.outcome->message, "未能找到指定的服务器！");
    EXPECT_TRUE(get.outcome->onMain);
}

TEST_F(VZJHNetworkManagerTest, EncryptedPostOfNothingIsOneCipherBlock) {
    Blocks blocks;
    VZJHNetworkManager::cryptPostWithURL(url("/api/v1/newStat/downloadLog/add"), base::Value(), blocks.success(),
                                         blocks.failure());
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(request.method, "POST");
    // Null parameters still send a body: they are written as {}, and encrypting those 2 bytes
    // gives 12.
    EXPECT_EQ(request.body.size(), 12u);
    EXPECT_EQ(request.header("Content-Length"), "12");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.timeout, 3);
    // The common headers of the GET and the form POST are left off an encrypted POST.
    EXPECT_FALSE(request.header("gameId"));
    EXPECT_FALSE(request.header("devicesInfo"));
    EXPECT_EQ(decryptBody(request.body), "{}");
}

TEST_F(VZJHNetworkManagerTest, EncryptedPostCarriesCompactJson) {
    Blocks blocks;
    const base::Value params = {{"game_id", "1001"}, {"name", "中 文"}};
    VZJHNetworkManager::cryptPostWithURL(url("/x"), params, blocks.success(), blocks.failure());
    const net::Request& request = loader().lastRequest();
    EXPECT_EQ(decryptBody(request.body), base::Json::writeCompact(params));
    // The length counts the encrypted body as sent, not the JSON inside it.
    EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
    // An encrypted POST treats code 400 like a form POST: the message is shown and the reply still
    // reaches success on the loader queue.
    loader().respondJson({{"code", 400}, {"msg", "m"}});
    drain();
    EXPECT_EQ(blocks.outcome->reply, base::Value({{"code", 400}, {"msg", "m"}}));
    EXPECT_TRUE(blocks.outcome->onLoader);
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{"m"});
}

TEST_F(VZJHNetworkManagerTest, EncryptedPostWithoutCipherSettingsFailsUnsent) {
    // With these settings the body cannot be encrypted. The request must not go out in any other
    // form, yet the caller still gets one failure, on the same queue as for a POST that was sent.
    writeSettings({{"cipherIV", "123"}});
    Blocks blocks;
    VZJHNetworkManager::cryptPostWithURL(url("/x"), base::Value(), blocks.success(), blocks.failure());
    EXPECT_TRUE(loader().requests().empty());
    drain();
    EXPECT_EQ(blocks.outcome->calls, 1);
    EXPECT_EQ(blocks.outcome->message, "网络请求发生未知错误，请稍后再试！");
    EXPECT_TRUE(blocks.outcome->onLoader);
}

TEST_F(VZJHNetworkManagerTest, LoadingOverlayExceptOnQuietPaths) {
    enum Kind { Get, Post, Crypt };
    struct Case {
        Kind kind;
        const char* path;
        bool shown;
    };
    // Whether a path is quiet depends on the kind of request too: /boot/redlist shows the overlay
    // for a POST but not for a GET. An encrypted POST to /report/boot is as quiet as a form POST.
    const Case cases[] = {
        {Post, "/shop/coins", true},     {Post, "/shop/index", false},    {Post, "/report/online", false},
        {Post, "/boot/level", false},    {Post, "/crash/index", false},   {Post, "/report/boot", false},
        {Post, "/newmenu/index", false}, {Post, "/shop/gift", false},     {Post, "/boot/redlist", true},
        {Get, "/boot/redlist", false},   {Get, "/boot/luck", true},       {Get, "/shop/index", false},
        {Crypt, "/question/index", true}, {Crypt, "/report/boot", false},
    };
    for (const Case& c : cases) {
        Blocks blocks;
        const std::string address = url(c.path);
        if (c.kind == Get) VZJHNetworkManager::getWithURL(address, base::Value(), blocks.success(), blocks.failure());
        if (c.kind == Post) VZJHNetworkManager::PostWithURL(address, {{"a", 1}}, blocks.success(), blocks.failure());
        if (c.kind == Crypt) VZJHNetworkManager::cryptPostWithURL(address, {{"a", 1}}, blocks.success(), blocks.failure());
        // The reply is held back until after this drain, so the overlay is checked while the
        // request is still running. The second drain delivers the reply and must leave no overlay
        // behind.
        drain();
        EXPECT_EQ(overlayShown(), c.shown) << c.path << " kind " << c.kind;
        loader().respondJson({{"code", 200}});
        drain();
        EXPECT_FALSE(overlayShown()) << c.path;
        EXPECT_EQ(blocks.outcome->calls, 1);
    }
}

TEST_F(VZJHNetworkManagerTest, TheOverlayStaysWhileARequestThatShowedItRuns) {
    // A button the player could tap again under the overlay, as a claim's.
    auto below = std::make_shared<ui::Button>(ui::Rect{10, 10, 100, 40});
    int taps = 0;
    below->addTarget([&taps](ui::Control&) { ++taps; }, ui::kControlEventTouchUpInside);
    window_->addSubview(below);
    Blocks claim;
    Blocks report;
    Blocks order;
    // The order of sending fixes the numbers used by the steps below: the claim is request 0, the
    // report 1 and the order 2.
    VZJHNetworkManager::PostWithURL(url("/shop/exchange"), {{"a", 1}}, claim.success(), claim.failure());
    VZJHNetworkManager::getWithURL(url("/report/online"), {{"a", 1}}, report.success(), report.failure());
    VZJHNetworkManager::PostWithURL(url("/neworder/index"), {{"a", 1}}, order.success(), order.failure());
    drain();
    EXPECT_TRUE(overlayShown());
    struct Step {
        size_t request;
        bool shownAfter;
    };
    // The answers come out of order. After the report and then the claim have ended, the order is
    // still running, so the overlay must stay; it goes with the third answer. Taking it down at
    // the first answer would uncover the button too early.
    for (const Step& step : {Step{1, true}, Step{0, true}, Step{2, false}}) {
        loader().respond(step.request, reply(R"({"code":200})"));
        drain();
        EXPECT_EQ(overlayShown(), step.shownAfter) << "after request " << step.request;
        // The point lies inside the button, which spans 10 to 110 across and 10 to 50 down. While
        // the overlay is up the tap must not get through to it, so the count stays 0.
        testsupport::tapAt({60, 30});
        drain();
        EXPECT_EQ(taps, step.shownAfter ? 0 : 1) << "after request " << step.request;
        taps = 0;
    }
    EXPECT_EQ(claim.outcome->calls + report.outcome->calls + order.outcome->calls, 3);
}

// A request belongs to the login it was sent under: whatever answers it after a
// logout (a reply, a "400" refusal, a failure) only takes the loading overlay down.
// One sent after the logout is answered as ever.
TEST_F(VZJHNetworkManagerTest, AnAnswerAfterALogoutReachesNoBlockAndShowsNothing) {
    enum Kind { Get, Post, Crypt };
    struct Answer {
        const char* name;
        std::function<void(net::FakeLoader&)> give;
        const char* message;  // what the "400" refusal of a POST shows in its login
    };
    const Answer answers[] = {
        {"accepted", [](net::FakeLoader& loader) { loader.respondJson({{"code", 200}, {"msg", "领取成功"}}); }, nullptr},
        {"refused", [](net::FakeLoader& loader) { loader.respondJson({{"code", 400}, {"msg", "已领取"}}); }, "已领取"},
        {"lost", [](net::FakeLoader& loader) { loader.timeOut(); }, nullptr},
    };
    const auto send = [this](Kind kind, const Blocks& blocks) {
        // This path shows the overlay for all three kinds of request, which lets the test check
        // that a dropped answer still ends the loading state.
        const std::string address = url("/getprop/cumulative");
        if (kind == Get) VZJHNetworkManager::getWithURL(address, {{"a", 1}}, blocks.success(), blocks.failure());
        if (kind == Post) VZJHNetworkManager::PostWithURL(address, {{"a", 1}}, blocks.success(), blocks.failure());
        if (kind == Crypt) VZJHNetworkManager::cryptPostWithURL(address, {{"a", 1}}, blocks.success(), blocks.failure());
    };
    for (Kind kind : {Get, Post, Crypt}) {
        for (const Answer& answer : answers) {
            SCOPED_TRACE(std::string(answer.name) + (kind == Get ? " GET" : kind == Post ? " POST" : " encrypted POST"));
            // A new watch starts in each round, and the checks below expect that round's messages
            // alone.
            watch(propsMessageOverlay());
            Blocks before;
            send(kind, before);
            drain();
            ASSERT_TRUE(overlayShown());
            // The logout falls between sending and answering, so the answer below arrives for a
            // login that is over.
            propsEntry().logout();
            answer.give(loader());
            drain();
            EXPECT_EQ(before.outcome->calls, 0);
            EXPECT_TRUE(messagesOf(propsMessageOverlay()).empty());
            EXPECT_FALSE(overlayShown()) << "the overlay goes all the same";

            // The same request and answer are repeated, this time sent after the logout. The block
            // runs once, which shows that the logout cuts off just the requests already under way
            // and does not disable the client.
            Blocks after;
            send(kind, after);
            answer.give(loader());
            drain();
            EXPECT_EQ(after.outcome->calls, 1);
            // A message is set for the refusal alone, so two of the nine rounds show one: the
            // refused form POST and the refused encrypted POST.
            const bool shows = answer.message && kind != Get;
            EXPECT_EQ(messagesOf(propsMessageOverlay()),
                      shows ? std::vector<std::string>{answer.message} : std::vector<std::string>{});
        }
    }
}

// A player waiting for a quiet path's answer (a screen's boot) sees the overlay.
TEST_F(VZJHNetworkManagerTest, AGetMayShowTheOverlayOnAQuietPath) {
    Blocks blocks;
    // Loading::Shown overrides the quiet path for this one call, and the answer must take the
    // overlay down as usual.
    VZJHNetworkManager::getWithURL(url("/report/boot"), base::Value(), blocks.success(), blocks.failure(),
                                   VZJHNetworkManager::Address::Plain, VZJHNetworkManager::Loading::Shown);
    drain();
    EXPECT_TRUE(overlayShown());
    loader().respondJson({{"code", 200}});
    drain();
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(blocks.outcome->calls, 1);
}
