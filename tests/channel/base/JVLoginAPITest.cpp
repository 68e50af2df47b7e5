/*
 * Checks the login service from both ends: what each call sends, and what its blocks and the
 * stored state receive for each kind of answer. A test starts a call, which leaves a request with
 * the fake loader, and then answers it by hand, so the moment between request and answer is under
 * its control. Most tests are tables whose rows hold the call, the answer and the expected outcome
 * as one line of text. The last tests cover what outlives a call: token, box address, user name
 * and the list of accounts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "channel/base/JVKeyChain.h"
#include "channel/base/JVLoginAPI.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Text.h"
#include "platform/base/UserDefaults.h"
#include "tests/channel/support/ChannelTest.h"
#include "tests/channel/support/Outcomes.h"

using base::Value;
using testsupport::fails;
using testsupport::failsWithCode;
using testsupport::show;

namespace {

// Builds a success block that appends the user name to the outcome. It keeps a reference, so the
// string has to live until the request has been answered.
JVLoginAPI::LoginSuccess logsIn(std::string& outcome) {
    return [&outcome](const LoginResult& result) { outcome += "success " + show(result.userName); };
}

}  // namespace

class JVLoginAPITest : public testsupport::ChannelTest {
protected:
    // The base set-up runs first, and the account values are then put on top of it. They reappear
    // in the expected requests: demo01 as the user name, tok9 as the token and sub1 in the role
    // report.
    void SetUp() override {
        ChannelTest::SetUp();
        state().setUserName("demo01");
        state().setLoginToken("tok9");
        state().setSubUserName("sub1");
    }
};

TEST_F(JVLoginAPITest, RequestKeys) {
    const std::string ad = kAdvertisingId;
    const Value role = {{"roleId", "r1"},  {"roleName", "勇者"}, {"roleLevel", "10"},
                        {"zoneId", "z1"},  {"zoneName", "一区"}, {"ext", ""}};
    // One request to check. The path is compared exactly, including the mix of "Login/" and
    // "login/", and so is the whole set of parameters: an extra or missing key fails the row.
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* path;
        Value params;
    };
    // The letters have no fixed meaning across the calls. "e" carries the advertising id in a
    // login, the role level in the role report and the agent in the logout; "i" carries the phone
    // code in one call and the user name in the real-name check. A key therefore can't be carried
    // over from one call to another without looking at its row.
    const Case cases[] = {
        {"phone-code login",
         [] { JVLoginAPI::doPhoneYzmLoginWithNumber("13800000001", "123456", nullptr, nullptr); },
         "Login/telregister",
         {{"z", "13800000001"}, {"c", "3"}, {"d", "g100"}, {"e", ad}, {"f", "agent7"}, {"x", "a200"},
          {"h", "15.0"}, {"i", "123456"}}},
        {"password login", [] { JVLoginAPI::LonginWithUsername("demo02", "pass5678", nullptr, nullptr); },
         "login/dologin",
         {{"z", "demo02"}, {"b", "pass5678"}, {"c", "3"}, {"d", "g100"}, {"e", ad}, {"f", "agent7"}, {"x", "a200"}}},
        {"token login", [] { JVLoginAPI::doNoPwdLoginWithSuccess(nullptr, nullptr); }, "Login/auto_login",
         {{"z", "demo01"}, {"b", ""}, {"c", "3"}, {"d", "g100"}, {"e", ad}, {"f", "agent7"}, {"x", "a200"},
          {"tk", "tok9"}}},
        {"registration", [] { JVLoginAPI::registerNewWithUsername("gh100001", "secret1", nullptr, nullptr); },
         "login/register",
         {{"z", "gh100001"}, {"b", "secret1"}, {"c", "3"}, {"d", "g100"}, {"e", ad}, {"f", "agent7"}, {"x", "a200"},
          {"h", "15.0"}}},
        {"missing password is left out", [] { JVLoginAPI::LonginWithUsername("demo02", std::nullopt, nullptr, nullptr); },
         "login/dologin",
         {{"z", "demo02"}, {"c", "3"}, {"d", "g100"}, {"e", ad}, {"f", "agent7"}, {"x", "a200"}}},
        {"real-name check", [] { JVLoginAPI::postRealNameToServerWithRealName("张三", "11010119900101001X", nullptr, nullptr); },
         "login/idcheck", {{"id", "11010119900101001X"}, {"r", "张三"}, {"i", "demo01"}, {"g", "g100"}}},
        {"notice", [] { JVLoginAPI::GetNoticeWithSuccess(nullptr, nullptr); }, "Sdkmsg/getmsg",
         {{"z", "demo01"}, {"b", "agent7"}, {"c", "g100"}}},
        {"role report", [&role] { JVLoginAPI::SetRoleInfoWithInfoDic(role, nullptr, nullptr); }, "User/setRole",
         {{"z", "demo01"}, {"b", "g100"}, {"c", "r1"}, {"d", "勇者"}, {"e", "10"}, {"f", "z1"}, {"x", "一区"},
          {"h", ""}, {"i", "a200"}, {"xh", "sub1"}}},
        {"play-time upload", [] { JVLoginAPI::doUploadUserOlineTimeBlock(nullptr); }, "login/setTime",
         {{"n", "demo01"}, {"g", "g100"}}},
        {"logout", [] { JVLoginAPI::LonginOutSendToService(); }, "login/logout",
         {{"z", "demo01"}, {"b", "3"}, {"c", "g100"}, {"e", "agent7"}, {"f", "a200"}, {"h", "15.0"}, {"d", ad}}},
    };
    for (const Case& c : cases) {
        // Counts first, so that the row proves its call sent exactly one request and lastRequest()
        // can't be one left from an earlier row. None of these requests is answered, so the null
        // blocks aren't reached here.
        const size_t before = loader().requests().size();
        c.send();
        ASSERT_EQ(loader().requests().size(), before + 1) << c.name;
        const net::Request& request = loader().lastRequest();
        EXPECT_EQ(request.url, std::string(kBaseUrl) + c.path) << c.name;
        EXPECT_EQ(decodedParams(request), c.params) << c.name;
    }
}

TEST_F(JVLoginAPITest, SmsCodeGoesAsAPlainForm) {
    // The body is compared as raw text, which fixes the order of the fields too. An empty number
    // or name is still sent as an empty field, unlike the missing password above, whose key is
    // left out.
    JVLoginAPI::getSdkCodeWithNumber("13800000001", "", "8", nullptr, nullptr);
    JVLoginAPI::getSdkCodeWithNumber("", state().userName(), "7", nullptr, nullptr);
    ASSERT_EQ(loader().requests().size(), 2u);
    EXPECT_EQ(loader().requests()[0].url, std::string(kBaseUrl) + "Sdkhome/yzm");
    EXPECT_EQ(loader().requests()[0].body, "sj=13800000001&username=&type=8");
    EXPECT_EQ(loader().requests()[1].body, "sj=&username=demo01&type=7");
}

TEST_F(JVLoginAPITest, Answers) {
    // The call writes into the outcome through its blocks, and the row then says which answer
    // arrives and what must have been written. An empty expected text means that no block may run.
    struct Case {
        const char* name;
        std::function<void(std::string& outcome)> send;
        Answer kind;
        Value reply;
        const char* expected;
    };
    // A transport failure reaches the blocks with code 501, while a body that can't be decoded has
    // no status and shows as (nil). The token login has its own text for a failed transport.
    // Statuses count as numbers or as text, so 1 and "1" both succeed. The rows share one state:
    // the accepted phone login carries no "tk" and so clears the token from SetUp before the token
    // logins run.
    const Case cases[] = {
        // Logins: status 1 succeeds; any other status passes the message "x" and the status on.
        {"phone login accepted", [](std::string& o) { JVLoginAPI::doPhoneYzmLoginWithNumber("1", "2", logsIn(o), failsWithCode(o)); },
         Answer::Coded, {{"z", 1}, {"b", "p138"}}, "success p138"},
        {"phone login refused", [](std::string& o) { JVLoginAPI::doPhoneYzmLoginWithNumber("1", "2", logsIn(o), failsWithCode(o)); },
         Answer::Coded, {{"z", 0}, {"x", "验证码错误"}}, "failure 验证码错误 0"},
        {"phone login status as text", [](std::string& o) { JVLoginAPI::doPhoneYzmLoginWithNumber("1", "2", logsIn(o), failsWithCode(o)); },
         Answer::Coded, {{"z", "1"}, {"b", "p138"}}, "success p138"},
        {"phone login failed", [](std::string& o) { JVLoginAPI::doPhoneYzmLoginWithNumber("1", "2", logsIn(o), failsWithCode(o)); },
         Answer::TransportFailure, {}, "failure 服务器错误 501"},
        {"password login undecodable", [](std::string& o) { JVLoginAPI::LonginWithUsername("u", "p", logsIn(o), failsWithCode(o)); },
         Answer::Undecodable, {}, "failure 服务器错误 (nil)"},
        {"password login refused with a text status", [](std::string& o) { JVLoginAPI::LonginWithUsername("u", "p", logsIn(o), failsWithCode(o)); },
         Answer::Coded, {{"z", "-3"}, {"x", "密码错误"}}, "failure 密码错误 -3"},
        {"password login failed", [](std::string& o) { JVLoginAPI::LonginWithUsername("u", "p", logsIn(o), failsWithCode(o)); },
         Answer::TransportFailure, {}, "failure 服务器错误 501"},
        {"token login failed", [](std::string& o) { JVLoginAPI::doNoPwdLoginWithSuccess(logsIn(o), failsWithCode(o)); },
         Answer::TransportFailure, {}, "failure 无法连接服务器 501"},
        {"token login accepted", [](std::string& o) { JVLoginAPI::doNoPwdLoginWithSuccess(logsIn(o), failsWithCode(o)); },
         Answer::Coded, {{"z", 1}, {"b", "demo01"}, {"tk", "new"}}, "success demo01"},
        // Registration: the message is "d".
        {"registration accepted", [](std::string& o) { JVLoginAPI::registerNewWithUsername("u", "p", [&o](const RegisterResult& r) { o += "success " + show(r.userName) + " " + show(r.userPwd); }, fails(o)); },
         Answer::Coded, {{"z", 1}, {"b", "u"}, {"c", "p"}, {"d", "注册成功"}}, "success u p"},
        {"registration refused", [](std::string& o) { JVLoginAPI::registerNewWithUsername("u", "p", nullptr, fails(o)); },
         Answer::Coded, {{"z", 0}, {"d", "该账号已被注册"}}, "failure 该账号已被注册"},
        {"registration failed", [](std::string& o) { JVLoginAPI::registerNewWithUsername("u", "p", nullptr, fails(o)); },
         Answer::TransportFailure, {}, "failure 服务器错误"},
        // SMS code: the account envelope over the plain transport.
        {"code sent", [](std::string& o) { JVLoginAPI::getSdkCodeWithNumber("1", "", "8", [&o](const JVBaseResponse& r) { o += "success " + show(r.mesage); }, fails(o)); },
         Answer::PlainJson, {{"a", 1}, {"b", "ok"}}, "success 验证码已发送"},
        {"code refused", [](std::string& o) { JVLoginAPI::getSdkCodeWithNumber("1", "", "8", nullptr, fails(o)); },
         Answer::PlainJson, {{"a", 0}, {"b", "请输入正确的手机号"}}, "failure 请输入正确的手机号"},
        {"code failed", [](std::string& o) { JVLoginAPI::getSdkCodeWithNumber("1", "", "8", nullptr, fails(o)); },
         Answer::TransportFailure, {}, "failure 服务器错误"},
        // Real-name check.
        {"real name passed", [](std::string& o) { JVLoginAPI::postRealNameToServerWithRealName("n", "i", [&o](const rzResult& r) { o += "success " + show(r.rzStatus) + (r.isMustRZ ? " must" : " free"); }, fails(o)); },
         Answer::Coded, {{"z", 1}, {"b", "认证成功"}, {"nrz", "1"}, {"frz", 0}}, "success 1 free"},
        {"real name refused", [](std::string& o) { JVLoginAPI::postRealNameToServerWithRealName("n", "i", nullptr, fails(o)); },
         Answer::Coded, {{"z", 0}, {"b", "身份信息有误"}}, "failure 身份信息有误"},
        // Notice: the code envelope.
        {"notice", [](std::string& o) { JVLoginAPI::GetNoticeWithSuccess([&o](const GetNotice& n) { o += "success " + show(n.content); }, failsWithCode(o)); },
         Answer::Coded, {{"code", 1}, {"data", {{"content", "公告"}}}}, "success 公告"},
        {"notice refused", [](std::string& o) { JVLoginAPI::GetNoticeWithSuccess(nullptr, failsWithCode(o)); },
         Answer::Coded, {{"code", 0}, {"msg", "无"}}, "failure 获取失败 0"},
        {"notice failed", [](std::string& o) { JVLoginAPI::GetNoticeWithSuccess(nullptr, failsWithCode(o)); },
         Answer::TransportFailure, {}, "failure 服务器错误 501"},
        // Role report: "code" must be 1; a letter status does not count.
        {"role accepted", [](std::string& o) { JVLoginAPI::SetRoleInfoWithInfoDic(Value::object(), [&o] { o += "success"; }, fails(o)); },
         Answer::Coded, {{"code", 1}}, "success"},
        {"role with z but no code", [](std::string& o) { JVLoginAPI::SetRoleInfoWithInfoDic(Value::object(), [&o] { o += "success"; }, fails(o)); },
         Answer::Coded, {{"z", 1}}, "failure 信息错误"},
        {"role failed", [](std::string& o) { JVLoginAPI::SetRoleInfoWithInfoDic(Value::object(), nullptr, fails(o)); },
         Answer::TransportFailure, {}, "failure 服务器错误"},
        // Play-time upload: only -2 reaches the block.
        {"play time used up", [](std::string& o) { JVLoginAPI::doUploadUserOlineTimeBlock([&o](const std::optional<std::string>& m) { o += "used up " + show(m); }); },
         Answer::Coded, {{"z", -2}, {"b", "时长已用完"}}, "used up 时长已用完"},
        {"play time other status", [](std::string& o) { JVLoginAPI::doUploadUserOlineTimeBlock([&o](const std::optional<std::string>&) { o += "called"; }); },
         Answer::Coded, {{"z", -1}, {"b", "x"}}, ""},
        {"play time failed", [](std::string& o) { JVLoginAPI::doUploadUserOlineTimeBlock([&o](const std::optional<std::string>&) { o += "called"; }); },
         Answer::TransportFailure, {}, ""},
    };
    for (const Case& c : cases) {
        // A fresh string for each row. The blocks refer to it, so the answer has to be given
        // before the iteration ends.
        std::string outcome;
        c.send(outcome);
        answer(c.kind, c.reply);
        // Also catches a block that runs twice or a success followed by a failure, because the
        // blocks append to the text instead of replacing it.
        EXPECT_EQ(outcome, c.expected) << c.name;
    }
}

// A refusal that names no reason, and a body that is no reply at all (a proxy's
// error page), still tell the failure block why: the player and the game hear the
// server's text, else "服务器错误", never nothing.
TEST_F(JVLoginAPITest, RefusalsWithoutAMessageSaySo) {
    struct Case {
        const char* name;
        std::function<void(std::string& outcome)> send;
        Answer kind;
        Value reply;
        const char* expected;
    };
    // Each call is wrapped once and used by several rows. The success block is null because all
    // the answers below are refusals or unreadable.
    const auto phone = [](std::string& o) { JVLoginAPI::doPhoneYzmLoginWithNumber("1", "2", nullptr, failsWithCode(o)); };
    const auto password = [](std::string& o) { JVLoginAPI::LonginWithUsername("u", "p", nullptr, failsWithCode(o)); };
    const auto token = [](std::string& o) { JVLoginAPI::doNoPwdLoginWithSuccess(nullptr, failsWithCode(o)); };
    const auto registration = [](std::string& o) { JVLoginAPI::registerNewWithUsername("u", "p", nullptr, fails(o)); };
    const auto code = [](std::string& o) { JVLoginAPI::getSdkCodeWithNumber("1", "", "8", nullptr, fails(o)); };
    const auto realName = [](std::string& o) { JVLoginAPI::postRealNameToServerWithRealName("n", "i", nullptr, fails(o)); };
    // A message counts as missing when its key is absent, null, empty or made of blanks. The
    // fallback replaces the text alone: a status of -3 still arrives as -3. The key that holds the
    // message differs, "x" for the logins and "b" for the SMS code and the real-name check.
    const Case cases[] = {
        {"phone login without a message", phone, Answer::Coded, {{"z", 0}}, "failure 服务器错误 0"},
        {"phone login that is no reply", phone, Answer::Undecodable, {}, "failure 服务器错误 (nil)"},
        {"password login with an empty message", password, Answer::Coded, {{"z", -3}, {"x", ""}}, "failure 服务器错误 -3"},
        {"token login with a blank message", token, Answer::Coded, {{"z", 0}, {"x", "  "}}, "failure 服务器错误 0"},
        {"registration without a message", registration, Answer::Coded, {{"z", 0}}, "failure 服务器错误"},
        {"registration that is no reply", registration, Answer::Undecodable, {}, "failure 服务器错误"},
        {"SMS code without a message", code, Answer::PlainJson, {{"a", 0}}, "failure 服务器错误"},
        {"SMS code with a null message", code, Answer::PlainJson, {{"a", 0}, {"b", nullptr}}, "failure 服务器错误"},
        {"real-name check with an empty message", realName, Answer::Coded, {{"z", 0}, {"b", ""}}, "failure 服务器错误"},
        {"real-name check that is no reply", realName, Answer::Undecodable, {}, "failure 服务器错误"},
    };
    for (const Case& c : cases) {
        std::string outcome;
        c.send(outcome);
        answer(c.kind, c.reply);
        EXPECT_EQ(outcome, c.expected) << c.name;
    }
}

TEST_F(JVLoginAPITest, LoginsStoreTokenAndBoxAddress) {
    // The blocks are null throughout most of this test: storing the values is the call's own work
    // and doesn't depend on a caller listening.
    JVLoginAPI::doPhoneYzmLoginWithNumber("1", "2", nullptr, nullptr);
    answer(Answer::Coded, {{"z", 1}, {"tk", "tk1"}, {"url", "http://box/1"}});
    EXPECT_EQ(state().loginToken(), "tk1");
    EXPECT_EQ(state().iosWapBoxUrl(), "http://box/1");

    // A phone login without "tk" and "url" removes both and still succeeds.
    bool succeeded = false;
    JVLoginAPI::doPhoneYzmLoginWithNumber("1", "2", [&](const LoginResult&) { succeeded = true; }, nullptr);
    answer(Answer::Coded, {{"z", 1}});
    EXPECT_TRUE(succeeded);
    // The values are removed, not set to empty text, so a reader can tell that there is none.
    EXPECT_EQ(state().loginToken(), std::nullopt);
    EXPECT_EQ(state().iosWapBoxUrl(), std::nullopt);

    // The password login stores the box address and leaves the token alone.
    state().setLoginToken("kept");
    JVLoginAPI::LonginWithUsername("u", "p", nullptr, nullptr);
    // The reply offers both values on purpose, so the check shows that "tk" is passed over and not
    // just absent.
    answer(Answer::Coded, {{"z", 1}, {"tk", "ignored"}, {"url", "http://box/2"}});
    EXPECT_EQ(state().loginToken(), "kept");
    EXPECT_EQ(state().iosWapBoxUrl(), "http://box/2");

    // The token login stores the token and leaves the box address alone.
    JVLoginAPI::doNoPwdLoginWithSuccess(nullptr, nullptr);
    // The reverse of the password login: the third box address is offered and must not replace the
    // second one.
    answer(Answer::Coded, {{"z", 1}, {"tk", "tk3"}, {"url", "http://box/3"}});
    EXPECT_EQ(state().loginToken(), "tk3");
    EXPECT_EQ(state().iosWapBoxUrl(), "http://box/2");

    // A refusal stores nothing.
    JVLoginAPI::doPhoneYzmLoginWithNumber("1", "2", nullptr, nullptr);
    // The refusal carries a token, so what protects the stored one is the status and not a missing
    // key. The failure block is null here and has to be tolerated as well.
    answer(Answer::Coded, {{"z", 0}, {"tk", "tk4"}});
    EXPECT_EQ(state().loginToken(), "tk3");
}

TEST_F(JVLoginAPITest, LogoutClearsTheUserNameOnAnyAnswer) {
    JVLoginAPI::LonginOutSendToService();
    // A failed transport is no answer from the server, so the name stays. An undecodable body does
    // count as one, and so does a refusal with status 0.
    answer(Answer::TransportFailure);
    EXPECT_EQ(state().userName(), "demo01");
    JVLoginAPI::LonginOutSendToService();
    answer(Answer::Undecodable);
    // The name becomes empty text, not a missing value, which differs from how the token is
    // removed.
    EXPECT_EQ(state().userName(), "");
    // The step before cleared the name, so it is put back; otherwise the last check would pass
    // without the logout doing anything.
    state().setUserName("demo01");
    JVLoginAPI::LonginOutSendToService();
    answer(Answer::Coded, {{"z", 0}});
    EXPECT_EQ(state().userName(), "");
}

// The player logs in again (the login window stores the name) before the logout's
// answer comes: whatever the answer, the new login keeps its name.
TEST_F(JVLoginAPITest, ALateLogoutAnswerLeavesTheNameOfANewerLogin) {
    const Answer answers[] = {Answer::Coded, Answer::Undecodable};
    for (const Answer kind : answers) {
        // The round before leaves demo02 behind, so each round has to start again from the older
        // login.
        state().setUserName("demo01");
        JVLoginAPI::LonginOutSendToService();
        // Changes the name between the request and its answer. In the test above the name is
        // unchanged at that point and gets cleared, so the arrival of an answer alone must not
        // decide.
        state().setUserName("demo02");
        answer(kind, {{"z", 1}});
        EXPECT_EQ(state().userName(), "demo02") << static_cast<int>(kind);
    }
}

// The stored accounts keep each account once, the latest login last, in the secure
// store: the list holds passwords, and nothing of it reaches the user defaults.
TEST_F(JVLoginAPITest, StoredAccountsLiveInTheSecureStoreEachOnceLatestLast) {
    // Stores one login. Both fields are optional so that the calls below can leave out either of
    // them.
    const auto login = [](std::optional<std::string> name, std::optional<std::string> password) {
        LoginResult result;
        result.userName = std::move(name);
        result.urserPwd = std::move(password);
        JVLoginAPI::userLoginInfoWriteToLocal(result);
    };
    login("demo01", "secret-1");
    login("demo02", "secret-2");
    // The list is now demo01, demo02. This login removes the old demo01 entry and appends a new
    // one with secret-3, so the order becomes demo02, demo01 and secret-1 is gone.
    login("demo01", "secret-3");
    // An entry needs both a name and a password: this login and the next one add nothing to the
    // list.
    login(std::nullopt, "secret-4");
    login("demo03", std::nullopt);
    // Both sides are parsed, so spacing in the stored text doesn't matter, but the order of the
    // entries does.
    EXPECT_EQ(base::Json::parse(JVKeyChain::load("JV_accounts").value_or("")),
              base::Value::parse(R"([["demo02","secret-2"],["demo01","secret-3"]])"));
    EXPECT_FALSE(base::UserDefaults::standard().object("JV_accounts"));
    // Looks through every file under the data directory for "secret-", the beginning that all the
    // test passwords share. A password written in plain text to any of them would show up here,
    // whichever code wrote it.
    for (const std::string& relative : base::Files::listRecursive(tempDir() / "data")) {
        const std::string bytes = base::Files::readFile(tempDir() / "data" / relative).value_or("");
        EXPECT_FALSE(base::contains(bytes, "secret-")) << relative;
    }

    // A damaged list starts again.
    ASSERT_TRUE(JVKeyChain::save("JV_accounts", "not a list"));
    // The stored text is readable but isn't JSON. The login must neither fail on it nor keep it,
    // so the new account is the sole entry afterwards.
    login("demo04", "secret-5");
    EXPECT_EQ(base::Json::parse(JVKeyChain::load("JV_accounts").value_or("")),
              base::Value::parse(R"([["demo04","secret-5"]])"));
}
