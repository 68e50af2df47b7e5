/*
 * Answers the HTTP calls of a channel client from accounts, text message codes and orders kept in
 * memory, so a client can log in, manage sub-accounts and pay without a real backend. Each GET or
 * POST enters handle(), which strips the path prefix, serves web pages, decodes the parameters,
 * records the request, applies any configured fault, then runs a member handler or one of the
 * endpoint groups and encodes the reply the way the path's transport asks. Server threads share
 * that state under mutex_: handle() takes it around the handlers, so the handlers and their
 * helpers expect it to be held already. Order matters for the client too: sendSmsCode must precede
 * the calls that check a code, and a top-up order adds its coins when its pay page is opened.
 */
#include "devserver/ChannelServer.h"

#include <ctime>

#include "devserver/ChannelGamesEndpoints.h"
#include "platform/base/Json.h"
#include "platform/base/Md5.h"
#include "platform/base/Pattern.h"
#include "platform/base/Percent.h"
#include "platform/base/Text.h"

namespace {

using base::Value;

// An idle kept-alive connection holds a server thread until this passes, which
// also bounds how long stopping can take.
constexpr time_t kKeepAliveSeconds = 1;
// The one code sendSmsCode stores for whichever phone asks, so a tester can type it without
// receiving a message.
constexpr char kSmsCode[] = "123456";
// Relative to the path prefix, with no leading slash: handle() compares it after stripping the
// prefix, and payPageUrl() appends it to the base URL.
constexpr char kPayPagePath[] = "devpay/pay";
// Credited by each playTime call, whatever duration the client had in mind.
constexpr int64_t kUploadSeconds = 120;
// Reached after 3600 / 120 = 30 playTime calls.
constexpr int64_t kUnverifiedPlayLimit = 3600;
// Status newOrder gives for an amount of zero, apart from the 0 of its other refusals, so a client
// can tell "nothing to pay" from an error.
constexpr int kNeedsNoPayment = 11;

// The handlers compare the result directly with a stored string; an empty optional differs from
// every string, so an absent field counts as a mismatch and needs no check of its own.
std::optional<std::string> text(const Value& params, const char* key) { return base::Json::text(base::find(params, key)); }

// The status sits under "z", but the message key varies by endpoint ("x", "d", "b" or "c"), so the
// caller names it.
Value letters(int status, const char* messageKey, const std::string& message) {
    Value reply = Value::object();
    reply["z"] = status;
    reply[messageKey] = message;
    return reply;
}

// "data" is left out only when null. An empty array is still sent, which lets subAccounts and
// coupons give their list even when they refuse, while addSubAccount's refusals carry no "data" at
// all.
Value codeReply(int status, const std::string& message, Value data = Value()) {
    Value reply = Value::object();
    reply["code"] = status;
    reply["msg"] = message;
    if (!data.is_null()) reply["data"] = std::move(data);
    return reply;
}

// A non-negative amount; no value for anything else.
std::optional<base::Decimal> amount(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::optional<base::Decimal> value = base::Decimal::parse(*text);
    // NaN is ruled out before the comparison, since it is neither below nor above zero. Zero
    // passes here; newOrder refuses it separately.
    if (!value || value->isNaN() || *value < base::Decimal()) return std::nullopt;
    return value;
}

// The fields of an x-www-form-urlencoded text; "+" is a space.
Value formFields(std::string_view form) {
    Value fields = Value::object();
    if (form.empty()) return fields;
    for (const std::string& pair : base::split(form, "&")) {
        const size_t equals = pair.find('=');
        // "+" is replaced before percent-decoding, so an encoded plus survives: "a%2Bb+c" becomes
        // "a%2Bb c" and then "a+b c". With no "=" in the pair, substr(0, npos) takes all of it as
        // the key and the value is empty.
        const std::string key = base::replaceAll(pair.substr(0, equals), "+", " ");
        const std::string value = equals == std::string::npos ? "" : base::replaceAll(pair.substr(equals + 1), "+", " ");
        std::optional<std::string> decodedKey = base::percentDecode(key);
        std::optional<std::string> decodedValue = base::percentDecode(value);
        // One undecodable pair spoils the whole form: the null value is no object, which handle()
        // turns into a 400.
        if (!decodedKey || !decodedValue) return Value();
        // A repeated key keeps its last value.
        fields[*decodedKey] = *decodedValue;
    }
    return fields;
}

// A path absent from the table has no transport, and handle() answers 404 for it even if a handler
// exists.
std::optional<ChannelPaths::Transport> transportOf(const std::string& path) {
    for (const ChannelPaths::Entry& entry : ChannelPaths::all()) {
        if (path == entry.path) return entry.transport;
    }
    return std::nullopt;
}

}  // namespace

// Starts with two sample accounts, one real-named and with balances, the other neither, so both
// branches of the real-name steps can be tried at once.
ChannelServer::ChannelServer(DecodeGzipBase64::KeyTable keyTable, std::string pathPrefix)
    : keyTable_(keyTable), prefix_(std::move(pathPrefix)) {
    // The braces fill Account by position, so a field inserted in the middle of that struct shifts
    // these values.
    accounts_.push_back({"demo01", "pass1234", "13800000001", true, base::Decimal(1000),
                         *base::Decimal::parse("50.00"), *base::Decimal::parse("30.00"), "", 0, {}});
    accounts_.push_back({"demo02", "pass5678", "13800000002", false, {}, {}, {}, "", 0, {}});
    for (Account& sample : accounts_) addDefaultSubAccount(sample);
    httplib::Server& server = host_.server();
    server.set_keep_alive_timeout(kKeepAliveSeconds);
    // Both methods and every path go to handle(), which does its own routing. The lambda holds
    // this, so the server must be stopped before the object goes away; the destructor sees to
    // that.
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); };
    server.Get(".*", handler);
    server.Post(".*", handler);
}

ChannelServer::~ChannelServer() { stop(); }

