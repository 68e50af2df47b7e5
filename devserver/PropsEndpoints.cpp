/*
 * Answers the props SDK's requests with sample data and a little state. The constructor binds each
 * path to a member function; most handlers that claim, buy or play first pass the request through
 * checkSigned() and return its refusal unchanged. Fixed content is built on the spot or taken from
 * MenuSamples, while menus 19 and 20 and the mini-game calls go to miniGames_, so a claim or a
 * guess shows in the next menu reply. mutex_ guards the draw, order and questionnaire counters;
 * miniGames_ has a lock of its own.
 */
#include "devserver/PropsEndpoints.h"

#include <utility>
#include <vector>

#include "devserver/MenuSamples.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/base/Md5.h"
#include "platform/base/Text.h"

namespace {

using base::Value;

Value reply(int code, const std::string& msg, Value data = Value::object()) {
    return {{"code", code}, {"msg", msg}, {"data", std::move(data)}};
}

// Unlike reply(), this leaves out the "data" key altogether.
Value refusal(int code, const std::string& msg) { return {{"code", code}, {"msg", msg}}; }

// The named field of a request as text; "" when it is missing.
std::string field(const ApiServer::Recorded& request, const char* name) {
    const Value* value = base::find(request.params, name);
    // An explicit null reads as "", so the checks for required fields refuse it just like an
    // absent one.
    return value && !value->is_null() ? base::describe(*value) : "";
}

// Names and ids repeat after five while the amount keeps growing: entry 0 is 10 of mid 2000, entry
// 4 is 50 of mid 2004, and a sixth would be 60 of mid 2000 again.
Value prizes(int count) {
    static const char* const names[] = {"元宝", "金币", "强化石", "经验丹", "宝石袋"};
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"amount", (i + 1) * 10},
                        {"desc", std::string(names[i % 5]) + "，放入背包后可使用"},
                        {"mid", std::to_string(2000 + i % 5)},
                        {"bind", 1},
                        {"type", 1},
                        {"name", names[i % 5]},
                        {"icon", base::format("/static/props/%d.png", 2000 + i % 5)}});
    }
    return list;
}

// One step of the questionnaire; step 3 is the last, after which it is completed.
Value questionnaire(int step) {
    Value list = Value::array();
    if (step == 1) {
        // The contents field is JSON text inside a string, not an array, so the reader has to
        // parse it a second time.
        list.push_back({{"id", "11"},
                        {"title", "您的年龄段？"},
                        {"types", "1"},
                        {"contents", R"(["18岁以下","18-25岁","26-35岁","35岁以上"])"}});
        list.push_back({{"id", "12"},
                        {"title", "您喜欢哪些玩法？"},
                        {"types", "2"},
                        {"contents", R"(["转盘","翻牌","限时礼包","累计充值"])"}});
    } else if (step == 2) {
        list.push_back({{"id", "21"}, {"title", "您对本游戏的建议"}, {"types", "4"}, {"contents", "[]"}});
    } else {
        // Taken for step 3 and also past it, so a completed questionnaire still lists the last
        // step's questions.
        list.push_back({{"id", "31"}, {"title", "收件人"}, {"types", "3"}, {"contents", "[]"}});
        list.push_back({{"id", "32"}, {"title", "联系电话"}, {"types", "3"}, {"contents", "[]"}});
    }
    // Step 4 means completed: it is reported as steps "3" with status "1", while steps 1 to 3
    // carry status "0".
    return {{"themeId", "1"},
            {"title", "玩家问卷"},
            {"contents", "完成问卷即可领取礼包"},
            {"steps", std::to_string(step > 3 ? 3 : step)},
            {"status", step > 3 ? "1" : "0"},
            {"rules", "每位玩家仅可参与一次。"},
            {"questionTitle", base::format("第%d步", step > 3 ? 3 : step)},
            {"questionContent", "请如实填写"},
            {"list", list}};
}

}  // namespace

