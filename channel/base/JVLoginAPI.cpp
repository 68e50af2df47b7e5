/*
 * Sends the channel's account requests and turns the answers into models or messages. A method
 * fills a parameter object from its arguments and the shared ShareVale state, then posts it; only
 * the SMS code request goes through HVJDizNetTool instead of NetWorkManager. Where a callback
 * builds a model from the reply, it does so only after the status check, since a refused reply may
 * hold no value. The logins share postLogin, which writes the token or box address to ShareVale
 * before it reports success, so later requests pick them up. The account list in the secure store
 * is separate from that state.
 */
#include "channel/base/JVLoginAPI.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJDizNetTool.h"
#include "channel/base/JVKeyChain.h"
#include "channel/base/NetWorkManager.h"
#include "channel/base/RequestFields.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Device.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace {

using Reply = std::optional<base::Value>;
using Text = std::optional<std::string>;

constexpr char kServerError[] = "服务器错误";
constexpr char kCannotConnect[] = "无法连接服务器";
constexpr char kNoticeRefused[] = "获取失败";
constexpr char kRoleRefused[] = "信息错误";
constexpr char kCodeSent[] = "验证码已发送";
constexpr char kAccountsItem[] = "JV_accounts";
constexpr const char* kStatus = ReplyEnvelope::kLetterStatus;

ShareVale& state() { return ShareVale::sharedInstance(); }

// The advertising identifier as the device gives it now, tracking or not.
std::string advertisingId() { return base::Device::current().advertisingId; }

void put(base::Value& params, const char* key, const Text& value) {
    RequestFields::setObjectForOPField(params, value, key);
}

// The parameters every login and the registration share, after "z" and "b".
void putDevice(base::Value& params) {
    // "z" and "b" stay with the callers because the phone login sends no "b" and the token login
    // puts an empty text there.
    put(params, "c", state().phoneType());
    put(params, "d", state().gameID());
    put(params, "e", advertisingId());
    put(params, "f", state().chanelid());
    put(params, "x", state().appID());
}

void post(const char* path, const base::Value& params, NetWorkManager::Success success,
          NetWorkManager::Failure failure) {
    NetWorkManager::sharedInstance().PostCouponURL(path, params, std::move(success), std::move(failure));
}

// Bit flags, joined with | and tested with &: the phone login passes 1 | 2 = 3 and stores both
// values, the password login passes 2 and the token login 1.
enum Stores { kStoresNothing = 0, kStoresToken = 1, kStoresBoxUrl = 2 };

// The three logins answer alike; they differ in what they store and in the message
// of a failed request.
void postLogin(const char* path, const base::Value& params, int stores, const char* requestFailedMessage,
               JVLoginAPI::LoginSuccess success, ReplyEnvelope::MessageCodeFailure failed) {
    // Both callbacks hold their own copy of failed, since either a refusal or a failed request may
    // have to report through it.
    post(
        path, params,
        [stores, success, failed](const Reply& reply) {
            if (!ReplyEnvelope::succeeded(reply, kStatus)) {
                if (failed) failed(ReplyEnvelope::refusalText(reply, "x"), ReplyEnvelope::text(reply, kStatus));
                return;
            }
            // The state is written before success runs, so that a callback that starts another
            // request already uses the new values.
            if (stores & kStoresToken) state().setLoginToken(ReplyEnvelope::text(reply, "tk"));
            if (stores & kStoresBoxUrl) state().setIosWapBoxUrl(ReplyEnvelope::text(reply, "url"));
            if (success) success(LoginResult::responseWithDic(*reply));
        },
        [requestFailedMessage, failed](const ChannelError&) {
            // The message is captured as a bare pointer, so callers must pass text that outlives
            // the request, such as the constants above.
            if (failed) failed(requestFailedMessage, ReplyEnvelope::kRequestFailedCode);
        });
}

// The stored accounts as (user name, password) pairs, oldest first; empty when none
// are stored or the item holds no such list.
std::vector<std::pair<std::string, std::string>> accountsInStore() {
    std::vector<std::pair<std::string, std::string>> accounts;
    const std::optional<std::string> text = JVKeyChain::load(kAccountsItem);
    const std::optional<base::Value> list = text ? base::Json::parse(*text) : std::nullopt;
    if (!list || !list->is_array()) return accounts;
    for (const base::Value& pair : *list) {
        // One malformed entry also discards the pairs already read: [["a","1"],["b"]] gives an
        // empty list, not one account. The type checks must come before get, which expects a
        // string.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) return {};
        accounts.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return accounts;
}

NetWorkManager::Failure failWith(ReplyEnvelope::MessageFailure failed) {
    return [failed = std::move(failed)](const ChannelError&) {
        if (failed) failed(kServerError);
    };
}

}  // namespace

