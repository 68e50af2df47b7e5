#include "devserver/AggregationServer.h"

#include "platform/base/Md5.h"

namespace {

base::Value refusal(int code, const std::string& msg) { return {{"code", code}, {"msg", msg}}; }

// The named text field of a request; "" when it is missing.
std::string field(const ApiServer::Recorded& request, const char* name) {
    const base::Value* value = base::find(request.params, name);
    return value && value->is_string() ? value->get<std::string>() : "";
}

}  // namespace

AggregationServer::AggregationServer(std::string cipherKey, std::string cipherIV)
    : ApiServer(std::move(cipherKey), std::move(cipherIV)) {
    installEndpoints();
}

AggregationServer::AggregationServer() { installEndpoints(); }

AggregationServer::~AggregationServer() { stop(); }

std::unique_ptr<AggregationServer> AggregationServer::startFromSettings() {
    return ApiServer::startFromSettings(std::make_unique<AggregationServer>(), "aggregationBaseURL",
                                        "aggregation server");
}

void AggregationServer::installEndpoints() {
    setEndpoint("/init", [this](const Recorded&) { return init(); });
    setEndpoint("/login/index", [this](const Recorded& request) { return login(request); });
    setEndpoint("/login/enter", [this](const Recorded& request) { return enter(request); });
}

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
    if (loginRefusal_) return refusal(loginRefusal_->code, loginRefusal_->msg);
    const std::string uid = field(request, "uid");
    auto known = userIds_.find(uid);
    if (known == userIds_.end()) {
        known = userIds_.emplace(uid, std::to_string(kFirstUserId + userIds_.size())).first;
    }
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