// The handlers capture this, which is why the object must outlive the serving and cannot be
// copied.
PropsEndpoints::PropsEndpoints(ApiServer& server, std::string signKey) : signKey_(std::move(signKey)) {
    server.setEndpoint("/newmenu/index", [this](const Recorded& r) { return menu(r); });
    server.setEndpoint("/boot/redlist", [this](const Recorded& r) { return redDots(r); });
    // These paths share one handler that branches on request.path. A path added here without a
    // branch in shop() would be treated as an exchange.
    for (const char* path : {"/shop/coins", "/shop/signin", "/shop/gift", "/shop/loopgift", "/shop/exchange"}) {
        server.setEndpoint(path, [this](const Recorded& r) { return shop(r); });
    }
    server.setEndpoint("/plat/", [this](const Recorded& r) { return games(r); });
    // claim() cuts this prefix off request.path by its length, and answer() does the same with its
    // own, so a path changed here must be changed there too.
    server.setEndpoint("/getprop/", [this](const Recorded& r) { return claim(r); });
    server.setEndpoint("/neworder/index", [this](const Recorded& r) { return order(r); });
    for (const char* path : {"/luckflop/get", "/infinitebrush/start", "/infinitebrush/end", "/infinitebrush/getall"}) {
        server.setEndpoint(path, [this](const Recorded& r) { return miniGame(r); });
    }
    server.setEndpoint("/api/v1/question/list", [this](const Recorded& r) { return questions(r); });
    server.setEndpoint("/api/v1/question/answer/select/", [this](const Recorded& r) { return answer(r); });
    server.setEndpoint("/api/v1/newStat/downloadLog/add", [this](const Recorded& r) { return downloadLog(r); });
    server.setEndpoint("/api/v1/privileges/api/findPrivilege4/", [this](const Recorded& r) { return privileges(r); });
    server.setEndpoint("/crash/index", [this](const Recorded& r) { return crash(r); });
}

// Checks presence first, so the reply names the first missing field; only a complete form gets as
// far as the sign. Since remarks must not be empty, a caller with nothing to say still has to send
// some text, such as "0" for no taps.
std::optional<Value> PropsEndpoints::checkSigned(const Recorded& request, bool withOperation) const {
    std::vector<const char*> required = {"game_id",   "role_id", "server_id", "platform_id", "super_user_id",
                                         "player_id", "remarks", "random",    "sign"};
    if (withOperation) required.insert(required.end(), {"menu_id", "good_id"});
    for (const char* name : required) {
        if (field(request, name).empty()) return refusal(403, std::string("缺少参数 ") + name);
    }
    // The signed text is the values joined without separators, in exactly this order, which
    // differs from the order of the presence check. In the long form menu_id "19" and good_id "60"
    // put "1960" in front of platform_id. The sign key comes last, and the sign itself is not part
    // of the text.
    std::string text = withOperation ? field(request, "menu_id") + field(request, "good_id") : "";
    for (const char* name :
         {"platform_id", "super_user_id", "role_id", "player_id", "server_id", "game_id", "remarks", "random"}) {
        text += field(request, name);
    }
    // Compared as text, so the sign must be written just as Md5::hex writes it, letter case
    // included.
    if (base::Md5::hex(text + signKey_) != field(request, "sign")) return refusal(403, "签名错误");
    return std::nullopt;
}

std::optional<Value> PropsEndpoints::checkCrashReport(const Recorded& request) const {
    for (const char* name : {"osType", "osVersion", "time", "channelId", "gameId", "crashLog", "crashType", "sign"}) {
        if (field(request, name).empty()) return refusal(403, std::string("缺少参数 ") + name);
    }
    // This form has an order of its own; crashLog and crashType are required but do not enter the
    // text.
    const std::string text = field(request, "osType") + field(request, "gameId") + field(request, "channelId") +
                             field(request, "time") + field(request, "osVersion") + signKey_;
    if (base::Md5::hex(text) != field(request, "sign")) return refusal(403, "签名错误");
    return std::nullopt;
}

Value PropsEndpoints::menu(const Recorded& request) const {
    const std::string menuId = field(request, "menu_id");
    if (menuId.empty()) return refusal(403, "缺少参数 menu_id");
    // These two menus depend on what the player has done, so they come from the live state instead
    // of the fixed samples.
    if (menuId == "19") return reply(200, "ok", miniGames_.luckFlopMenu());
    if (menuId == "20") return reply(200, "ok", miniGames_.infiniteRechargeMenu());
    return reply(200, "ok", MenuSamples::data(menuId));
}