void JVLoginAPI::doPhoneYzmLoginWithNumber(const Text& number, const Text& code, LoginSuccess success,
                                           ReplyEnvelope::MessageCodeFailure failed) {
    base::Value params = base::Value::object();
    put(params, "z", number);
    putDevice(params);
    put(params, "h", state().version());
    put(params, "i", code);
    // The answer's token is kept, so that doNoPwdLoginWithSuccess can send it later in place of a
    // code.
    postLogin(ChannelPaths::kLoginTelregister, params, kStoresToken | kStoresBoxUrl, kServerError,
              std::move(success), std::move(failed));
}

void JVLoginAPI::LonginWithUsername(const Text& userName, const Text& passWorld, LoginSuccess success,
                                    ReplyEnvelope::MessageCodeFailure failed) {
    base::Value params = base::Value::object();
    put(params, "z", userName);
    put(params, "b", passWorld);
    putDevice(params);
    // The flags leave out the token: a "tk" in this answer is ignored and the stored one stays as
    // it was.
    postLogin(ChannelPaths::kLoginDologin, params, kStoresBoxUrl, kServerError, std::move(success),
              std::move(failed));
}

void JVLoginAPI::doNoPwdLoginWithSuccess(LoginSuccess success, ReplyEnvelope::MessageCodeFailure failed) {
    base::Value params = base::Value::object();
    put(params, "z", state().userName());
    put(params, "b", "");
    putDevice(params);
    // A successful answer replaces the token sent here, so it has to be read from the state afresh
    // for each login.
    put(params, "tk", state().loginToken());
    postLogin(ChannelPaths::kLoginAutoLogin, params, kStoresToken, kCannotConnect, std::move(success),
              std::move(failed));
}

void JVLoginAPI::registerNewWithUsername(const Text& userName, const Text& passWorld,
                                         std::function<void(const RegisterResult&)> success,
                                         ReplyEnvelope::MessageFailure failed) {
    base::Value params = base::Value::object();
    put(params, "z", userName);
    put(params, "b", passWorld);
    putDevice(params);
    put(params, "h", state().version());
    // Registration does not go through postLogin: it stores neither token nor box address, takes
    // its refusal text from "d" rather than "x", and reports no code.
    post(
        ChannelPaths::kLoginRegister, params,
        [success, failed](const Reply& reply) {
            if (ReplyEnvelope::succeeded(reply, kStatus)) {
                if (success) success(RegisterResult::responseWithDic(*reply));
            } else if (failed) {
                failed(ReplyEnvelope::refusalText(reply, "d"));
            }
        },
        failWith(failed));
}

void JVLoginAPI::getSdkCodeWithNumber(const Text& number, const Text& name, const Text& type,
                                      std::function<void(const JVBaseResponse&)> success,
                                      ReplyEnvelope::MessageFailure failed) {
    base::Value params = base::Value::object();
    put(params, "sj", number);
    put(params, "username", name);
    put(params, "type", type);
    // This answer follows another envelope, so the status is read with kAccountStatus and the
    // refusal text from "b".
    HVJDizNetTool::sharedTool().PostWithURLString(
        ChannelPaths::kSdkhomeYzm, params,
        [success, failed](const Reply& reply) {
            if (ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus)) {
                JVBaseResponse sent;
                sent.mesage = kCodeSent;
                if (success) success(sent);
            } else if (failed) {
                failed(ReplyEnvelope::refusalText(reply, "b"));
            }
        },
        failWith(failed));
}

void JVLoginAPI::postRealNameToServerWithRealName(const Text& realName, const Text& userNumber,
                                                  std::function<void(const rzResult&)> success,
                                                  ReplyEnvelope::MessageFailure failed) {
    base::Value params = base::Value::object();
    put(params, "id", userNumber);
    put(params, "r", realName);
    // The same letter differs from path to path: "i" is the user name here, the SMS code in the
    // phone login and the app ID in the role report. Parameter code therefore cannot be moved
    // between methods unchanged.
    put(params, "i", state().userName());
    put(params, "g", state().gameID());
    post(
        ChannelPaths::kLoginIdcheck, params,
        [success, failed](const Reply& reply) {
            if (ReplyEnvelope::succeeded(reply, kStatus)) {
                if (success) success(rzResult::responseWithDic(*reply));
            } else if (failed) {
                failed(ReplyEnvelope::refusalText(reply, "b"));
            }
        },
        failWith(failed));
}

