/*
 * Answers login, role report, order, web pay and order check from small in-memory maps. The
 * constructors register lambdas with ApiServer, whose threads call them with the parsed request.
 * The endpoints are tied together by state: a login creates the platform user id that enter looks
 * up, and an order creates the id that the pay page and the order check ask for. mutex_ guards
 * this state and is not recursive; signMatches takes it itself, so handlers check the sign before
 * they lock.
 */
#include "devserver/AggregationServer.h"

#include "platform/base/Json.h"
#include "platform/base/Md5.h"
#include "platform/base/Percent.h"
#include "platform/base/Settings.h"

namespace {

// The code travels in the JSON body only: answer() sets no HTTP status for an endpoint's reply, so
// a client has to read code to notice the refusal.
base::Value refusal(int code, const std::string& msg) { return {{"code", code}, {"msg", msg}}; }

// The named text field of a request; "" when it is missing.
std::string field(const ApiServer::Recorded& request, const char* name) {
    // A value that is not a string counts as missing too: money sent as the JSON number 6 is
    // refused, while the text "6" passes.
    const base::Value* value = base::find(request.params, name);
    return value && value->is_string() ? value->get<std::string>() : "";
}

}  // namespace

AggregationServer::AggregationServer(std::string cipherKey, std::string cipherIV)
    : ApiServer(std::move(cipherKey), std::move(cipherIV)), signKey_(base::Settings::stringOr("aggregationSignKey", "")) {
    installEndpoints();
}

AggregationServer::AggregationServer() : signKey_(base::Settings::stringOr("aggregationSignKey", "")) {
    installEndpoints();
}

// The base destructor also stops the server, but it runs after this class's mutex and maps are
// gone. The endpoints capture this, so a handler still running then would use destroyed members.
AggregationServer::~AggregationServer() { stop(); }

std::unique_ptr<AggregationServer> AggregationServer::startFromSettings() {
    auto server = std::make_unique<AggregationServer>();
    // Set before the server listens, so that the first "/init" reply already carries the notice.
    server->setInitNotice(demoNotice(base::Settings::stringOr("platformWebURL", "") + "/index.html"));
    return ApiServer::startFromSettings(std::move(server), "aggregationBaseURL", "aggregation server");
}

base::Value AggregationServer::demoNotice(const std::string& link) {
    const base::Value body = {{"content",
                               "亲爱的玩家：\n欢迎来到游戏！新服「星河」今日10:00火爆开启，登录即可领取新手礼包。"
                               "冲级、充值与限时活动的详细规则，请查看："},
                              {"url_content", "活动说明"},
                              {"url", link}};
    // notice_url holds the JSON text of body, not a bare address, so the reply contains an object
    // serialized inside a string.
    return {{"notice_title", "开服公告"}, {"notice_type", "3"}, {"notice_url", body.dump()}};
}

void AggregationServer::installEndpoints() {
    setEndpoint("/init", [this](const Recorded&) { return init(); });
    setEndpoint("/login/index", [this](const Recorded& request) { return login(request); });
    setEndpoint("/login/enter", [this](const Recorded& request) { return enter(request); });
    installRoleAndOrderEndpoints();
}

// The setters lock because a handler may be reading the same state on a server thread; a change
// shows from the next locked read on.
void AggregationServer::setInitNotice(base::Value notice) {
    std::lock_guard lock(mutex_);
    initNotice_ = std::move(notice);
}

void AggregationServer::setInitExtendStatus(std::string status) {
    std::lock_guard lock(mutex_);
    initExtendStatus_ = std::move(status);
}

void AggregationServer::setLoginRefusal(std::optional<Refusal> refusal) {
    std::lock_guard lock(mutex_);
    loginRefusal_ = std::move(refusal);
}

base::Value AggregationServer::init() const {
    std::lock_guard lock(mutex_);
    base::Value data = {{"extend_status", initExtendStatus_}};
    // notice_data stays an object in every case: a null notice goes out as {}.
    data["notice_data"] = initNotice_.is_object() ? initNotice_ : base::Value::object();
    return {{"code", 200}, {"msg", "ok"}, {"data", data}};
}