bool ChannelServer::start(int port) { return host_.start(port); }

// The destructor calls this as well, so after an explicit stop() both parts are stopped a second
// time and must bear it.
void ChannelServer::stop() {
    faults_.stop();
    host_.stop();
}

// Page paths are appended without a separator, so the prefix has to end in a slash.
std::string ChannelServer::baseUrl() const { return host_.baseUrl() + prefix_; }

// The path is given without the prefix, because handle() looks faults up after stripping it.
void ChannelServer::setFault(const std::string& path, Fault fault, double delaySeconds) {
    faults_.set(path, fault, delaySeconds);
}

// Takes mutex_ itself and returns a copy, as server threads may change the balance meanwhile. No
// handler may call it: handle() holds the same mutex while they run. An unknown user gives no
// value, which differs from a balance of zero.
std::optional<base::Decimal> ChannelServer::coinsOf(const std::string& userName) {
    std::lock_guard lock(mutex_);
    const Account* found = account(userName);
    return found ? std::optional<base::Decimal>(found->coins) : std::nullopt;
}

// Zero or less turns the automatic payment off; orderStatus then leaves an order unpaid until its
// pay page is opened.
void ChannelServer::setWeChatPaidAfterPolls(int polls) {
    std::lock_guard lock(mutex_);
    wechatPaidAfterPolls_ = polls;
}

// Balances and the id counter stay, so new ids do not repeat old ones. Pay page links to forgotten
// orders answer 404, and balancePay no longer recognises an earlier game order, so sending it
// again charges again.
void ChannelServer::forgetOrders() {
    std::lock_guard lock(mutex_);
    orders_.clear();
}

void ChannelServer::handle(const httplib::Request& request, httplib::Response& response) {
    // The rest of the routing works on the path after the prefix; a request outside it is refused
    // at once and not recorded.
    if (!base::hasPrefix(request.path, prefix_)) {
        response.status = 404;
        return;
    }
    const std::string path = request.path.substr(prefix_.size());
    // Must come before the lock further down, because payPage takes mutex_ itself. Pay pages and
    // web pages also return before the fault handling, so a fault set on their paths has no
    // effect.
    if (request.method == "GET" && path == kPayPagePath) return payPage(request, response);
    if (request.method == "GET" && webPage(path, response)) {
        // Answered already: recorded only.
        static_cast<void>(requests_.add({request.method, path, ChannelPaths::Transport::WebPage, Value::object()}));
        return;
    }
    const std::optional<ChannelPaths::Transport> transport = transportOf(path);
    const Handler handler = handlerFor(path);
    const bool wallet = ChannelWalletEndpoints::serves(path);
    const bool games = ChannelGamesEndpoints::serves(path);
    const bool welfare = ChannelWelfareEndpoints::serves(path);
    const bool centre = ChannelAccountEndpoints::serves(path);
    const bool reviews = ChannelReviewEndpoints::serves(path);
    // A path needs both a transport entry and someone to answer it. This check also lets the
    // choice below end in the wallet group without testing for it.
    if (!transport || (!handler && !wallet && !games && !welfare && !centre && !reviews)) {
        response.status = 404;
        response.set_content("not served by the devserver", "text/plain");
        return;
    }
    const bool scrambled = *transport == ChannelPaths::Transport::Scrambled;
    Value params;
    if (scrambled) {
        // Scrambled parameters come only in a POST body. Any other method, or a body that does not
        // decode, leaves params null and ends in the 400 below.
        if (request.method == "POST") params = DecodeGzipBase64::decodingRequest(request.body, keyTable_).value_or(Value());
    } else {
        // The raw target is used so that formFields does all the decoding itself: for "/p?a=1%262"
        // it receives "a=1%262" and yields a = "1&2". For a POST the body alone counts and the
        // query string is ignored.
        const size_t query = request.target.find('?');
        params = formFields(request.method == "POST" ? std::string_view(request.body)
                            : query == std::string::npos ? std::string_view()
                                                         : std::string_view(request.target).substr(query + 1));
    }

    // Recorded before the fault and before the decoding check, so requests that end in either
    // still appear, an undecodable one with null parameters. The returned object is kept until
    // handle() returns.
    const auto answering = requests_.add({request.method, path, *transport, params});
    // Runs without mutex_, so a fault that takes its time here does not hold up other requests'
    // handlers. A true result means the response is settled and no handler may run.
    if (faults_.apply(path, response)) return;

    if (!params.is_object()) {
        response.status = 400;
        response.set_content("the request body could not be decoded", "text/plain");
        return;
    }
    Value reply;
    {
        // Held for the whole handler: the handlers pass around pointers into accounts_ and change
        // orders_ without locking. Encoding the reply happens after the release.
        std::lock_guard lock(mutex_);
        // Only the games and reviews groups need the bare user name; the others look their player
        // up through walletPlayer or centrePlayer. An unknown user is passed on as no name, and
        // the group decides what to answer.
        const Account* player = games || reviews ? account(text(params, "username")) : nullptr;
        const std::optional<std::string> playerName = player ? std::optional(player->userName) : std::nullopt;
        // Member handlers win over the groups, so a path listed in handlerFor never reaches a
        // group that also claims it.
        reply = handler   ? (this->*handler)(params)
                : reviews ? reviews_.answer(path, params, playerName)
                : games   ? ChannelGamesEndpoints::answer(path, params, playerName, baseUrl())
                : welfare ? welfare_.answer(path, params, walletPlayer(params), baseUrl())
                : centre  ? centre_.answer(path, params, centrePlayer(params), baseUrl())
                          : wallet_.answer(path, params, walletPlayer(params));
    }
    // Works on the reply as a value, so it has to come before encoding, whereas cut() needs the
    // finished response and comes last.
    faults_.lengthen(path, reply);
    // A reply that cannot be encoded goes out as an empty body.
    if (scrambled) response.set_content(DecodeGzipBase64::codingReply(reply, keyTable_).value_or(""), "text/html");
    else response.set_content(base::Json::writeCompact(reply), "application/json");
    faults_.cut(path, response);
}