Value PropsEndpoints::redDots(const Recorded&) const {
    Value list = Value::array();
    for (const std::string& id : MenuSamples::menuIds()) {
        // The comparison binds tighter than the conditional: ids 7 and 12 get 1, the others 0.
        list.push_back({{"menu_id", id}, {"red_status", id == "7" || id == "12" ? 1 : 0}});
    }
    return reply(200, "ok", {{"list", list}});
}

Value PropsEndpoints::shop(const Recorded& request) const {
    const std::string& path = request.path;
    // Only these two calls use the long form, so only they must send menu_id and good_id, and only
    // their signs cover them.
    const bool withOperation = path == "/shop/loopgift" || path == "/shop/exchange";
    if (auto refused = checkSigned(request, withOperation)) return *refused;
    if (path == "/shop/coins") {
        Value stages = Value::array();
        for (int i = 0; i < 4; ++i) {
            // The four stages show each status value: 2 for the first, 1 for the second, 0 for the
            // last two.
            stages.push_back({{"gift_id", std::to_string(i + 1)},
                              {"gift_status", i == 0 ? 2 : (i == 1 ? 1 : 0)},
                              {"gift_title", i == 3 ? std::string("豪华礼包") : base::format("第%d天签到", i + 1)},
                              {"gift_desc", "签到可获得平台币"}});
        }
        return reply(200, "ok", {{"coins", "120"}, {"gift", stages}});
    }
    // A fixed answer: nothing is stored, so "/shop/coins" goes on reporting 120 afterwards.
    if (path == "/shop/signin") return reply(200, "签到成功", {{"coins", "130"}});
    if (path == "/shop/loopgift") return reply(200, "领取成功", {{"list", prizes(3)}});
    if (path == "/shop/gift") {
        Value gifts = Value::array();
        for (int i = 0; i < 3; ++i) {
            // The gifts cost 50, 100 and 150 coins and hold 2, 3 and 4 prizes. Here data is the
            // array itself, not an object with a list.
            gifts.push_back({{"id", std::to_string(i + 1)},
                             {"status", i == 0 ? 1 : 0},
                             {"title", base::format("平台币礼包%d", i + 1)},
                             {"contents", "使用平台币兑换"},
                             {"coins", std::to_string(50 * (i + 1))},
                             {"items", prizes(i + 2)}});
        }
        return reply(200, "ok", gifts);
    }
    // Only "/shop/exchange" gets this far. The accepted ids are those of the three gifts listed
    // above, so a gift added there needs its id here.
    const std::string good = field(request, "good_id");
    if (good != "1" && good != "2" && good != "3") return refusal(500, "礼包不存在");
    return reply(200, "兑换成功");
}

Value PropsEndpoints::games(const Recorded&) const {
    Value games = Value::array();
    const char* const names[] = {"仙侠奇缘", "王城霸业", "萌宠大冒险"};
    for (int i = 0; i < 3; ++i) {
        // Ids run from 3001 to 3003; the last game has an empty link, so a client meets that case
        // too.
        games.push_back({{"id", std::to_string(3001 + i)},
                         {"game_name", names[i]},
                         {"game_bigico", base::format("/static/games/%d.png", 3001 + i)},
                         {"game_introduction", "平台推荐的精品游戏"},
                         {"ios_down_url", i == 2 ? "" : base::format("https://apps.example.test/game/%d", 3001 + i)}});
    }
    return reply(200, "ok", games);
}

Value PropsEndpoints::claim(const Recorded& request) {
    if (auto refused = checkSigned(request, true)) return *refused;
    // The part after "/getprop/" picks the kind, so "/getprop/welfare" gives "welfare".
    const std::string kind = request.path.substr(std::string("/getprop/").size());
    if (kind == "welfare" || kind == "superwelfare" || kind == "bug") {
        // The lock covers only the counter and is released before any prizes are built. The three
        // kinds share that counter, so draws 4, 8 and 12 come up empty whatever their kind;
        // "daymenu" is not counted.
        std::lock_guard lock(mutex_);
        // Every fourth draw is accepted without prizes, so a demo sees that case too.
        if (++draws_ % kEmptyDrawEvery == 0) return reply(200, "领取成功", {{"list", Value::array()}});
    }
    if (kind == "daymenu" || kind == "welfare" || kind == "superwelfare" || kind == "bug") {
        // remarks "5" asks for five prizes; any other text gives one.
        return reply(200, "领取成功", {{"list", prizes(field(request, "remarks") == "5" ? 5 : 1)}});
    }
    if (kind == "luckflop") return miniGames_.flop(field(request, "remarks"));
    // Any other kind is accepted with an empty data object.
    return reply(200, "领取成功");
}

