/*
 * Builds each reply as a new value on every call and keeps no state, so a caller may alter what it
 * gets, as BootEndpoints::online does. ok puts the payload under "data" of a code 200 envelope,
 * and gifts makes the two-item list that the level and questionnaire replies share, differing only
 * in the item names.
 */
#include "devserver/BootSamples.h"

namespace {

using base::Value;

Value ok(Value data) { return {{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}}; }

Value gifts(const char* first, const char* second) {
    return Value::array({{{"amount", 1},
                          {"desc", "稀有道具"},
                          {"mid", "3001"},
                          {"bind", 1},
                          {"type", 1},
                          {"name", first},
                          {"icon", "/static/props/3001.png"}},
                         {{"amount", 88},
                          {"desc", "通用货币"},
                          {"mid", "3002"},
                          {"bind", 1},
                          {"type", 1},
                          {"name", second},
                          {"icon", "/static/props/3002.png"}}});
}

}  // namespace

Value BootSamples::bootReply() {
    Value menus = Value::array();
    // Menus 1 and 2 are the ones with a nonzero first_times; the loop adds 17 more with zeros, 19
    // in all.
    menus.push_back({{"menu_id", "1"}, {"first_times", kLuckSeconds}, {"extend_time", 0}});
    menus.push_back({{"menu_id", "2"}, {"first_times", kShopSeconds}, {"extend_time", 600}});
    for (const char* id : {"9", "21", "19", "3", "4", "5", "6", "8", "10", "11", "12", "13", "15", "14", "7", "18", "20"}) {
        menus.push_back({{"menu_id", id}, {"first_times", 0}, {"extend_time", 0}});
    }
    // The demo page's role (level 12) lies in the first range: its report queues
    // the level pack's pop-up.
    return ok({{"menu_list", menus}, {"level_list", Value::array({"1,12", "20,30"})}});
}

Value BootSamples::onlineReply() {
    // BootEndpoints::online swaps this array under "data" for an empty one when its offers run
    // out, so the key and the array type have to stay.
    return ok(Value::array({{{"menu_id", "20"}, {"is_status", 1}},
                            {{"menu_id", "21"}, {"is_status", 1}, {"theme_id", "1"}},
                            {{"menu_id", "15"}, {"is_status", 0}}}));
}

Value BootSamples::levelReply() {
    return ok({{"money", "6"}, {"title", "等级礼包"}, {"items", gifts("神兵碎片", "元宝")}});
}

Value BootSamples::questionReply(const std::string& themeId) {
    // Both themes get the same gifts; the id is only echoed, and BootEndpoints::question limits it
    // to "1" or "2" before calling.
    return ok({{"theme_id", themeId}, {"list", gifts("问卷礼盒", "金币")}});
}