ChannelServer::Handler ChannelServer::handlerFor(const std::string& path) const {
    // Built once, on first use, and only read afterwards, so server threads can share it without
    // the mutex. Some handlers stand under two paths, such as alipayOrder and wechatOrder. A new
    // entry also needs its path in ChannelPaths::all(), or handle() answers 404.
    static const std::map<std::string, Handler> handlers = {
        {ChannelPaths::kLoginTelregister, &ChannelServer::phoneLogin},
        {ChannelPaths::kLoginDologin, &ChannelServer::passwordLogin},
        {ChannelPaths::kLoginAutoLogin, &ChannelServer::tokenLogin},
        {ChannelPaths::kLoginRegister, &ChannelServer::registerAccount},
        {ChannelPaths::kLoginOneRegister, &ChannelServer::suggestAccount},
        {ChannelPaths::kSdkhomeYzm, &ChannelServer::sendSmsCode},
        {ChannelPaths::kLoginIdcheck, &ChannelServer::realNameCheck},
        {ChannelPaths::kSdkmsgGetmsg, &ChannelServer::notice},
        {ChannelPaths::kSdkhomeForgetpassword, &ChannelServer::resetPassword},
        {ChannelPaths::kLoginxiaoXiaohao, &ChannelServer::subAccounts},
        {ChannelPaths::kLoginxiaoAddxiaohao, &ChannelServer::addSubAccount},
        {ChannelPaths::kIndexAdddllog, &ChannelServer::chooseSubAccount},
        {ChannelPaths::kUserSetRole, &ChannelServer::roleReport},
        {ChannelPaths::kLoginSetTime, &ChannelServer::playTime},
        {ChannelPaths::kLoginLogout, &ChannelServer::logout},
        {ChannelPaths::kServiceGetkefu, &ChannelServer::sdkInfo},
        {ChannelPaths::kPayBillionGetPayWayios, &ChannelServer::payWays},
        {ChannelPaths::kPayxiaoGetcoupons, &ChannelServer::coupons},
        {ChannelPaths::kTtbpayGetTTB, &ChannelServer::coinBalance},
        {ChannelPaths::kTtbpayGetDJQ, &ChannelServer::voucherBalance},
        {ChannelPaths::kTtbpayBillionTtbnew, &ChannelServer::coinPay},
        {ChannelPaths::kTtbpayBillionDjqpay, &ChannelServer::voucherPay},
        {ChannelPaths::kTtbpayBillionStarcoinpay, &ChannelServer::starPay},
        {ChannelPaths::kAlipayappBillionApppay, &ChannelServer::alipayOrder},
        {ChannelPaths::kAlipayappotherBillionApppay, &ChannelServer::alipayOrder},
        {ChannelPaths::kWxh5BillionH5pay, &ChannelServer::wechatOrder},
        {ChannelPaths::kWxh5otherBillionH5pay, &ChannelServer::wechatOrder},
        {ChannelPaths::kH5payPay, &ChannelServer::webPayOrder},
        {ChannelPaths::kAlipayAlipay, &ChannelServer::alipayTopUp},
        {ChannelPaths::kWxh5ptbWxpay, &ChannelServer::wechatTopUp},
        {ChannelPaths::kPayGetUserSuccess, &ChannelServer::orderStatus},
        {ChannelPaths::kPayPayRecords, &ChannelServer::payRecords},
        {ChannelPaths::kSdkhomexiaoIndex, &ChannelServer::profile},
        {ChannelPaths::kSdkhomeBdtel, &ChannelServer::bindPhone},
        {ChannelPaths::kSdkhomeJiebang, &ChannelServer::unbindPhone},
    };
    auto found = handlers.find(path);
    return found == handlers.end() ? nullptr : found->second;
}

// The stand-in of the payment page: opening it pays the order.
void ChannelServer::payPage(const httplib::Request& request, httplib::Response& response) {
    const auto answering =
        requests_.add({request.method, kPayPagePath, ChannelPaths::Transport::WebPage, Value::object()});
    // Taken here because handle() calls this before reaching its own lock.
    std::lock_guard lock(mutex_);
    const std::string orderId = request.get_param_value("order");
    for (Order& order : orders_) {
        if (order.id != orderId) continue;
        // Only the first opening pays and credits; a reload shows the same page and leaves the
        // balance alone. With 1000 coins and 60 to add, the line below computes 1000 - (-60) =
        // 1060.
        if (!order.paid) {
            order.paid = true;
            // Decimal has no addition: adding is subtracting the negated amount.
            if (Account* owner = account(order.userName)) owner->coins = owner->coins - order.topUpCoins * -1;
        }
        response.set_content("<html><body><h1>支付成功</h1></body></html>", "text/html; charset=utf-8");
        return;
    }
    response.status = 404;
    response.set_content("<html><body><h1>订单不存在</h1></body></html>", "text/html; charset=utf-8");
}

// Leads the client back to payPage, which reads the id from the "order" parameter, so the two must
// keep the same name.
std::string ChannelServer::payPageUrl(const std::string& orderId) const {
    return baseUrl() + kPayPagePath + "?order=" + orderId;
}

// Call with mutex_ held. The player is a snapshot of names and ids, so nothing in it changes the
// account.
std::optional<ChannelWalletEndpoints::Player> ChannelServer::walletPlayer(const Value& params) {
    const Account* found = account(text(params, "username"));
    if (!found) return std::nullopt;
    ChannelWalletEndpoints::Player player{found->userName, {}};
    // Drops the two-letter "xh" that nextId put in front: "xh12" becomes "12".
    for (const SubAccount& sub : found->subAccounts) player.subAccounts.emplace_back(sub.id.substr(2), sub.nickname);
    return player;
}