Value PropsEndpoints::order(const Recorded& request) {
    if (auto refused = checkSigned(request, true)) return *refused;
    std::lock_guard lock(mutex_);
    // The counter goes up before it is used, under the lock, so the first order is P20001 and no
    // two requests get the same number.
    const std::string orderId = base::format("P%lu", 20000 + ++orders_);
    return reply(200, "ok", {{"order_id", orderId}, {"remark", field(request, "remarks")}});
}

Value PropsEndpoints::miniGame(const Recorded& request) {
    if (auto refused = checkSigned(request, true)) return *refused;
    // For this call good_id carries the minutes of the rule, such as "60", and must match them as
    // text.
    if (request.path == "/luckflop/get") return miniGames_.claimTokens(field(request, "good_id"));
    if (request.path == "/infinitebrush/start") return miniGames_.startRound();
    // The end of an infinite-recharge round tells the win multiplier in msg.
    if (request.path == "/infinitebrush/end") return miniGames_.endRound(field(request, "remarks"));
    // What remains is "/infinitebrush/getall"; a path newly bound to this handler would also end
    // here unless it gets its own branch.
    return miniGames_.claimChances(field(request, "remarks"));
}

Value PropsEndpoints::questions(const Recorded& request) {
    // The role only has to be named: one open step is kept for the whole server, not one for each
    // role.
    if (field(request, "roleId").empty()) return refusal(403, "缺少参数 roleId");
    std::lock_guard<std::mutex> lock(mutex_);
    return reply(200, "ok", questionnaire(questionStep_));
}

// The answers of the open step move the questionnaire on; they come as the JSON
// text of an array under the step's own key.
Value PropsEndpoints::answer(const Recorded& request) {
    const int step = base::intValue(request.path.substr(std::string("/api/v1/question/answer/select/").size()));
    if (step < 1 || step > 3 || field(request, "themeId").empty()) return refusal(403, "问卷参数错误");
    // The keys are "answers", "answers2" and "answers3".
    const std::string key = step == 1 ? "answers" : "answers" + std::to_string(step);
    const std::optional<Value> answers = base::Json::parse(field(request, key.c_str()));
    if (!answers || !answers->is_array() || answers->empty()) return refusal(400, "请先作答");
    std::lock_guard<std::mutex> lock(mutex_);
    // Comparing and moving on happen under one lock. If the same step is sent twice at once, the
    // first moves the questionnaire on and the second finds another step open and is refused.
    if (step != questionStep_) return refusal(400, "问卷已更新，请重新作答");
    // After step 3 this becomes 4, which no valid step equals, so a completed questionnaire
    // accepts no more answers.
    questionStep_ = step + 1;
    return reply(200, "提交成功", questionnaire(questionStep_));
}

// A recommended game's download click: the reply's msg is the game's download link.
Value PropsEndpoints::downloadLog(const Recorded& request) const {
    // A missing field is refused with 400 here, not with the 403 of the signed forms.
    for (const char* name : {"gameId", "identification", "targetGameId", "osType", "clickDownloadTime"}) {
        if (field(request, name).empty()) return refusal(400, std::string("缺少参数 ") + name);
    }
    // Builds the link in the same form as ios_down_url in games(), so both must change together.
    return reply(200, "https://apps.example.test/game/" + field(request, "targetGameId"));
}

// The sponsor entries the role holds, not in the menu's order.
Value PropsEndpoints::privileges(const Recorded&) const { return reply(200, "ok", "143,141,144,145,142"); }

Value PropsEndpoints::crash(const Recorded& request) const {
    // The report is only checked and acknowledged; its content is not kept here.
    if (auto refused = checkCrashReport(request)) return *refused;
    return reply(200, "ok");
}