base::Value AggregationServer::login(const Recorded& request) {
    for (const char* name : {"game_id", "token", "uid"}) {
        if (field(request, name).empty()) return refusal(403, std::string("缺少参数 ") + name);
    }
    if (field(request, "platform_id") != kPlatformId || field(request, "os_type") != "2") {
        return refusal(403, "平台参数错误");
    }
    std::lock_guard lock(mutex_);
    // Comes after the field checks, so a malformed request still gets its 403, and before the id
    // and token steps, so a refused login uses up neither.
    if (loginRefusal_) return refusal(loginRefusal_->code, loginRefusal_->msg);
    const std::string uid = field(request, "uid");
    auto known = userIds_.find(uid);
    if (known == userIds_.end()) {
        // Entries are not removed, so the map's size gives the next free id: the first uid gets
        // 9001, the second 9002, and a repeated login of the first finds 9001 again.
        known = userIds_.emplace(uid, std::to_string(kFirstUserId + userIds_.size())).first;
    }
    // The counter changes the hashed text at each login, "u:1" and then "u:2", so one uid gets
    // different tokens.
    const std::string token = base::Md5::hex(uid + ":" + std::to_string(++logins_));
    return {{"code", 200}, {"msg", "登录成功"}, {"data", {{"super_user_id", known->second}, {"token", token}}}};
}

base::Value AggregationServer::enter(const Recorded& request) const {
    for (const char* name : {"game_id", "super_user_id", "service_id", "service_name"}) {
        if (field(request, name).empty()) return refusal(403, std::string("缺少参数 ") + name);
    }
    std::lock_guard lock(mutex_);
    for (const auto& [uid, userId] : userIds_) {
        if (userId == field(request, "super_user_id")) return {{"code", 200}, {"msg", "ok"}, {"data", base::Value::object()}};
    }
    return refusal(500, "用户不存在");
}

// Role report, order and web pay.

void AggregationServer::installRoleAndOrderEndpoints() {
    setEndpoint("/role/index", [this](const Recorded& request) { return role(request); });
    setEndpoint("/order/index", [this](const Recorded& request) { return order(request); });
    setPageEndpoint("/pay/index", [this](const Recorded& request) { return payPage(request); });
    setEndpoint("/checkorder/index", [this](const Recorded& request) { return checkOrder(request); });
}

void AggregationServer::setSignKey(std::string key) {
    std::lock_guard lock(mutex_);
    signKey_ = std::move(key);
}

void AggregationServer::setOrderExtendStatus(std::string status) {
    std::lock_guard lock(mutex_);
    orderExtendStatus_ = std::move(status);
}

void AggregationServer::setOrdersPaid(bool paid) {
    std::lock_guard lock(mutex_);
    ordersPaid_ = paid;
}

void AggregationServer::forgetOrders() {
    std::lock_guard lock(mutex_);
    orders_.clear();
}

// Joins the texts without separators in the order given, then random, then the key: order_id
// 70001, pay_type 1, random "ab" and key "k" hash "700011abk". The list must therefore keep the
// order in which the client signs. An empty random fails whatever the sign. Callers must not hold
// mutex_ here.
bool AggregationServer::signMatches(const Recorded& request, std::initializer_list<const char*> fields) const {
    std::string joined;
    for (const char* name : fields) joined += field(request, name);
    joined += field(request, "random");
    std::lock_guard lock(mutex_);
    return !field(request, "random").empty() && field(request, "sign") == base::Md5::hex(joined + signKey_);
}

