/*
 * Drives the channel SDK's login, payment, SMS code and account calls through curl against an
 * in-process server and checks what reaches their callbacks. Each test gets a fresh server, whose
 * address goes into the settings, and a curl loader installed as the shared one. Replies arrive
 * later, so the helpers run the test clock's queue until a callback has filled a string or set a
 * flag, and most answers are then compared as text. The server keeps its accounts, balances and
 * orders between the calls of a test, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/base/JVLoginAPI.h"
#include "channel/base/JVPayAPI.h"
#include "channel/base/HVJDizNetTool.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/ShareVale.h"
#include "devserver/ChannelServer.h"
#include "platform/net/CurlLoader.h"
#include "platform/net/UrlLoader.h"
#include "tests/channel/support/ChannelTest.h"
#include "tests/channel/support/Outcomes.h"

using base::Value;
using testsupport::fails;
using testsupport::failsWithCode;
using testsupport::show;

// The channel SDK's requests through the real loader against the devserver's channel
// server, started in-process on an ephemeral port.
class ChannelServerIntegrationTest : public testsupport::ChannelTest {
protected:
    // The base fixture is set up first, and the server has to be running before its base URL is
    // written to the settings, because an ephemeral port is not known until then.
    void SetUp() override {
        ChannelTest::SetUp();
        server_ = std::make_unique<ChannelServer>(keyTable(), "/sdkapicoupon2/");
        ASSERT_TRUE(server_->start());
        writeSettings(server_->baseUrl());
        // setShared hands back the loader it replaces. Keeping that one lets TearDown restore it
        // for tests that run later in the same process.
        previousLoader_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    // Undoes SetUp in reverse: the earlier shared loader is put back before the server is
    // destroyed, and the base fixture goes last.
    void TearDown() override {
        net::UrlLoader::setShared(previousLoader_);
        server_.reset();
        ChannelTest::TearDown();
    }
    // Runs the main queue until outcome is filled (the loader's thread posts there).
    void waitFor(const std::string& outcome) {
        // The text doubles as the completion flag, so a callback has to write something non-empty
        // or the wait runs to its limit. A failed ASSERT leaves this helper but not the test that
        // called it; the comparison that follows there then sees an empty string.
        ASSERT_TRUE(clock().runUntil([&] { return !outcome.empty(); }, 10.0));
    }

    // Logs in with the password as the login window does and stores the account.
    void logIn(const char* userName, const char* password) {
        // Success and refusal both end in the same string, so one wait covers either result and a
        // refusal shows its message in the failed comparison. The helper returns void because
        // ASSERT_EQ can't be used in a function that returns a value.
        std::string outcome;
        JVLoginAPI::LonginWithUsername(
            userName, password, [&](const LoginResult& r) { outcome = "success " + show(r.userName); },
            failsWithCode(outcome));
        waitFor(outcome);
        ASSERT_EQ(outcome, std::string("success ") + userName);
        // The helper stores the name itself, since the payment and balance calls below take no
        // account argument.
        state().setUserName(userName);
    }
    // The balance comes back as text, for example "1000"; if the request fails, the failure text
    // is returned in its place and the caller's comparison shows it.
    std::string coinBalance() {
        std::string outcome;
        JVPayAPI::GetMyPtbMoneyWithsuccess([&](const GetMyPtbResult& r) { outcome = show(r.ptb); }, fails(outcome));
        waitFor(outcome);
        return outcome;
    }
    // The game order is "ord1" on each call, so calling this twice with the same amount pays the
    // same order again. The amount is passed for both leading arguments, and a refusal comes back
    // as "failure", the message and the code.
    std::string payWithCoins(const char* coins) {
        std::string outcome;
        JVPayAPI::doPtbPayWithMoney(
            coins, coins, std::nullopt, "0", "ord1", "1.00", "role1", "s1", "gem", "gems", "agg-1",
            [&](const PtbPay& p) { outcome = "success " + show(p.mesage); },
            failsWithCode(outcome));
        waitFor(outcome);
        return outcome;
    }

    // The decoded reply of params posted to path over its transport; null when none
    // came.
    Value post(const char* path, const Value& params, bool plain = false) {
        // A separate flag marks the end of the request, because success may come with no reply at
        // all and a failure leaves answer unset as well. Both cases return a null Value.
        std::optional<Value> answer;
        bool done = false;
        auto success = [&](const std::optional<Value>& reply) {
            answer = reply;
            done = true;
        };
        auto failure = [&](const ChannelError&) { done = true; };
        // The two transports take the same arguments and callbacks, so one pair of handlers serves
        // both. The caller has to pick the transport its endpoint is meant to be tested over; the
        // default is NetWorkManager's.
        if (plain) HVJDizNetTool::sharedTool().PostWithURLString(path, params, success, failure);
        else NetWorkManager::sharedInstance().PostCouponURL(path, params, success, failure);
        // EXPECT is used here because the function returns a Value, which rules out ASSERT. After
        // a timeout the function goes on and returns null.
        EXPECT_TRUE(clock().runUntil([&] { return done; }, 10.0));
        return answer.value_or(Value());
    }
    // Asks for an SMS code as the account centre's dialogs do.
    void sendCode(const char* number, const char* name, const char* type) {
        // Callers give either the number or the account name and leave the other empty. The type
        // goes with the later use of the code: in these tests "4" comes before binding a phone,
        // "5" before a password reset, "7" before unbinding and "8" before a phone login.
        std::string sent;
        JVLoginAPI::getSdkCodeWithNumber(number, name, type, [&](const JVBaseResponse&) { sent = "sent"; }, fails(sent));
        waitFor(sent);
        ASSERT_EQ(sent, "sent");
    }

    // Owned by the fixture and created anew for each test, so balances, claims and passwords
    // changed by one test don't reach the next.
    std::unique_ptr<ChannelServer> server_;
    // The loader that was shared before SetUp, held until TearDown gives it back.
    std::shared_ptr<net::UrlLoader> previousLoader_;
};

TEST_F(ChannelServerIntegrationTest, PasswordLoginAndPlatformCoinPayment) {
    logIn("demo01", "pass1234");
    EXPECT_EQ(state().iosWapBoxUrl(), server_->baseUrl() + "box");
    EXPECT_EQ(coinBalance(), "1000");
    EXPECT_EQ(payWithCoins("60"), "success 支付成功");
    EXPECT_EQ(coinBalance(), "940");
    // After the first payment 1000 - 60 = 940 coins are left, so 941 is one coin too many. The
    // trailing 0 is the code passed to the failure callback.
    EXPECT_EQ(payWithCoins("941"), "failure 平台币余额不足 0");

    const std::vector<ChannelServer::Recorded> requests = server_->requests();
    // Stops the test before the list is indexed if too little was recorded. The login was the
    // first call, so it is entry 0, and its parameters are seen as the server read them: the
    // password under "b" and the advertising id under "e".
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "login/dologin");
    EXPECT_EQ(requests[0].params.value("b", ""), "pass1234");
    EXPECT_EQ(requests[0].params.value("e", ""), kAdvertisingId);
}

TEST_F(ChannelServerIntegrationTest, PayingAgainForTheSameGameOrderChargesOnce) {
    logIn("demo01", "pass1234");
    EXPECT_EQ(payWithCoins("60"), "success 支付成功");
    // Both calls carry order "ord1". The repeat is answered with success as before, yet the
    // balance below is 940 and not 880, so the server took the 60 coins once.
    EXPECT_EQ(payWithCoins("60"), "success 支付成功") << "the answer a lost first answer would have been";
    EXPECT_EQ(coinBalance(), "940");
}

TEST_F(ChannelServerIntegrationTest, RefusedLogin) {
    std::string outcome;
    // No success handler is given: an accepted login would leave outcome empty and make the wait
    // fail.
    JVLoginAPI::LonginWithUsername("demo01", "wrong", nullptr, failsWithCode(outcome));
    waitFor(outcome);
    EXPECT_EQ(outcome, "failure 用户名或密码错误 0");
}

TEST_F(ChannelServerIntegrationTest, PhoneCodeOverThePlainTransportThenTokenLogin) {
    std::string sent;
    // The account name stays empty, so the phone number alone says who asks for the code. This
    // request has to be answered before the login below can use the code.
    JVLoginAPI::getSdkCodeWithNumber("13800000001", "", "8", [&](const JVBaseResponse& r) { sent = show(r.mesage); },
                                     fails(sent));
    waitFor(sent);
    EXPECT_EQ(sent, "验证码已发送");

    std::string login;
    // The login sends just the number and the code; the name "demo01" in the result comes from the
    // server, which knows the phone as that account's.
    JVLoginAPI::doPhoneYzmLoginWithNumber(
        "13800000001", "123456", [&](const LoginResult& r) { login = show(r.userName); },
        [&](const std::optional<std::string>& m, const std::optional<std::string>&) { login = "failure " + show(m); });
    waitFor(login);
    EXPECT_EQ(login, "demo01");
    // Guards the dereference on the next line. The value is copied because the token login below
    // replaces the one in the state.
    ASSERT_TRUE(state().loginToken());
    const std::string firstToken = *state().loginToken();

    // The token login takes no arguments besides its callbacks, so the account it is for has to be
    // in the state beforehand.
    state().setUserName("demo01");
    std::string again;
    JVLoginAPI::doNoPwdLoginWithSuccess(
        [&](const LoginResult& r) { again = show(r.userName); },
        [&](const std::optional<std::string>& m, const std::optional<std::string>&) { again = "failure " + show(m); });
    waitFor(again);
    EXPECT_EQ(again, "demo01");
    // A token login issues a new token, so the one held before it must not be found in the state
    // afterwards.
    EXPECT_NE(state().loginToken(), firstToken);
}

TEST_F(ChannelServerIntegrationTest, WechatOrderIsPaidByItsPage) {
    logIn("demo01", "pass1234");
    std::string page;
    // The order number travels into the page address, which is how opening the page later tells
    // the server which order to mark as paid.
    JVPayAPI::doWxPayWithMoney("6", "6", std::nullopt, "0", "ord77", "1.00", "role1", "s1", "gem", "gems", "agg-1",
                               ChannelPaths::kWxh5BillionH5pay, [&](const NotifyServer& n) { page = show(n.url); },
                               failsWithCode(page));
    waitFor(page);
    ASSERT_EQ(page, server_->baseUrl() + "devpay/pay?order=ord77");

    // Asks once for the payment status of demo01 and returns it as text. An unpaid order gives
    // "0", which is non-empty and therefore ends the wait just as "1" does.
    auto pollStatus = [&] {
        std::string status;
        NetWorkManager::sharedInstance().PostCouponURL(
            ChannelPaths::kPayGetUserSuccess, {{"z", "demo01"}},
            [&](const std::optional<Value>& reply) { status = std::to_string(ReplyEnvelope::status(reply, "z")); },
            [&](const ChannelError&) { status = "failed"; });
        waitFor(status);
        return status;
    };
    EXPECT_EQ(pollStatus(), "0");
    // Fetching the page is what pays the order here: the status is 0 before the fetch and 1 after
    // it. A plain request through the shared loader is enough, with no channel parameters.
    net::Request open;
    open.url = page;
    EXPECT_EQ(net::UrlLoader::shared().fetchSync(open).status, 200);
    EXPECT_EQ(pollStatus(), "1");
}

TEST_F(ChannelServerIntegrationTest, EveryLoginAndPayEndpointAnswers) {
    using Message = std::optional<std::string>;
    // The name has to be known before the case table is built, because the table copies it into
    // several expected texts. The assertion on the "gh" prefix also stops the test if the request
    // failed to produce a name.
    std::string suggested;
    NetWorkManager::sharedInstance().PostCouponURL(
        ChannelPaths::kLoginOneRegister, {{"z", "a200"}},
        [&](const std::optional<Value>& reply) { suggested = show(ReplyEnvelope::text(reply, "b")); }, nullptr);
    waitFor(suggested);
    ASSERT_EQ(suggested.substr(0, 2), "gh");

    // One request and the text it should end in. send only starts the request; its callbacks write
    // to outcome later, so the string passed in has to live until the wait is over.
    struct Case {
        const char* name;
        std::function<void(std::string& outcome)> send;
        std::string expected;
    };
    // The cases run in this order and build on each other: the suggested account is registered
    // first, then used to log in, then put through the real-name check. Where a case passes a null
    // handler, a reply of the other kind writes nothing and shows up as a timeout. The first
    // Alipay case compares 17 characters, the length of "out_trade_no=ord9", and ignores the rest
    // of the signed text.
    const Case cases[] = {
        {"registration of the suggested account",
         [&](std::string& o) { JVLoginAPI::registerNewWithUsername(suggested, "secret1", [&o](const RegisterResult& r) { o = "registered " + show(r.userName); }, [&o](const Message& m) { o = "failure " + show(m); }); },
         "registered " + suggested},
        {"registration of a taken name",
         [](std::string& o) { JVLoginAPI::registerNewWithUsername("demo01", "secret1", nullptr, [&o](const Message& m) { o = "failure " + show(m); }); },
         "failure 该账号已被注册"},
        {"log in as the new account", [&](std::string& o) { JVLoginAPI::LonginWithUsername(suggested, "secret1", [&o](const LoginResult& r) { o = (r.isMustRZ ? "must real-name " : "free ") + show(r.userName); }, nullptr); },
         "must real-name " + suggested},
        {"real-name check refused", [](std::string& o) { JVLoginAPI::postRealNameToServerWithRealName("张三", "123", nullptr, [&o](const Message& m) { o = "failure " + show(m); }); },
         "failure 身份信息有误"},
        {"real-name check passed", [](std::string& o) { JVLoginAPI::postRealNameToServerWithRealName("张三", "11010119900101001X", [&o](const rzResult& r) { o = "passed " + show(r.rzStatus); }, nullptr); },
         "passed 1"},
        {"notice", [](std::string& o) { JVLoginAPI::GetNoticeWithSuccess([&o](const GetNotice& n) { o = "notice " + show(n.noticeId) + " " + n.status; }, nullptr); },
         "notice 1 1"},
        {"role report", [](std::string& o) { JVLoginAPI::SetRoleInfoWithInfoDic({{"roleId", "r1"}}, [&o] { o = "role reported"; }, nullptr); },
         "role reported"},
        {"voucher balance", [](std::string& o) { JVPayAPI::GetMyDiscountMoneyWithsuccess([&o](const GetMyDiscountResult& r) { o = "vouchers " + show(r.discountNum); }, nullptr); },
         "vouchers 50"},
        {"voucher payment", [](std::string& o) { JVPayAPI::doDjqPayWithMoney("6", "5.5", std::nullopt, "0", "1.00", "r1", "s1", "gem", "gems", "agg-1", [&o](const DiscountPayWay& p) { o = "paid " + show(p.mesage); }, nullptr); },
         "paid 支付成功"},
        {"star-coin payment beyond the balance", [](std::string& o) { JVPayAPI::doStarsPayWithMoney("31", "31", std::nullopt, "0", "1.00", "r1", "s1", "gem", "gems", "agg-1", nullptr, [&o](const Message& m, const Message& c) { o = "failure " + show(m) + " " + show(c); }); },
         "failure 星币余额不足 0"},
        {"Alipay order", [](std::string& o) { JVPayAPI::doAlipayAppPayWithMoney("6", "6", std::nullopt, "0", "ord9", "1.00", "r1", "s1", "gem", "gems", "agg-1", ChannelPaths::kAlipayappotherBillionApppay, [&o](const AlipayInfo& a) { o = show(a.signStr).substr(0, 17); }, nullptr); },
         "out_trade_no=ord9"},
        {"Alipay order of nothing", [](std::string& o) { JVPayAPI::doAlipayAppPayWithMoney("6", "0", std::nullopt, "0", "ord10", "1.00", "r1", "s1", "gem", "gems", "agg-1", ChannelPaths::kAlipayappBillionApppay, nullptr, [&o](const Message& m, const Message& c) { o = "failure " + show(m) + " " + show(c); }); },
         "failure 无需支付 11"},
    };
    logIn("demo01", "pass1234");
    for (const Case& c : cases) {
        // The real-name checks are made for the newly registered account, which the login case has
        // just shown to need one. The switch is found by the case's name, so renaming the case
        // means changing the text here too.
        if (std::string(c.name) == "real-name check refused") state().setUserName(suggested);
        // Goes back to demo01 for the balance and payment cases that follow; the notice and role
        // report before this point still run with the suggested account in the state.
        if (std::string(c.name) == "voucher balance") state().setUserName("demo01");
        std::string outcome;
        c.send(outcome);
        waitFor(outcome);
        EXPECT_EQ(outcome, c.expected) << c.name;
    }

    // A player who is not real-named runs out of play time after an hour of
    // uploads (120 s each): only the thirtieth upload is answered with -2.
    logIn("demo02", "pass5678");
    // Messages are appended, not assigned, so if the notice had come twice by the time of the
    // comparison the text would be doubled and the check would fail.
    std::string usedUp;
    // 30 uploads of 120 s make 3600 s, while 29 make 3480 s and stay below the hour. The uploads
    // are started without waiting for one another, and the wait comes after the loop.
    for (int i = 0; i < 30; ++i) {
        JVLoginAPI::doUploadUserOlineTimeBlock([&usedUp](const Message& m) { usedUp += "used up " + show(m); });
    }
    waitFor(usedUp);
    EXPECT_EQ(usedUp, "used up 您今日的游戏时长已用完");

    JVLoginAPI::LonginOutSendToService();
    // Logging out has no callback, so its effect on the state is watched: the stored name becomes
    // empty.
    EXPECT_TRUE(clock().runUntil([this] { return state().userName() == ""; }, 10.0));
}

TEST_F(ChannelServerIntegrationTest, FaultsReachTheRefusalPaths) {
    struct Case {
        const char* name;
        ChannelServer::Fault fault;
        const char* expected;
    };
    // The expected texts keep two kinds of failure apart: a dropped connection is reported with
    // code 501, while an answer with an unusable body has no code and shows as (nil). A short
    // delay is no failure, and the login still succeeds.
    const Case cases[] = {
        {"dropped connection", ChannelServer::Fault::DropConnection, "failure 服务器错误 501"},
        // A body that is no reply (an error page) is a refusal that names no reason.
        {"server error with a plain body", ChannelServer::Fault::ServerError, "failure 服务器错误 (nil)"},
        {"bad body", ChannelServer::Fault::BadBody, "failure 服务器错误 (nil)"},
        {"short delay", ChannelServer::Fault::Delay, "success demo01"},
    };
    for (const Case& c : cases) {
        // The fault is set again in each round and only for the login path, so the other endpoints
        // answer as usual.
        server_->setFault(ChannelPaths::kLoginDologin, c.fault, 0.05);
        std::string outcome;
        JVLoginAPI::LonginWithUsername(
            "demo01", "pass1234", [&](const LoginResult& r) { outcome = "success " + show(r.userName); },
            failsWithCode(outcome));
        waitFor(outcome);
        EXPECT_EQ(outcome, c.expected) << c.name;
    }

    // The plain transport refuses a body that is not JSON.
    server_->setFault(ChannelPaths::kSdkhomeYzm, ChannelServer::Fault::BadBody);
    std::string sms;
    // This call reports a message without a code, so fails is used here in place of failsWithCode.
    JVLoginAPI::getSdkCodeWithNumber("13800000001", "", "8", nullptr, fails(sms));
    waitFor(sms);
    EXPECT_EQ(sms, "failure 服务器错误");
}

TEST_F(ChannelServerIntegrationTest, SubAccountsPasswordResetAndAgreementPages) {
    logIn("demo01", "pass1234");
    Value list = post("loginxiao/xiaohao", {{"z", "demo01"}, {"f", "a200"}});
    // The account starts with a single sub-account, demo01_1. A lasttime of 1 marks the one used
    // last.
    ASSERT_EQ(list["data"].size(), 1u);
    EXPECT_EQ(list["data"][0]["username"], "demo01_1");
    EXPECT_EQ(list["data"][0]["lasttime"], 1);
    Value added = post("loginxiao/addxiaohao", {{"z", "demo01"}, {"x", "新号"}});
    EXPECT_EQ(added["code"], 1);
    // The reply to adding carries the whole list, so it holds the old sub-account and the new one.
    ASSERT_EQ(added["data"].size(), 2u);
    // The name is nine characters long and is refused with code 0, whereas the two-character name
    // above was accepted.
    EXPECT_EQ(post("loginxiao/addxiaohao", {{"z", "demo01"}, {"x", "一二三四五六七八九"}})["code"], 0);
    // Reports which sub-account was entered. demo01_2 is the one just added; demo02_1 in the next
    // line is not one of demo01's and is refused.
    EXPECT_EQ(post("Index/adddllog", {{"username", "demo01"}, {"xh", "demo01_2"}}, true)["a"], 1);
    EXPECT_EQ(post("Index/adddllog", {{"username", "demo01"}, {"xh", "demo02_1"}}, true)["a"], 0);
    list = post("loginxiao/xiaohao", {{"z", "demo01"}});
    // The mark has moved from the first entry to the second. The refused report for demo02_1 left
    // it there.
    EXPECT_EQ(list["data"][0]["lasttime"], 0);
    EXPECT_EQ(list["data"][1]["lasttime"], 1);

    // Tried before a code has been requested, so the reset must be refused. The same request with
    // the code that was sent succeeds further down.
    EXPECT_EQ(post("Sdkhome/forgetpassword", {{"phone", "13800000001"}, {"yzm", "1"}, {"password", "newpass1"}})["a"], 0);
    std::string sent;
    JVLoginAPI::getSdkCodeWithNumber("13800000001", "", "5", [&](const JVBaseResponse&) { sent = "sent"; }, fails(sent));
    waitFor(sent);
    EXPECT_EQ(post("Sdkhome/forgetpassword", {{"phone", "13800000001"}, {"yzm", "123456"}, {"password", "newpass1"}})["a"],
              1);
    // Logging in with the new password shows that the reset changed the stored account and did not
    // merely answer with success.
    logIn("demo01", "newpass1");

    net::Request page;
    page.url = server_->baseUrl() + "Agreement/xieyi";
    const net::Response answer = net::UrlLoader::shared().fetchSync(page);
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.body.find("用户协议"), std::string::npos);
}

TEST_F(ChannelServerIntegrationTest, WechatOrderIsPaidAtTheConfiguredPoll) {
    // Set before the order is placed. Nothing opens the payment page in this test, so the number
    // of polls alone turns the order to paid.
    server_->setWeChatPaidAfterPolls(3);
    logIn("demo01", "pass1234");
    std::string outcome;
    JVPayAPI::doWxPayWithMoney("6", "6", std::nullopt, "0", "wx-ord-2", "1.00", "role1", "s1", "gem", "gems", "agg-2",
                               ChannelPaths::kWxh5BillionH5pay,
                               [&](const NotifyServer& n) { outcome = "success " + show(n.url); },
                               failsWithCode(outcome));
    waitFor(outcome);
    std::vector<long> statuses;
    for (int poll = 0; poll < 4; ++poll) {
        std::string status;
        NetWorkManager::sharedInstance().PostCouponURL(
            ChannelPaths::kPayGetUserSuccess, {{"z", "demo01"}},
            [&](const std::optional<Value>& reply) { status = std::to_string(ReplyEnvelope::status(reply, "z")); },
            [&](const ChannelError&) { status = "failed"; });
        waitFor(status);
        statuses.push_back(std::stol(status));
    }
    // Polls one and two find the order unpaid, the third reaches the configured count, and the
    // fourth shows that the order stays paid.
    EXPECT_EQ(statuses, (std::vector<long>{0, 0, 1, 1}));
}

TEST_F(ChannelServerIntegrationTest, VouchersAreUsableFromTheirMinimum) {
    logIn("demo01", "pass1234");
    // Each digit is the "av" flag of one of the two vouchers, in list order. At 30 the first is
    // usable and the second is not, at 100 both are, and at 6 neither is, so the first minimum
    // lies above 6 and the second above 30.
    for (const auto& [money, usable] : {std::pair<const char*, const char*>{"30", "10"}, {"100", "11"}, {"6", "00"}}) {
        std::string outcome;
        NetWorkManager::sharedInstance().PostCouponURL(
            ChannelPaths::kPayxiaoGetcoupons, {{"z", "demo01"}, {"mm", money}},
            [&](const std::optional<Value>& reply) {
                // The leading "x" keeps the text non-empty even for an empty voucher list, which
                // would otherwise look like a missing reply to the wait.
                outcome = "x";
                for (const Value& voucher : reply->at("data")) outcome += voucher.at("av").get<std::string>();
            },
            [&](const ChannelError&) { outcome = "failed"; });
        waitFor(outcome);
        EXPECT_EQ(outcome, std::string("x") + usable) << money;
    }
}

TEST_F(ChannelServerIntegrationTest, TheAccountCentreProfileFollowsPhoneBinding) {
    logIn("demo01", "pass1234");
    Value profile = post("sdkhomexiao/index", {{"username", "demo01"}});
    ASSERT_EQ(profile["a"], 1);
    EXPECT_EQ(profile["c"]["uinfo"]["user_login"], "demo01");
    EXPECT_EQ(profile["c"]["uinfo"]["money"], "1000");
    EXPECT_EQ(profile["c"]["uinfo"]["ismobile"], true);
    // The number is masked to its first three and last four digits: 13800000001 becomes
    // 138****0001.
    EXPECT_EQ(profile["c"]["uinfo"]["mobile"], "138****0001");
    EXPECT_EQ(profile["c"]["uinfo"]["id_card"], true);
    EXPECT_EQ(profile["c"]["coupon"]["count"], 2);
    EXPECT_EQ(post("sdkhomexiao/index", {{"username", "nobody"}})["a"], 0);

    EXPECT_EQ(post("Sdkhome/jiebang", {{"username", "demo01"}, {"code", "123456"}})["a"], 0) << "no code was sent";
    // The unbinding code is requested by account name, with no number given. The same code that
    // was refused a line earlier is accepted once it has been sent.
    sendCode("", "demo01", "7");
    EXPECT_EQ(post("Sdkhome/jiebang", {{"username", "demo01"}, {"code", "123456"}})["a"], 1);
    EXPECT_EQ(post("sdkhomexiao/index", {{"username", "demo01"}})["c"]["uinfo"]["ismobile"], false);

    // This number already belongs to another account. The code is right, so the refusal is about
    // the number, as the message confirms.
    sendCode("13800000002", "", "4");
    Value taken = post("Sdkhome/bdtel", {{"username", "demo01"}, {"tel", "13800000002"}, {"newcode", "123456"}});
    EXPECT_EQ(taken["a"], 0);
    EXPECT_EQ(taken["b"], "该手机号已被绑定");
    sendCode("13900000009", "", "4");
    // A wrong code is refused without using up the one that was sent: the next line succeeds with
    // no new request for a code.
    EXPECT_EQ(post("Sdkhome/bdtel", {{"username", "demo01"}, {"tel", "13900000009"}, {"newcode", "000000"}})["a"], 0);
    EXPECT_EQ(post("Sdkhome/bdtel", {{"username", "demo01"}, {"tel", "13900000009"}, {"newcode", "123456"}})["a"], 1);
    EXPECT_EQ(post("sdkhomexiao/index", {{"username", "demo01"}})["c"]["uinfo"]["mobile"], "139****0009");

    net::Request task;
    // The page is fetched directly, with the account named in the query and not in channel
    // parameters, and recognised by a piece of its text.
    task.url = server_->baseUrl() + "Agreement/rw?username=demo01";
    EXPECT_NE(net::UrlLoader::shared().fetchSync(task).body.find("任务中心"), std::string::npos);
}