void JVLoginAPI::GetNoticeWithSuccess(std::function<void(const GetNotice&)> success,
                                      ReplyEnvelope::MessageCodeFailure failed) {
    base::Value params = base::Value::object();
    put(params, "z", state().userName());
    put(params, "b", state().chanelid());
    put(params, "c", state().gameID());
    post(
        ChannelPaths::kSdkmsgGetmsg, params,
        [success, failed](const Reply& reply) {
            if (ReplyEnvelope::succeeded(reply, ReplyEnvelope::kCodeStatus)) {
                if (success) success(GetNotice::responseWithDic(*reply));
            } else if (failed) {
                // The server's own text is not read; the block gets the fixed message and the code
                // from the field the check used.
                failed(kNoticeRefused, ReplyEnvelope::text(reply, ReplyEnvelope::kCodeStatus));
            }
        },
        [failed](const ChannelError&) {
            if (failed) failed(kServerError, ReplyEnvelope::kRequestFailedCode);
        });
}

void JVLoginAPI::SetRoleInfoWithInfoDic(const base::Value& infoDic, std::function<void()> success,
                                        ReplyEnvelope::MessageFailure failed) {
    // Capturing infoDic by reference is enough because role is used only while the parameters are
    // built, before this method returns; the reply callbacks must not use it.
    auto role = [&infoDic](const char* key) { return base::Json::text(base::find(infoDic, key)); };
    base::Value params = base::Value::object();
    put(params, "z", state().userName());
    put(params, "b", state().gameID());
    put(params, "c", role("roleId"));
    put(params, "d", role("roleName"));
    put(params, "e", role("roleLevel"));
    put(params, "f", role("zoneId"));
    put(params, "x", role("zoneName"));
    put(params, "h", role("ext"));
    put(params, "i", state().appID());
    put(params, "xh", state().subUserName());
    post(
        ChannelPaths::kUserSetRole, params,
        [success, failed](const Reply& reply) {
            if (ReplyEnvelope::succeeded(reply, ReplyEnvelope::kCodeStatus)) {
                if (success) success();
            } else if (failed) {
                failed(kRoleRefused);
            }
        },
        failWith(failed));
}

void JVLoginAPI::doUploadUserOlineTimeBlock(std::function<void(const std::optional<std::string>& message)> block) {
    base::Value params = base::Value::object();
    put(params, "n", state().userName());
    put(params, "g", state().gameID());
    post(
        ChannelPaths::kLoginSetTime, params,
        [block](const Reply& reply) {
            // Every other status, 0 included, and a failed request pass silently. The block must
            // accept a missing message, as "b" may be absent.
            if (ReplyEnvelope::status(reply, kStatus) == -2 && block) block(ReplyEnvelope::text(reply, "b"));
        },
        nullptr);
}

void JVLoginAPI::LonginOutSendToService() {
    base::Value params = base::Value::object();
    put(params, "z", state().userName());
    put(params, "b", state().phoneType());
    put(params, "c", state().gameID());
    put(params, "e", state().chanelid());
    put(params, "f", state().appID());
    put(params, "h", state().version());
    put(params, "d", advertisingId());
    // The answer may come after the player logged in again: it clears only the name
    // of the login it ended, never one stored since.
    const uint64_t writesAtLogout = state().userNameWrites();
    post(
        ChannelPaths::kLoginLogout, params,
        [writesAtLogout](const Reply&) {
            // Say the counter is 4 when the logout is sent: if it is still 4 at the answer, the
            // name is emptied, but if a login has moved it to 5, the name stays. The reply's
            // status plays no part. A failed request has no callback, so the name then stays too.
            if (state().userNameWrites() == writesAtLogout) state().setUserName(std::string());
        },
        nullptr);
}

void JVLoginAPI::userLoginInfoWriteToLocal(const LoginResult& result) {
    if (!result.userName || !result.urserPwd) return;
    std::vector<std::pair<std::string, std::string>> accounts = accountsInStore();
    // Saving [a, 3] into [[a, 1], [b, 2]] gives [[b, 2], [a, 3]]: removing the earlier pair before
    // the append keeps one pair per name and puts the latest login last.
    const auto earlier = std::find_if(accounts.begin(), accounts.end(),
                                      [&result](const auto& account) { return account.first == *result.userName; });
    if (earlier != accounts.end()) accounts.erase(earlier);
    accounts.emplace_back(*result.userName, *result.urserPwd);
    base::Value list = base::Value::array();
    // Each entry must stay an array of exactly two strings, or accountsInStore rejects the whole
    // list at the next read.
    for (const auto& [name, password] : accounts) list.push_back(base::Value::array({name, password}));
    if (!JVKeyChain::save(kAccountsItem, base::Json::writeCompact(list))) {
        base::log("JVLoginAPI: the secure store could not keep the stored accounts");
    }
}