// Unlike walletPlayer's snapshot, this player can change the account through its rename function,
// which looks the sub-account up by user name and reports whether it was found. Since it writes to
// the account directly, it must not be kept beyond the handler call.
std::optional<ChannelAccountEndpoints::Player> ChannelServer::centrePlayer(const Value& params) {
    Account* found = account(text(params, "username"));
    if (!found) return std::nullopt;
    ChannelAccountEndpoints::Player player{found->userName, {}, nullptr};
    for (const SubAccount& sub : found->subAccounts) player.subAccounts.push_back({sub.userName, sub.nickname, sub.lastUsed});
    // Called under mutex_, while the account (kept in a deque) stays where it is.
    player.rename = [found](const std::string& subUserName, const std::string& nickname) {
        for (SubAccount& sub : found->subAccounts) {
            if (sub.userName != subUserName) continue;
            sub.nickname = nickname;
            return true;
        }
        return false;
    };
    return player;
}

// One counter serves all prefixes, so numbers have gaps within a kind: "order7" may be followed by
// "sid8" and "order9". Apart from the constructor, callers hold mutex_, which keeps two threads
// from drawing the same number.
std::string ChannelServer::nextId(const char* prefix) { return prefix + std::to_string(++counter_); }

// The pointer goes straight into accounts_. Adding an account at the end of a deque leaves it
// valid; erasing one would not. A missing or empty name finds nobody, so handlers can pass a
// parameter on unchecked. Call with mutex_ held.
ChannelServer::Account* ChannelServer::account(const std::optional<std::string>& userName) {
    if (!userName || userName->empty()) return nullptr;
    for (Account& candidate : accounts_) {
        if (candidate.userName == *userName) return &candidate;
    }
    return nullptr;
}

// The answer of every successful login: the account, a sign over the user name, the
// app id and the login time, a fresh token and the box page.
Value ChannelServer::loginReply(Account& account, const Value& params) {
    const std::string loginTime = std::to_string(static_cast<int64_t>(std::time(nullptr)));
    // Replaces the previous token, so a login ends the automatic login of any earlier one. The
    // counter in the hashed text makes it change even for two logins within the same second.
    account.token = base::Md5::hex(account.userName + ":" + nextId("token"));
    Value reply = Value::object();
    reply["z"] = 1;
    reply["b"] = account.userName;
    reply["c"] = account.password;
    // The receiver can recompute this hash from the user name, its own key and the time in "e", so
    // the field order and the exact time text must not change. The key is taken from the request's
    // "x" and counts as empty when absent.
    reply["d"] = base::Md5::hex("username=" + account.userName + "&appkey=" + text(params, "x").value_or("") +
                                "&logintime=" + loginTime);
    reply["e"] = loginTime;
    reply["x"] = "登录成功";
    reply["sid"] = nextId("sid");
    reply["rz"] = account.realNamed ? "0" : "1";  // 1: the login window runs the real-name step
    reply["ic"] = "0";
    reply["isck"] = account.realNamed ? "1" : "0";
    // A number, while its neighbours are strings; realNameCheck sends the same mix. "rz" and "frz"
    // are 1 for an account that is not verified, "isck" and "nrz" are 1 for one that is.
    reply["frz"] = account.realNamed ? 0 : 1;
    reply["nrz"] = account.realNamed ? "1" : "0";
    reply["lmit"] = "0";
    reply["tk"] = account.token;
    reply["url"] = baseUrl() + "box";
    return reply;
}

// Login and registration in one: a phone that belongs to no account gets a new one.
Value ChannelServer::phoneLogin(const Value& params) {
    const std::string phone = text(params, "z").value_or("");
    auto code = smsCodes_.find(phone);
    // Codes are filed by phone, so a code requested for one number does not work for another. A
    // wrong try leaves the stored code in place for the next attempt.
    if (phone.empty() || code == smsCodes_.end() || text(params, "i") != code->second) {
        return letters(0, "x", "验证码错误");
    }
    // Each code logs in once. Erasing invalidates the iterator, so it must follow the comparison
    // above.
    smsCodes_.erase(code);
    for (Account& candidate : accounts_) {
        if (candidate.phone == phone) return loginReply(candidate, params);
    }
    Account created;
    created.userName = "p" + phone;
    // The first eight hex digits of a hash. The user learns this password from "c" in the login
    // reply.
    created.password = base::Md5::hex(phone + nextId("pw")).substr(0, 8);
    created.phone = phone;
    // push_back stores a copy, so the sub-account and the token must go to accounts_.back();
    // changes to created would be lost.
    accounts_.push_back(created);
    addDefaultSubAccount(accounts_.back());
    return loginReply(accounts_.back(), params);
}

Value ChannelServer::passwordLogin(const Value& params) {
    Account* found = account(text(params, "z"));
    // An unknown user and a wrong password get the same answer.
    if (!found || text(params, "b") != found->password) return letters(0, "x", "用户名或密码错误");
    return loginReply(*found, params);
}

Value ChannelServer::tokenLogin(const Value& params) {
    Account* found = account(text(params, "z"));
    const std::optional<std::string> token = text(params, "tk");
    // An account that has not logged in since the start has an empty token; testing for that keeps
    // an empty "tk" from matching it.
    if (!found || !token || found->token.empty() || *token != found->token) return letters(0, "x", "登录已失效，请重新登录");
    return loginReply(*found, params);
}

Value ChannelServer::registerAccount(const Value& params) {
    const std::string userName = text(params, "z").value_or("");
    const std::string password = text(params, "b").value_or("");
    // The length is counted in bytes, and resetPassword applies the same minimum of six.
    if (userName.empty() || password.size() < 6) return letters(0, "d", "账号或密码格式错误");
    if (account(userName)) return letters(0, "d", "该账号已被注册");
    Account created;
    created.userName = userName;
    created.password = password;
    accounts_.push_back(created);
    addDefaultSubAccount(accounts_.back());
    // Registering does not log in: no token is issued, and the client follows up with the returned
    // name and password.
    Value reply = letters(1, "d", "注册成功");
    reply["b"] = userName;
    reply["c"] = password;
    return reply;
}