base::Value AggregationServer::role(const Recorded& request) {
    for (const char* name : {"super_user_id", "game_id", "service_id", "service_name", "role_id", "role_name",
                             "role_level"}) {
        if (field(request, name).empty()) return refusal(403, std::string("缺少参数 ") + name);
    }
    if (field(request, "os_type") != "2") return refusal(403, "平台参数错误");
    if (!signMatches(request, {"super_user_id", "game_id", "service_id"})) return refusal(403, "签名错误");
    std::lock_guard lock(mutex_);
    // The same game role id may occur under another user or server, so all three form the key:
    // role 7 of user 9001 on server 1 is "9001/1/7".
    const std::string key =
        field(request, "super_user_id") + "/" + field(request, "service_id") + "/" + field(request, "role_id");
    auto known = roleIds_.find(key);
    if (known == roleIds_.end()) known = roleIds_.emplace(key, std::to_string(kFirstRoleId + roleIds_.size())).first;
    return {{"code", 200}, {"msg", "角色上报成功"}, {"data", {{"role_id", known->second}}}};
}

base::Value AggregationServer::order(const Recorded& request) {
    for (const char* name : {"good_id", "good_name", "platform_id", "game_id", "game_order_sn", "super_user_id",
                             "money", "service_id", "role_id"}) {
        if (field(request, name).empty()) return refusal(403, std::string("缺少参数 ") + name);
    }
    if (field(request, "os_type") != "2") return refusal(403, "平台参数错误");
    if (!signMatches(request, {"super_user_id", "platform_id", "game_order_sn", "game_id"})) {
        return refusal(403, "签名错误");
    }
    std::lock_guard lock(mutex_);
    // Counts the orders made rather than using the map's size, which forgetOrders() sets back to
    // zero; otherwise 70001 would be given out again.
    const std::string orderId = std::to_string(kFirstOrderId + ordersMade_++);
    orders_[orderId] = field(request, "game_order_sn");
    return {{"code", 200},
            {"msg", "下单成功"},
            {"data", {{"order_id", orderId}, {"extend_status", orderExtendStatus_}}}};
}

ApiServer::Page AggregationServer::payPage(const Recorded& request) const {
    const std::string orderId = field(request, "order_id");
    const std::string payType = field(request, "pay_type");
    // Unlike the JSON refusals, a refused page carries 403 as its HTTP status, since a Page brings
    // its own.
    auto refused = [](const char* text) {
        return Page{403, "text/html; charset=utf-8",
                    std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>") + text +
                        "</p></body></html>"};
    };
    if (payType != "1" && payType != "2") return refused("支付方式错误");
    if (!signMatches(request, {"order_id", "pay_type"})) return refused("签名错误");
    {
        std::lock_guard lock(mutex_);
        if (!orders_.count(orderId)) return refused("订单不存在");
    }
    // Depends on the order id and random alone, so repeating a request gives the same link. The
    // WeChat link uses the 32 hex characters in two halves, as prepayid and noncestr.
    const std::string nonce = base::Md5::hex("nonce:" + orderId + ":" + field(request, "random"));
    std::string link;
    if (payType == "2") {
        link = "weixin://wap/pay?prepayid%3Dwx" + nonce.substr(0, 16) + "&package=" + orderId + "&noncestr=" +
               nonce.substr(16) + "&sign=" + base::Md5::hex(orderId + nonce);
    } else {
        const base::Value payload = {{"requestType", "SafePay"},
                                     {"fromAppUrlScheme", "alipays"},
                                     {"dataString", "h5_route_token=\"" + nonce + "\"&is_h5_route=\"true\""}};
        link = "alipay://alipayclient/?" + base::encodeFormValue(base::Json::writeCompact(payload));
    }
    // The link goes into the script as a JSON string; it holds no "<".
    return Page{200, "text/html; charset=utf-8",
                "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>支付</title></head>"
                "<body><p>正在前往支付…</p><script>location.href = " +
                    base::Json::writeCompact(base::Value(link)) + ";</script></body></html>"};
}

base::Value AggregationServer::checkOrder(const Recorded& request) const {
    std::lock_guard lock(mutex_);
    // The code tells an unknown order (404) from an unpaid one (500); ordersPaid_ is one switch
    // for all known orders.
    if (!orders_.count(field(request, "order_id"))) return refusal(404, "订单不存在");
    if (!ordersPaid_) return refusal(500, "订单未支付");
    return {{"code", 200}, {"msg", "支付成功"}, {"data", {{"order_id", field(request, "order_id")}}}};
}
