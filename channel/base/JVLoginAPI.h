#pragma once

#include <functional>
#include <optional>
#include <string>

#include "channel/base/JVBaseResponse.h"
#include "channel/base/GetNotice.h"
#include "channel/base/LoginResult.h"
#include "channel/base/RegisterResult.h"
#include "channel/base/ReplyEnvelope.h"
#include "channel/base/rzResult.h"
#include "platform/base/Value.h"

// The channel server's login requests: logins, registration, SMS codes, the
// real-name check, the post-login notice, role report, play-time upload and logout.
// Each builds its parameters from its arguments and the login state (ShareVale),
// leaving out missing values, sends them to its path and turns the answer into a
// reply model or a message. Blocks run once, on the main queue; a missing block is
// skipped. A reply that did not decode reads as status 0 and takes the refusal path
// with no code. A refusal always carries a message: the server's, or "服务器错误"
// when it gave none (ReplyEnvelope::refusalText), so the player and the game are
// never told of a failure with nothing.
//
// Messages made here: "服务器错误" (request failed, code "501" where the block takes
// a code; a refusal without a message), "无法连接服务器" (token login failed), "获取失败"
// (notice refused), "信息错误" (role report refused), "验证码已发送" (SMS code sent).
class JVLoginAPI {
public:
    using LoginSuccess = std::function<void(const LoginResult&)>;

    // Phone number and SMS code. Success stores the answer's "tk" as the login token
    // and its "url" as the box address (a missing value clears the stored one).
    static void doPhoneYzmLoginWithNumber(const std::optional<std::string>& number,
                                          const std::optional<std::string>& code, LoginSuccess success,
                                          ReplyEnvelope::MessageCodeFailure failed);
    // User name and password. Success stores the answer's "url" as the box address.
    static void LonginWithUsername(const std::optional<std::string>& userName,
                                   const std::optional<std::string>& passWorld, LoginSuccess success,
                                   ReplyEnvelope::MessageCodeFailure failed);
    // The stored user name and login token. Success stores the answer's "tk".
    static void doNoPwdLoginWithSuccess(LoginSuccess success, ReplyEnvelope::MessageCodeFailure failed);
    static void registerNewWithUsername(const std::optional<std::string>& userName,
                                        const std::optional<std::string>& passWorld,
                                        std::function<void(const RegisterResult&)> success,
                                        ReplyEnvelope::MessageFailure failed);
    // Over the plain transport (account envelope). Types: "8" phone login, "4" bind
    // a phone, "5" forgotten password, "7" unbind the phone.
    static void getSdkCodeWithNumber(const std::optional<std::string>& number, const std::optional<std::string>& name,
                                     const std::optional<std::string>& type,
                                     std::function<void(const JVBaseResponse&)> success,
                                     ReplyEnvelope::MessageFailure failed);
    static void postRealNameToServerWithRealName(const std::optional<std::string>& realName,
                                                 const std::optional<std::string>& userNumber,
                                                 std::function<void(const rzResult&)> success,
                                                 ReplyEnvelope::MessageFailure failed);
    static void GetNoticeWithSuccess(std::function<void(const GetNotice&)> success,
                                     ReplyEnvelope::MessageCodeFailure failed);
    // infoDic holds "roleId", "roleName", "roleLevel", "zoneId", "zoneName", "ext".
    static void SetRoleInfoWithInfoDic(const base::Value& infoDic, std::function<void()> success,
                                       ReplyEnvelope::MessageFailure failed);
    // Reports play time; block runs only when the server answers status -2 (the play
    // time is used up), with its message.
    static void doUploadUserOlineTimeBlock(std::function<void(const std::optional<std::string>& message)> block);
    // Tells the server of the logout; any answer clears the stored user name, unless
    // a login stored a name after the request was sent.
    static void LonginOutSendToService();
    // Keeps the login's account (user name, password) in the list of stored accounts,
    // "JV_accounts": the account's earlier pair leaves the list and the new one goes
    // last. The list holds passwords, so it lives in the secure store (JVKeyChain),
    // never in the user defaults. A result without a name or password keeps nothing.
    // The item holds the list as JSON text: [[name, password], ...], oldest first.
    static void userLoginInfoWriteToLocal(const LoginResult& result);
};