Value ChannelServer::suggestAccount(const Value&) {
    std::string name;
    // Skips names already taken. The suggestion is not reserved, so registerAccount checks the
    // name again.
    do name = nextId("gh"); while (account(name));
    Value reply = letters(1, "c", "");
    reply["b"] = name;
    return reply;
}

Value ChannelServer::sendSmsCode(const Value& params) {
    std::string phone = text(params, "sj").value_or("");
    // For type 7 the number comes from the account and "sj" is ignored, which suits unbindPhone,
    // where the code must be filed under the bound phone. An unknown user or one without a phone
    // gives an empty number and fails the check below.
    if (text(params, "type") == "7") {
        const Account* found = account(text(params, "username"));
        phone = found ? found->phone : "";
    }
    Value reply = Value::object();
    static const base::Pattern kDigits("[0-9]+");
    // Exactly eleven digits. As this is the only place that stores codes, the later lookups with
    // an empty phone find nothing.
    if (phone.size() != 11 || !kDigits.matchesWhole(phone)) {
        reply["a"] = 0;
        reply["b"] = "请输入正确的手机号";
        return reply;
    }
    // Asking again overwrites the entry, so there is at most one code per phone.
    smsCodes_[phone] = kSmsCode;
    reply["a"] = 1;
    reply["b"] = "验证码已发送";
    reply["c"] = Value::object();
    return reply;
}

Value ChannelServer::realNameCheck(const Value& params) {
    Account* found = account(text(params, "i"));
    if (!found) return letters(0, "b", "用户不存在");
    const std::string idNumber = text(params, "id").value_or("");
    // Seventeen digits and then a digit or X, such as a number ending in "123X". Only this shape
    // is tested, plus a name that is not empty.
    static const base::Pattern kIdNumber("[0-9]{17}[0-9Xx]");
    if (text(params, "r").value_or("").empty() || !kIdNumber.matchesWhole(idNumber)) {
        return letters(0, "b", "身份信息有误");
    }
    // Lifts the play limit in playTime and changes the real-name fields of later logins; the
    // fields below tell the current session the same.
    found->realNamed = true;
    Value reply = letters(1, "b", "认证成功");
    reply["frz"] = 0;
    reply["nrz"] = "1";
    reply["lmit"] = "0";
    return reply;
}

Value ChannelServer::notice(const Value&) {
    return codeReply(1, "获取成功", {{"id", "1"}, {"status", 1}, {"content", "欢迎来到游戏。"}});
}

Value ChannelServer::resetPassword(const Value& params) {
    Value reply = Value::object();
    Account* found = nullptr;
    const std::string phone = text(params, "phone").value_or("");
    for (Account& candidate : accounts_) {
        // An empty phone must not match, since accounts without a phone store an empty one.
        if (!phone.empty() && candidate.phone == phone) found = &candidate;
    }
    auto code = smsCodes_.find(phone);
    const std::string password = text(params, "password").value_or("");
    if (!found || code == smsCodes_.end() || code->second != text(params, "yzm")) {
        reply["a"] = 0;
        reply["b"] = "验证码错误";
    } else if (password.size() < 6) {
        reply["a"] = 0;
        reply["b"] = "密码不少于6位";
    } else {
        found->password = password;
        reply["a"] = 1;
        reply["b"] = "密码修改成功";
    }
    return reply;
}

// Run for every new account, so each has at least one sub-account and exactly one marked as last
// used. For "demo01" it is named "demo01_1", which starts the numbering addSubAccount continues.
void ChannelServer::addDefaultSubAccount(Account& owner) {
    owner.subAccounts.push_back({nextId("xh"), "小号1", owner.userName + "_1", true});
}

// Shared by subAccounts and addSubAccount, so a client receives the full, freshly signed list
// after adding one.
Value ChannelServer::subAccountList(const Account& owner, const Value& params) {
    const std::string loginTime = std::to_string(static_cast<int64_t>(std::time(nullptr)));
    Value rows = Value::array();
    for (const SubAccount& sub : owner.subAccounts) {
        // The id is sent as a number, so the "xh" is cut off first: "xh12" gives 12. An id without
        // digits after two characters would make stoll throw. The sign is built as in loginReply,
        // but over the sub-account's name and with the key from "f".
        rows.push_back({{"id", std::stoll(sub.id.substr(2))},
                        {"nickname", sub.nickname},
                        {"username", sub.userName},
                        {"sign", base::Md5::hex("username=" + sub.userName + "&appkey=" + text(params, "f").value_or("") +
                                                "&logintime=" + loginTime)},
                        {"login_time", loginTime},
                        {"lasttime", sub.lastUsed ? 1 : 0}});
    }
    return rows;
}

Value ChannelServer::subAccounts(const Value& params) {
    Account* found = account(text(params, "z"));
    if (!found) return codeReply(0, "用户不存在", Value::array());
    Value reply = codeReply(1, "获取成功", subAccountList(*found, params));
    reply["headimage"] = "";
    return reply;
}

Value ChannelServer::addSubAccount(const Value& params) {
    Account* found = account(text(params, "z"));
    const std::string name = text(params, "x").value_or("");
    if (!found) return codeReply(0, "用户不存在");
    // Counted in UTF-16 units, not bytes: eight common Chinese characters pass, though they take
    // 24 bytes in UTF-8, while an emoji outside the basic plane counts as two.
    if (name.empty() || base::utf16Length(name) > 8) return codeReply(0, "名称不能超过8个字符");
    // The number is the count before the push plus one, so the second sub-account of "demo01" is
    // "demo01_2". Names stay distinct because nothing here removes a sub-account; removal would
    // need another numbering.
    found->subAccounts.push_back({nextId("xh"), name,
                                  found->userName + "_" + std::to_string(found->subAccounts.size() + 1), false});
    return codeReply(1, "添加成功", subAccountList(*found, params));
}

