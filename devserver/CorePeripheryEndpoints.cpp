/*
 * Answers three panel requests with fixed sample data. The constructor hands the server one
 * handler per path, and the server calls them later, on its own threads. The notice and
 * sub-account handlers first check their fields with hasFields() and turn an incomplete request
 * away through refusal(). The image list depends on state instead: setImageBaseUrl() and
 * menuImages() share the base address under the mutex.
 */
#include "devserver/CorePeripheryEndpoints.h"

#include "platform/base/Md5.h"

namespace {

base::Value refusal(const std::string& msg) { return {{"code", 403}, {"msg", msg}}; }

// Whether the request carries every named field as a non-empty text.
bool hasFields(const ApiServer::Recorded& request, std::initializer_list<const char*> names) {
    // A field of another type counts as missing: game_id sent as the number 1001 is refused, while
    // the text "1001" passes.
    for (const char* name : names) {
        const base::Value* value = base::find(request.params, name);
        if (!value || !value->is_string() || value->get<std::string>().empty()) return false;
    }
    return true;
}

// The id is sent as text and the token is derived from it, as the MD5 of "sub-account:9101" for
// 9101, so a sub-account keeps its token across requests and restarts.
base::Value subAccount(const char* role, const char* service, int userId) {
    const std::string id = std::to_string(userId);
    return {{"role_name", role},
            {"service_name", service},
            {"super_user_id", id},
            {"token", base::Md5::hex("sub-account:" + id)}};
}

}  // namespace

void CorePeripheryEndpoints::setImageBaseUrl(std::string url) {
    std::lock_guard lock(mutex_);
    imageBaseUrl_ = std::move(url);
}

CorePeripheryEndpoints::CorePeripheryEndpoints(ApiServer& server) {
    // Captures this because the list needs the image address; the other two handlers are static
    // and touch no member.
    server.setEndpoint(kMenuImagesPrefix, [this](const Recorded&) { return menuImages(); });
    server.setEndpoint("/notice/index", [](const Recorded& request) { return notice(request); });
    server.setEndpoint("/usertrumpet/index", [](const Recorded& request) { return subAccounts(request); });
}

base::Value CorePeripheryEndpoints::menuImages() const {
    std::lock_guard lock(mutex_);
    // Until setImageBaseUrl() is called the address is empty, and the paths come out as
    // "/luck_v1.png" and "/shop_v1.png" without a host.
    const base::Value images = {{{"resourcePath", imageBaseUrl_ + "/luck_v1.png"}, {"resourceName", "img_luck"}},
                                {{"resourcePath", imageBaseUrl_ + "/shop_v1.png"}, {"resourceName", "img_shop"}}};
    return {{"code", 200}, {"msg", "ok"}, {"data", images}};
}

base::Value CorePeripheryEndpoints::notice(const Recorded& request) {
    if (!hasFields(request, {"game_id", "platform_id"})) return refusal("缺少参数 game_id 或 platform_id");
    const base::Value data = {{"title", "健康游戏公告"},
                              {"content",
                               "本游戏适合12岁以上的玩家进入。\n"
                               "1. 本游戏为角色扮演类游戏，含有少量卡通形式的战斗场景，无血腥暴力内容。\n"
                               "2. 游戏中有陌生人社交系统，请注意保护个人隐私。\n"
                               "3. 抵制不良游戏，拒绝盗版游戏；注意自我保护，谨防受骗上当。\n"
                               "4. 适度游戏益脑，沉迷游戏伤身；合理安排时间，享受健康生活。"}};
    return {{"code", 200}, {"msg", "ok"}, {"data", data}};
}

base::Value CorePeripheryEndpoints::subAccounts(const Recorded& request) {
    if (!hasFields(request, {"game_id", "plat_id"})) return refusal("缺少参数 game_id 或 plat_id");
    const base::Value accounts = {subAccount("青云剑客", "华东一区", 9101), subAccount("月下独酌", "华东二区", 9102),
                                  subAccount("小号三", "新服·星河", 9103)};
    return {{"code", 200}, {"msg", "ok"}, {"data", accounts}};
}
