/*
 * Runs two calls of the tool against the fake loader and records each block call as one line of
 * text, so that the outcome, its content and the number of calls are compared at once. The
 * start-up request reaches its success block only for code 200, while the enter check answers 1 or
 * 0 and shows a refusal on the core overlay. The form fields of both requests are checked as well.
 */
#include <gtest/gtest.h>

#include "core/CoreOverlay.h"
#include "core/SVZJHTool.h"
#include "tests/sdkkit/support/LayerTest.h"

using base::Value;

class SVZJHToolTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        watch(coreMessageOverlay());
    }
    // What reached the blocks: "success <reply or answer>", "failure <text>".
    std::vector<std::string> outcomes_;
    SVZJHTool tool_;
};

TEST_F(SVZJHToolTest, StartUpRequestPassesOnlyCode200) {
    struct Case {
        Value reply;
        bool success;
    };
    // The code may be a number or a string. A refusal or a reply without a code, even a bare
    // array, calls neither block, so the expected list is empty.
    const Case cases[] = {
        {{{"code", 200}, {"data", {{"extend_status", "0"}}}}, true},
        {{{"code", "200"}}, true},
        {{{"code", "201"}, {"msg", "x"}}, false},
        {{{"code", 400}, {"msg", "x"}}, false},
        {{{"msg", "no code"}}, false},
        {Value::array({200}), false},
    };
    for (const Case& c : cases) {
        outcomes_.clear();
        tool_.vzSetNoticeViewWithPlatform_ID(
            "256", [this](const Value& reply) { outcomes_.push_back("success " + reply.dump()); },
            [this](const std::optional<std::string>& m) { outcomes_.push_back("failure " + m.value_or("(nil)")); });
        const net::Request& request = loader().lastRequest();
        EXPECT_EQ(request.url, "https://aggregation.test/init");
        EXPECT_EQ(formOf(request), Value({{"platform_id", "256"}, {"game_id", "1001"}, {"os_type", "2"}}));
        loader().respondJson(c.reply);
        drain();
        EXPECT_EQ(outcomes_, c.success ? std::vector<std::string>{"success " + c.reply.dump()} : std::vector<std::string>{})
            << c.reply.dump();
    }
    // The success block may be null, and a lost connection, unlike a refusal, does reach the
    // failure block with its text.
    tool_.vzSetNoticeViewWithPlatform_ID("256", nullptr, [this](const std::optional<std::string>& m) {
        outcomes_.push_back("failure " + m.value_or("(nil)"));
    });
    loader().fail(net::UrlError::kCannotConnectToHost);
    drain();
    EXPECT_EQ(outcomes_.back(), "failure 服务器连接失败！");
}

TEST_F(SVZJHToolTest, CanEnterAnswersOneOrZero) {
    struct Case {
        std::optional<Value> reply;  // none: a transport failure
        const char* outcome;
        std::vector<std::string> messages;
    };
    // A missing msg and a null msg both fall back to 服务器错误. A timeout hands its text to the
    // failure block and shows no message.
    const Case cases[] = {
        {Value({{"code", 200}, {"msg", "anything"}}), "success 1", {}},
        {Value({{"code", "500"}}), "failure 0", {"服务器错误"}},
        {Value({{"code", "500"}, {"msg", nullptr}}), "failure 0", {"服务器错误"}},
        {Value({{"code", 403}, {"msg", "区服维护中"}}), "failure 0", {"区服维护中"}},
        // A "400" refusal is told once, although the client shows such messages itself.
        {Value({{"code", 400}, {"msg", "区服维护中"}}), "failure 0", {"区服维护中"}},
        {std::nullopt, "failure 网络请求超时，请稍后重试！", {}},
    };
    for (const Case& c : cases) {
        outcomes_.clear();
        // Watched anew for each case, since the messages are compared with that case's alone.
        watch(coreMessageOverlay());
        tool_.vzjh_canEnterGameWithServiceID(
            "s1", "Server 1", "9001", CoreLoginMark(), [this](const std::string& answer) { outcomes_.push_back("success " + answer); },
            [this](const std::optional<std::string>& m) { outcomes_.push_back("failure " + m.value_or("(nil)")); });
        const net::Request& request = loader().lastRequest();
        EXPECT_EQ(request.url, "https://aggregation.test/login/enter");
        // The space in the service name goes out percent-escaped, while the other three fields
        // pass unchanged.
        EXPECT_EQ(formOf(request), Value({{"game_id", "1001"},
                                          {"super_user_id", "9001"},
                                          {"service_id", "s1"},
                                          {"service_name", "Server%201"}}));
        if (c.reply) loader().respondJson(*c.reply);
        else loader().timeOut();
        drain();
        EXPECT_EQ(outcomes_, std::vector<std::string>{c.outcome});
        EXPECT_EQ(messagesOf(coreMessageOverlay()), c.messages) << c.outcome;
    }
}