Value ChannelServer::chooseSubAccount(const Value& params) {
    Value reply = Value::object();
    Account* found = account(text(params, "username"));
    const std::string chosen = text(params, "xh").value_or("");
    SubAccount* sub = nullptr;
    if (found) {
        for (SubAccount& candidate : found->subAccounts) {
            if (candidate.userName == chosen) sub = &candidate;
        }
    }
    // Covers an unknown account as well, since sub is set only when found is, so the code below
    // may use both.
    if (!sub) {
        reply["a"] = 0;
        reply["b"] = "小号不存在";
        return reply;
    }
    // Sets the flag on the chosen one and clears it on the rest, keeping a single last-used entry.
    for (SubAccount& other : found->subAccounts) other.lastUsed = &other == sub;
    reply["a"] = 1;
    reply["b"] = "登录成功";
    return reply;
}

// Returns whether it answered; on false the response is untouched and handle() goes on to the API
// paths. It runs without mutex_, so it must not read accounts or orders.
bool ChannelServer::webPage(const std::string& path, httplib::Response& response) {
    if (const auto article = ChannelGamesEndpoints::articlePage(path)) {
        response.set_content(*article, "text/html; charset=utf-8");
        return true;
    }
    static const std::map<std::string, std::string> pages = {
        {ChannelPaths::kAgreementXieyi, "用户协议"},
        {ChannelPaths::kUserYinsi, "隐私协议"},
        {"Agreement/Information2", "防沉迷系统详情"},
        {"Agreement/rw", "任务中心"},
        {"Agreement/tx", "用户头衔等级说明"},
        {ChannelWelfareEndpoints::kActivityPagePath, "活动详情"},
        {"sdkservicesdk/sdk_kefu_index", "客服中心"},
        {"webchatbot/h5chat.html", "智能客服"},
        {ChannelAccountEndpoints::kDetailPath, "消息详情"},
    };
    auto found = pages.find(path);
    if (found == pages.end()) return false;
    response.set_content("<html><head><meta charset=\"utf-8\"></head><body><h2>" + found->second +
                             "</h2><p>本页为开发服务器的示例内容。</p></body></html>",
                         "text/html; charset=utf-8");
    return true;
}

Value ChannelServer::roleReport(const Value& params) {
    // Only the user is checked; the reported role is not stored.
    if (!account(text(params, "z"))) return codeReply(0, "用户不存在");
    return codeReply(1, "上报成功");
}

Value ChannelServer::playTime(const Value& params) {
    Account* found = account(text(params, "n"));
    if (!found) return letters(0, "b", "用户不存在");
    // Counted before the test, so the call that reaches the limit is itself refused: after 29
    // calls the total is 3480 and the answer is ok, the thirtieth makes 3600 and returns -2. A
    // real-named account keeps counting but is not refused.
    found->playSeconds += kUploadSeconds;
    if (!found->realNamed && found->playSeconds >= kUnverifiedPlayLimit) return letters(-2, "b", "您今日的游戏时长已用完");
    return letters(1, "b", "ok");
}

Value ChannelServer::logout(const Value&) { return letters(1, "b", "退出成功"); }

Value ChannelServer::sdkInfo(const Value&) {
    return codeReply(1, "ok", {{"url", ""}, {"qq", "800000000"}, {"tel", "400-000-0000"}});
}

// The same five ways are offered to everyone; an unknown user is not refused but sees balances of
// zero.
Value ChannelServer::payWays(const Value& params) {
    const Account* found = account(text(params, "zz"));
    Value ways = Value::array();
    ways.push_back({{"z", 1}, {"b", "平台币"}, {"c", 1}});
    ways.push_back({{"z", 4}, {"b", "抵扣券"}, {"c", 1}});
    ways.push_back({{"z", 10}, {"b", "星币"}, {"c", 1}});
    ways.push_back({{"z", 5}, {"b", "支付宝"}, {"c", 1}});
    ways.push_back({{"z", 6}, {"b", "微信支付"}, {"c", 1}});
    Value reply = codeReply(1, "ok", std::move(ways));
    // Balances go out as numbers here, while balanceReply and profile send them as text.
    reply["djq"] = found ? base::doubleValue(found->vouchers.text()) : 0.0;
    reply["ttb"] = found ? base::doubleValue(found->coins.text()) : 0.0;
    reply["starcoin"] = found ? base::doubleValue(found->stars.text()) : 0.0;
    reply["discount"] = 1;
    reply["b_discount"] = 0.9;
    reply["billion"] = false;
    reply["coupon"] = true;
    return reply;
}

Value ChannelServer::coupons(const Value& params) {
    if (!account(text(params, "z"))) return codeReply(0, "用户不存在", Value::array());
    // A missing or invalid amount counts as zero, which makes both coupons unusable instead of
    // failing the call.
    const base::Decimal money = amount(text(params, "mm")).value_or(base::Decimal());
    struct Sample {
        const char* cid;
        const char* name;
        int minimum;
        int value;
        const char* gameId;
    };
    const Sample samples[] = {{"501", "全场通用券", 30, 5, "0"}, {"502", "本游戏专属券", 100, 20, "100"}};
    Value list = Value::array();
    for (const Sample& sample : samples) {
        // Reaching the minimum exactly is enough. For an amount of 50 the coupon with minimum 30
        // gets "1" and the one with 100 gets "0"; both stay in the list.
        const bool usable = !(money < base::Decimal(sample.minimum));
        list.push_back({{"gamename", "演示游戏"}, {"cid", std::stoi(sample.cid)}, {"coupon_name", sample.name},
                        {"pay_money", sample.minimum}, {"coupon_money", sample.value}, {"av_time", "2026-12-31"},
                        {"av", usable ? "1" : "0"}, {"gid", std::stoi(sample.gameId)}});
    }
    return codeReply(1, "ok", std::move(list));
}

