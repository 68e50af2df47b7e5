/*
 * Answers five boot and pop-up requests with fixed samples once their parameters pass. The
 * constructor binds each path to a handler, which returns its refusal first and builds the success
 * reply only after its checks. Three handlers share checkSign, which reads parameters through
 * field, so missing, null and empty ones are refused alike. What changes between requests is the
 * counter of pop-up offers, lowered atomically because several server threads may report at once.
 */
#include "devserver/BootEndpoints.h"

#include <string>
#include <utility>

#include "devserver/BootSamples.h"
#include "platform/base/Md5.h"

namespace {

using base::Value;

Value refusal(int code, const std::string& msg) { return {{"code", code}, {"msg", msg}}; }

std::string field(const ApiServer::Recorded& request, const char* name) {
    const Value* value = base::find(request.params, name);
    return value && !value->is_null() ? base::describe(*value) : "";
}

}  // namespace

BootEndpoints::BootEndpoints(ApiServer& server, std::string signKey) : signKey_(std::move(signKey)) {
    // boot and question are static and need no object; the three lambdas capture this and so
    // depend on the object's lifetime.
    server.setEndpoint("/report/boot", &BootEndpoints::boot);
    server.setEndpoint("/report/online", [this](const Recorded& request) { return online(request); });
    server.setEndpoint("/boot/level", [this](const Recorded& request) { return level(request); });
    server.setEndpoint("/boot/luck", [this](const Recorded& request) { return luck(request); });
    server.setEndpoint("/question/index", &BootEndpoints::question);
}

std::optional<Value> BootEndpoints::checkSign(const Recorded& request,
                                              std::initializer_list<const char*> fields) const {
    std::string text;
    for (const char* name : fields) {
        if (field(request, name).empty()) return refusal(403, std::string("缺少参数 ") + name);
        text += field(request, name);
    }
    if (field(request, "random").empty()) return refusal(403, "缺少参数 random");
    // The order of the caller's names is part of the sign: with the texts game_id 7, role_id 8,
    // server_id 9, super_user_id 10 and random 55, online hashes "7891055" followed by the key.
    if (base::Md5::hex(text + field(request, "random") + signKey_) != field(request, "sign")) {
        return refusal(403, "签名错误");
    }
    return std::nullopt;
}

Value BootEndpoints::boot(const Recorded& request) {
    for (const char* name : {"super_user_id", "game_id", "role_id", "server_id", "player_id"}) {
        if (field(request, name).empty()) return refusal(403, std::string("缺少参数 ") + name);
    }
    return BootSamples::bootReply();
}

Value BootEndpoints::online(const Recorded& request) {
    // Checked before the counter is touched, so a refused report uses up no offer.
    if (auto refused = checkSign(request, {"game_id", "role_id", "server_id", "super_user_id"})) return *refused;
    Value reply = BootSamples::onlineReply();
    // This reply takes one of the offers left, if they are counted.
    int left = onlinePopUpOffers_.load();
    // A failed exchange reloads left and the test runs again, so the count can't drop below 0.
    // Success leaves left at the old value: with 1 offer this report sees 1 and keeps its data,
    // the next sees 0 and gets an empty array. At -1 the loop is skipped and the data stays.
    while (left > 0 && !onlinePopUpOffers_.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) reply["data"] = Value::array();
    return reply;
}

Value BootEndpoints::level(const Recorded& request) const {
    if (auto refused = checkSign(request, {"game_id", "role_id", "server_id", "platform_id", "level"})) {
        return *refused;
    }
    return BootSamples::levelReply();
}

Value BootEndpoints::luck(const Recorded& request) const {
    if (auto refused = checkSign(request, {"menu_id", "good_id", "platform_id", "super_user_id", "role_id", "player_id",
                                           "server_id", "game_id", "remarks"})) {
        return *refused;
    }
    return {{"code", 200}, {"msg", "领取成功"}, {"data", Value::object()}};
}

Value BootEndpoints::question(const Recorded& request) {
    const std::string theme = field(request, "theme_id");
    // A missing theme_id arrives as an empty text and is refused by the same test.
    if (theme != "1" && theme != "2") return refusal(403, "主题不存在");
    return BootSamples::questionReply(theme);
}