// The member pointer picks which balance to read, so coins and vouchers share one body.
Value ChannelServer::balanceReply(const Value& params, base::Decimal Account::*balance) {
    const Account* found = account(text(params, "b"));
    if (!found) return letters(0, "c", "用户不存在");
    Value reply = letters(1, "c", "获取成功");
    reply["b"] = (found->*balance).text();
    return reply;
}

Value ChannelServer::coinBalance(const Value& params) { return balanceReply(params, &Account::coins); }

Value ChannelServer::voucherBalance(const Value& params) { return balanceReply(params, &Account::vouchers); }

// Pays at once from the balance the member pointer names; coinPay, voucherPay and starPay differ
// only in that and in the message for too low a balance.
Value ChannelServer::balancePay(const Value& params, base::Decimal Account::*balance, const char* shortMessage) {
    Account* found = account(text(params, "f"));
    if (!found) return letters(0, "c", "用户不存在");
    const std::optional<base::Decimal> realMoney = amount(text(params, "b"));
    if (!realMoney) return letters(0, "c", "金额错误");
    const std::string way = text(params, "z").value_or("");
    const std::string gameOrder = text(params, "y").value_or("");
    // A repeat of the same game order by the same user, way and amount returns the first order's
    // id and charges nothing. It is looked for before the balance test, so a retry succeeds even
    // if the first payment emptied the balance. Without a game order number nothing can match, and
    // a different amount counts as a new payment.
    for (const Order& earlier : orders_) {
        if (gameOrder.empty() || earlier.userName != found->userName || earlier.way != way ||
            earlier.gameOrder != gameOrder || earlier.amount != realMoney->text())
            continue;
        Value reply = letters(1, "c", "支付成功");
        reply["b"] = earlier.id;
        return reply;
    }
    // A balance equal to the amount is enough and leaves zero, so it cannot go negative.
    if (found->*balance < *realMoney) return letters(0, "c", shortMessage);
    found->*balance = found->*balance - *realMoney;
    Order order;
    order.id = nextId("order");
    order.userName = found->userName;
    order.way = way;
    order.amount = realMoney->text();
    order.gameOrder = gameOrder;
    // No pay page is involved, so the order is stored as paid and payRecords lists it immediately.
    order.paid = true;
    order.createTime = std::time(nullptr);
    orders_.push_back(order);
    Value reply = letters(1, "c", "支付成功");
    reply["b"] = order.id;
    return reply;
}

Value ChannelServer::coinPay(const Value& params) {
    return balancePay(params, &Account::coins, "平台币余额不足");
}

Value ChannelServer::voucherPay(const Value& params) {
    return balancePay(params, &Account::vouchers, "抵扣券余额不足");
}

Value ChannelServer::starPay(const Value& params) { return balancePay(params, &Account::stars, "星币余额不足"); }

// Validates and stores an unpaid order for the endpoints that hand payment to an outside page or
// app. They name their fields differently, so the caller passes the keys to read and the keys for
// a refusal. With no order returned, refusal holds the complete reply.
std::optional<ChannelServer::Order> ChannelServer::newOrder(const Value& params, const char* userKey,
                                                            const char* amountKey, const char* orderKey,
                                                            const std::string& way, Value& refusal,
                                                            const char* statusKey, const char* messageKey) {
    auto refuse = [&](int status, const char* message) {
        refusal = Value::object();
        refusal[statusKey] = status;
        refusal[messageKey] = message;
        return std::nullopt;
    };
    const Account* found = account(text(params, userKey));
    if (!found) return refuse(0, "用户不存在");
    const std::optional<base::Decimal> money = amount(text(params, amountKey));
    if (!money) return refuse(0, "金额错误");
    // Tested after the sign check in amount(), so only an exact zero arrives here.
    if (*money == base::Decimal()) return refuse(kNeedsNoPayment, "无需支付");
    Order order;
    // The client's own order number becomes the id when there is one. Top-ups pass no key and get
    // a generated id, as does an empty number.
    order.id = orderKey ? text(params, orderKey).value_or("") : "";
    if (order.id.empty()) order.id = nextId("order");
    order.userName = found->userName;
    order.way = way;
    order.amount = money->text();
    order.createTime = std::time(nullptr);
    // orders_ keeps a copy, and the caller gets another: changing the returned order does not
    // change the stored one.
    orders_.push_back(order);
    return order;
}

Value ChannelServer::alipayOrder(const Value& params) {
    Value refusal;
    std::optional<Order> order = newOrder(params, "c", "b", "x", "zfb", refusal, "z", "b");
    if (!order) return refusal;
    Value reply = letters(1, "b", "下单成功");
    // The subject is free text from the request, so it is encoded; a raw "&" or "=" in it would
    // split the string at the wrong place.
    reply["c"] = "out_trade_no=" + order->id + "&total_amount=" + order->amount +
                 "&subject=" + base::encodeFormValue(text(params, "l").value_or(""));
    return reply;
}

Value ChannelServer::wechatOrder(const Value& params) {
    Value refusal;
    // Refusals use "code" and "msg" to match the codeReply sent on success. The way "wx" is also
    // what orderStatus looks for when it counts polls.
    std::optional<Order> order = newOrder(params, "c", "b", "x", "wx", refusal, "code", "msg");
    if (!order) return refusal;
    return codeReply(1, "下单成功", payPageUrl(order->id));
}

Value ChannelServer::webPayOrder(const Value& params) {
    Value refusal;
    std::optional<Order> order =
        newOrder(params, "c", "b", "x", text(params, "z").value_or(""), refusal, "z", "b");
    if (!order) return refusal;
    Value reply = letters(1, "b", "下单成功");
    reply["c"] = payPageUrl(order->id);
    return reply;
}

std::optional<ChannelServer::Order> ChannelServer::newTopUp(const Value& params, const std::string& way,
                                                            Value& refusal) {
    std::optional<Order> order = newOrder(params, "c", "b", nullptr, way, refusal, "z", "b");
    // The stored order has to be changed, not the returned copy, because payPage reads the coins
    // from orders_. With mutex_ held, the last entry is still the one newOrder just added. Ten
    // coins are given per unit of money: an amount of 6 yields 60.
    if (order) orders_.back().topUpCoins = *base::Decimal::parse(order->amount) * 10;
    return order;
}

Value ChannelServer::alipayTopUp(const Value& params) {
    Value refusal;
    std::optional<Order> order = newTopUp(params, "zfb", refusal);
    if (!order) return refusal;
    Value reply = letters(1, "b", "下单成功");
    reply["c"] = "out_trade_no=" + order->id + "&total_amount=" + order->amount + "&subject=ptb";
    return reply;
}

Value ChannelServer::wechatTopUp(const Value& params) {
    Value refusal;
    std::optional<Order> order = newTopUp(params, "wx", refusal);
    if (!order) return refusal;
    Value reply = letters(1, "b", "下单成功");
    reply["c"] = payPageUrl(order->id);
    return reply;
}

// Whether the player's newest order is paid.
Value ChannelServer::orderStatus(const Value& params) {
    const std::optional<std::string> userName = text(params, "z");
    // Walks from the newest order back and answers on the first one of this user, so older unpaid
    // orders do not show. Without a user name nothing matches.
    for (auto order = orders_.rbegin(); order != orders_.rend(); ++order) {
        if (order->userName != userName) continue;
        // The increment stands last, so polls are counted only for unpaid "wx" orders while the
        // setting is positive. With a setting of 3, the first two calls answer unpaid and the
        // third marks the order paid.
        if (!order->paid && order->way == "wx" && wechatPaidAfterPolls_ > 0 &&
            ++order->polls >= wechatPaidAfterPolls_) {
            order->paid = true;
        }
        return order->paid ? letters(1, "b", "支付成功") : letters(0, "b", "未支付");
    }
    return letters(0, "b", "没有订单");
}

Value ChannelServer::payRecords(const Value& params) {
    const std::optional<std::string> userName = text(params, "z");
    Value records = Value::array();
    for (const Order& order : orders_) {
        // Unpaid orders are left out; the rest follow in the order they were created.
        if (order.userName != userName || !order.paid) continue;
        // Ten characters such as "2026-01-31" and the ending zero fit in sixteen. The date is in
        // the server's local time zone, and localtime_r fills a local struct instead of a buffer
        // shared between threads.
        char date[16];
        const std::time_t created = order.createTime;
        std::tm parts{};
        localtime_r(&created, &parts);
        std::strftime(date, sizeof date, "%Y-%m-%d", &parts);
        records.push_back({{"z", order.id},
                           {"b", order.amount},
                           {"paytype", order.way},
                           {"create_time", std::to_string(order.createTime)},
                           {"d", date}});
    }
    return codeReply(1, "ok", std::move(records));
}

namespace {

// The reply shape of the account calls below, with the status in "a" and the message in "b", where
// letters() uses "z".
Value accountReply(int status, const std::string& message) {
    Value reply = Value::object();
    reply["a"] = status;
    reply["b"] = message;
    return reply;
}

}  // namespace

Value ChannelServer::profile(const Value& params) {
    const Account* found = account(text(params, "username"));
    if (!found) return accountReply(0, "用户不存在");
    const std::string& phone = found->phone;
    // An eleven-digit phone is masked to its first three and last four digits: 13800000001 shows
    // as 138****0001. Any other length, including an empty phone, goes out as it is.
    Value uinfo = {{"avatar", ""},
                   {"vippic", ""},
                   {"paypic", ""},
                   {"nicename", "玩家" + found->userName},
                   {"user_login", found->userName},
                   {"money", found->coins.text()},
                   {"djq", found->vouchers.text()},
                   {"starcoin", found->stars.text()},
                   {"ismobile", !phone.empty()},
                   {"mobile", phone.size() == 11 ? phone.substr(0, 3) + "****" + phone.substr(7) : phone},
                   {"id_card", found->realNamed},
                   {"weidu", centre_.unreadCount(found->userName)}};
    Value reply = accountReply(1, "获取成功");
    // The fixed coupon summary agrees with the two samples in coupons(): 5 + 20 = 25. Change them
    // together.
    reply["c"] = {{"uinfo", std::move(uinfo)}, {"coupon", {{"money", "25"}, {"count", 2}}}};
    return reply;
}

Value ChannelServer::bindPhone(const Value& params) {
    Account* found = account(text(params, "username"));
    if (!found) return accountReply(0, "用户不存在");
    const std::string phone = text(params, "tel").value_or("");
    auto code = smsCodes_.find(phone);
    // The code must have been requested for the new number, not for the one bound so far. An empty
    // "tel" fails here, as no code is filed under it.
    if (code == smsCodes_.end() || code->second != text(params, "newcode")) return accountReply(0, "验证码错误");
    for (const Account& other : accounts_) {
        // Keeps a phone on one account at most, which phoneLogin and resetPassword count on when
        // they search by phone. Binding one's own number again is allowed. The code is erased only
        // after this check, so a refusal does not use it up.
        if (&other != found && other.phone == phone) return accountReply(0, "该手机号已被绑定");
    }
    smsCodes_.erase(code);
    found->phone = phone;
    return accountReply(1, "绑定成功");
}

Value ChannelServer::unbindPhone(const Value& params) {
    Account* found = account(text(params, "username"));
    if (!found || found->phone.empty()) return accountReply(0, "未绑定手机号");
    // Looked up under the phone on the account, not one from the request, so the code has to have
    // been asked for that number; sendSmsCode's type 7 does this.
    auto code = smsCodes_.find(found->phone);
    if (code == smsCodes_.end() || code->second != text(params, "code")) return accountReply(0, "验证码错误");
    smsCodes_.erase(code);
    // An empty phone means none is bound. The number can then be bound to another account.
    found->phone.clear();
    return accountReply(1, "解绑成功");
}
