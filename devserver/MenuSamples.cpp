/*
 * Builds the sample data of the menus, one value tree per menu id, from constants alone: nothing
 * is kept between calls, so the same id gives the same data. data() picks a builder, which fills
 * its rows with item() and items(), makes the common fields with header() and joins both with
 * withInfo(). Flags and countdowns are mostly chosen by row index, so that one reply shows several
 * states side by side. Numbers are sent as text in some fields and as numbers in others, so keep a
 * field's type when editing it.
 */
#include "devserver/MenuSamples.h"

#include <iterator>
#include <string>

#include "platform/base/Format.h"

namespace {

using base::Value;

// One prize item; the icon lives on the game-service server's static path.
Value item(int mid, const std::string& name, int amount) {
    // mid appears twice, as text and in the picture's path: 2003 gives "2003" and
    // "/static/props/2003.png". The path names no host.
    return {{"amount", amount},
            {"desc", name + "，放入背包后可使用"},
            {"mid", std::to_string(mid)},
            {"bind", 1},
            {"type", 1},
            {"name", name},
            {"icon", base::format("/static/props/%d.png", mid)}};
}

// The prize strip of a row: count items from a rotating pool, starting at seed.
Value items(int seed, int count) {
    // The order fixes the ids, since entry n becomes item 2000 + n. Single prizes written out
    // further down, such as 2007 "高级宝箱", repeat that pairing by hand, and the length is repeated
    // as the 8 in the remainder below.
    static const char* const names[] = {"元宝",       "金币",   "强化石", "经验丹",
                                        "坐骑进阶丹", "宝石袋", "技能书", "高级宝箱"};
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        // Wraps round the pool: items(6, 3) gives n = 6, 7, 0, thus items 2006, 2007 and 2000 with
        // amounts 70, 80 and 10. seed must not be negative, as the remainder would then index
        // before the table.
        const int n = (seed + i) % 8;
        list.push_back(item(2000 + n, names[n], (n + 1) * 10));
    }
    return list;
}

// The fields shared by the menus. The id is "10" put before the menu id as text, not a sum: menu
// "2" gets "102" and menu "12" gets "1012".
Value header(const std::string& menuId, const std::string& title) {
    return {{"id", "10" + menuId},
            {"game_id", "1001"},
            {"title", title},
            {"role_id", "9001"},
            {"day_gift_get", 0},
            {"menu_id", menuId},
            {"server_id", "1"},
            {"rule_1", title + "：活动期间每日可领取一次每日礼包。"},
            {"rule_2", "1. 活动奖励通过邮件发放；\n2. 活动最终解释权归游戏所有。"},
            {"rule_3", ""}};
}

// Both values are taken by value and moved on, so callers can pass temporaries. A "menu_info"
// already present in data would be replaced.
Value withInfo(Value data, Value info) {
    data["menu_info"] = std::move(info);
    return data;
}

Value timeLimitGifts() {
    // Packs in every state: bought; picking two of four; all included; picking one
    // of three without fixed gifts.
    Value list = Value::array();
    // Prices run 6, 30, 54. The third pack is the one with is_all_fixed 0, yet it still lists
    // optional_num 2 and four optional gifts like its neighbours.
    for (int i = 0; i < 3; ++i) {
        list.push_back({{"good_id", std::to_string(201 + i)},
                        {"gift_name", base::format("限时礼包%d", i + 1)},
                        {"gift_money", std::to_string(6 + i * 24)},
                        {"is_buy", i == 0 ? 1 : 0},
                        {"optional_num", 2},
                        {"is_all_fixed", i == 2 ? 0 : 1},
                        {"fixed_gift", items(i, 2)},
                        {"optional_gift", items(i + 3, 4)}});
    }
    // Written apart from the loop because its shape differs: the fixed gifts are an empty array
    // rather than a missing field, and one of three optional gifts is picked.
    list.push_back({{"good_id", "204"},
                    {"gift_name", "限时礼包4"},
                    {"gift_money", "68"},
                    {"is_buy", 0},
                    {"optional_num", 1},
                    {"is_all_fixed", 1},
                    {"fixed_gift", Value::array()},
                    {"optional_gift", items(6, 3)}});
    return withInfo(header("2", "限时礼包"), {{"gift_no_name", "第1期"},
                                              {"day", "3"},
                                              {"gift_no", "1"},
                                              {"name", "限时特惠"},
                                              {"cache", "0"},
                                              {"refresh_time", "86400"},
                                              {"list", list}});
}

// Privilege tiers: VIP gifts (3, 5) are reached by recharge: claimed, open, then
// closed tiers. The sponsor tiers (4) are bought, in every state: open and claimed,
// open, closed and bought (counting down), closed (counting down, then without time
// left), closed, bought and claimed.
Value privilege(const std::string& menuId, const std::string& title, bool sponsor) {
    // A row's members are filled by position, so a new member belongs at the end or every row
    // below needs changing. {0, 1, 1, 0} reads: not open, claimed, bought, no countdown.
    struct State {
        int open, get, buy, refresh;
    };
    static const State vip[] = {{1, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    static const State sponsors[] = {{1, 1, 1, 0},    {1, 0, 0, 0}, {0, 0, 1, 3725},
                                     {0, 0, 0, 7200}, {0, 0, 0, 0}, {0, 1, 1, 0}};
    const State* states = sponsor ? sponsors : vip;
    // The count comes from the table in use, so adding a row to either table adds a tier without
    // touching the loop.
    const size_t count = sponsor ? std::size(sponsors) : std::size(vip);
    Value list = Value::array();
    for (size_t n = 0; n < count; ++n) {
        const int i = static_cast<int>(n);
        // Tier ids append the position to the menu id: menu "3" gives "31" to "35" and menu "4"
        // gives "41" to "46". Item counts cycle through 4, 5 and 6, so that strips of different
        // lengths appear. Both title formats take exactly one number.
        list.push_back({{"id", menuId + std::to_string(i + 1)},
                        {"title", base::format(sponsor ? "赞助特权%d" : "VIP%d", i + 1)},
                        {"total_money", std::to_string((i + 1) * 100)},
                        {"money", std::to_string((i + 1) * 30)},
                        {"is_open", states[n].open},
                        {"is_get", states[n].get},
                        {"is_buy", states[n].buy},
                        {"refresh_time", states[n].refresh},
                        {"items", items(i, 4 + i % 3)}});
    }
    // In the VIP menus the open tiers agree with this total: 260 covers the tiers of 100 and 200
    // but not the one of 300.
    return withInfo(header(menuId, title), {{"get_nums", 1}, {"total_money", "260"}, {"list", list}});
}

// Three activities of six tiers each. The tier states are the same in each activity; ids, prizes
// and the activity's refresh time differ.
Value totalCharge() {
    Value activities = Value::array();
    for (int a = 0; a < 3; ++a) {
        Value tiers = Value::array();
        for (int t = 0; t < 6; ++t) {
            // full_id joins activity and tier: "611" is the first tier of the first activity,
            // "636" the last of the third. The total of 228 given below covers the tiers of 98 and
            // 196 but not 294, which is why the first two are open; change them together.
            tiers.push_back({{"full_id", base::format("6%d%d", a + 1, t + 1)},
                             {"title", base::format("累充%d元", (t + 1) * 98)},
                             {"total_money", std::to_string((t + 1) * 98)},
                             {"content", "累计充值达到即可领取"},
                             {"is_open", t < 2 ? 1 : 0},
                             {"is_get", t == 0 ? 1 : 0},
                             {"items", items(a + t, 4)}});
        }
        activities.push_back({{"id", std::to_string(61 + a)},
                              {"title", base::format("累充活动%d", a + 1)},
                              {"content", "活动期间累计充值可领取对应档位奖励。"},
                              {"total_money", "228"},
                              {"refresh_time", 86400 * (a + 1)},
                              {"day_nums", 3},
                              {"list", tiers}});
    }
    return withInfo(header("6", "累计充值"), {{"total_money", "228"}, {"list", activities}});
}

Value limitBuy() {
    Value list = Value::array();
    for (int i = 0; i < 4; ++i) {
        // Prices run 6, 36, 66, 96. The second pack is bought, and the remaining times are 7200,
        // 14400, 0 and 28800, so the bought pack still has time left.
        list.push_back({{"good_id", std::to_string(701 + i)},
                        {"good_name", base::format("限购礼包%d", i + 1)},
                        {"money", std::to_string(6 + i * 30)},
                        {"lost_time", i == 2 ? 0 : 7200 * (i + 1)},  // the third pack without time left
                        {"is_buy", i == 1 ? 1 : 0},
                        {"items", items(i, 3)}});
    }
    return withInfo(header("7", "限购礼包"), {{"get_nums", 0}, {"list", list}});
}

// A grid: the columns are recharge steps, the rows online times. The columns are sent once, as
// horizontal_title, and each row carries its cells in the same order, so both loops must run over
// the same five columns.
Value onlineWelfare() {
    Value columns = Value::array();
    for (int c = 0; c < 5; ++c) {
        columns.push_back({{"id", std::to_string(81 + c)},
                           {"title", c == 0 ? std::string("免费") : base::format("充值%d元", c * 100)},
                           {"contents", ""},
                           {"total_money", std::to_string(c * 100)}});
    }
    // Rows in every state: partly claimed, open, all open ones claimed (the fourth),
    // none open.
    Value rows = Value::array();
    for (int r = 0; r < 8; ++r) {
        Value cells = Value::array();
        for (int c = 0; c < 5; ++c) {
            // pid joins row and column, from "811" to "885". Columns 0 and 1 need recharges of 0
            // and 100, which the total of 100 below reaches. Here "items" is a single object, not
            // an array; the last cell holds item 2000 + (7 + 4) % 8 = 2003 with amount 8 * 5 = 40.
            cells.push_back({{"pid", base::format("8%d%d", r + 1, c + 1)},
                             {"is_open", r < 4 && c < 2 ? 1 : 0},
                             {"is_get", (r == 0 && c == 0) || (r == 3 && c < 2) ? 1 : 0},
                             {"items", item(2000 + (r + c) % 8, "在线奖励", (r + 1) * (c + 1))}});
        }
        rows.push_back({{"tid", std::to_string(801 + r)},
                        {"title", base::format("在线%d分钟", (r + 1) * 30)},
                        {"contents", ""},
                        {"online_times", std::to_string((r + 1) * 30)},
                        {"pay_rules", cells}});
    }
    return withInfo(header("8", "在线福利"),
                    {{"list", rows}, {"online_times", "5400"}, {"total_money", "100"}, {"horizontal_title", columns}});
}

Value dayWelfare() {
    // Two plain entries with nothing but an id and a title; they carry no prizes or states.
    const Value list = Value::array({{{"id", "211"}, {"title", "每日福利"}}, {{"id", "21"}, {"title", "问卷调查"}}});
    return withInfo(header("9", "每日福利"), {{"get_nums", 0}, {"list", list}});
}

Value holiday() {
    Value tiers = Value::array();
    for (int t = 0; t < 4; ++t) {
        // The tiers ask for 68, 136, 204 and 272. The first is open and claimed, the second open,
        // and the last two closed.
        tiers.push_back({{"id", std::to_string(1001 + t)},
                         {"contents", ""},
                         {"title", base::format("第%d档", t + 1)},
                         {"total_money", std::to_string((t + 1) * 68)},
                         {"is_open", t < 2 ? 1 : 0},
                         {"is_get", t == 0 ? 1 : 0},
                         {"items", items(t, 3)}});
    }
    // "list" is a single object here, not an array: its braces hold name and value pairs, which
    // make an object. The tiers sit one level deeper, in prop_list.
    return withInfo(header("10", "节日福利"), {{"list",
                                                {{"prop_list", tiers},
                                                 {"id", "100"},
                                                 {"contents", "节日期间累计充值领取好礼"},
                                                 {"title", "元旦快乐"},
                                                 {"start_time", "2026-12-30"},
                                                 {"end_time", "2027-01-03"}}}});
}

// Activatable entries in every state: activated and claimable, bought and
// claimable, counting down to free activation (an hour), claimed, and (beyond the
// fourth) plain to buy.
Value resources(const std::string& menuId, const std::string& title, int count) {
    // count decides which states appear: menu 11 asks for four entries and gets the special ones,
    // menu 14 asks for five and also gets the plain one. Ids append the position, so menu "14"
    // runs from "141" to "145", and the picture's name repeats that id.
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"id", menuId + std::to_string(i + 1)},
                        {"title", base::format("%s%d", title.c_str(), i + 1)},
                        {"rule_content", "激活后每日可领取一次奖励。"},
                        {"money", std::to_string(30 * (i + 1))},
                        {"prop_img", base::format("/static/props/%s%d.png", menuId.c_str(), i + 1)},
                        {"game_coin", std::to_string(300 * (i + 1))},
                        {"is_open", i == 0 || i == 3 ? 1 : 0},
                        {"is_buy", i == 1 ? 1 : 0},
                        {"prop_get", i == 3 ? 1 : 0},
                        {"free_times", i == 2 ? 3600 : 0},
                        {"welfare_nums", 0},
                        {"super_welfare_nums", 0},
                        {"free_items", items(i, 2)},
                        {"items", items(i + 2, 3)}});
    }
    return withInfo(header(menuId, title), {{"list", list}});
}

Value welfareTurntable() {
    // Eight items from seed 0 put the whole pool on the wheel once. The rare prize is also one of
    // these, by id, but with amount 1 where the wheel's entry has 80.
    return withInfo(header("12", "福利转盘"), {{"title", "福利转盘"},
                                               {"rule_content", "每充值30元获得一次抽奖机会。"},
                                               {"welfare_nums", 3},
                                               {"items", items(0, 8)},
                                               {"rare_items", item(2007, "高级宝箱", 1)}});
}

Value superTurntable() {
    // From seed 3 the wheel starts at item 2003 and wraps round to 2002, so it still holds the
    // whole pool. The chosen extra prize is sent apart from it, as one object.
    return withInfo(header("13", "超级转盘"), {{"title", "超级转盘"},
                                               {"rule_content", "抽奖10次可领取额外大奖。"},
                                               {"super_welfare_nums", 5},
                                               {"extra_items_nums", 10},
                                               {"super_welfare_nums_use", 4},
                                               {"select_extra_items", item(2006, "技能书", 5)},
                                               {"items", items(3, 8)}});
}

Value onlineTurntable() {
    Value rules = Value::array();
    for (int i = 0; i < 4; ++i) {
        Value rule = {{"id", std::to_string(151 + i)},
                      {"get_nums", i + 1},
                      {"is_open", i < 2 ? 1 : 0},
                      {"is_get", i == 0 ? 1 : 0}};
        // The first rule's time is null rather than "0", while the others are the texts "30", "60"
        // and "90"; a reader of this field meets both kinds. Both branches are made a Value
        // because the conditional needs one common type.
        rule["online_times"] = i == 0 ? Value() : Value(std::to_string(i * 30));
        rules.push_back(rule);
    }
    // As in holiday(), "list" is one object, with the rules and the wheel inside it.
    return withInfo(header("15", "在线转盘"), {{"list",
                                                {{"id", "150"},
                                                 {"title", "在线时长领取抽奖次数"},
                                                 {"content", ""},
                                                 {"bugs_nums", 2},
                                                 {"rules", rules},
                                                 {"items", items(1, 8)},
                                                 {"rare_items", item(2005, "宝石袋", 2)}}}});
}

// Large packs: the second one bought.
Value largeBill() {
    Value list = Value::array();
    for (int i = 0; i < 3; ++i) {
        // Prices are multiples of 648: 648, 1296 and 1944, sent as text.
        list.push_back({{"id", std::to_string(1801 + i)},
                        {"title", base::format("大额礼包%d", i + 1)},
                        {"pay_money", std::to_string(648 * (i + 1))},
                        {"is_buy", i == 1 ? 1 : 0},
                        {"items", items(i, 5)}});
    }
    return withInfo(header("18", "大额礼包"), {{"get_nums", 0}, {"list", list}});
}

Value luckFlop() {
    Value timeRules = Value::array();
    // Times are the numbers 30, 60 and 90 here, not texts as in onlineTurntable(). is_get runs 0,
    // 1, 2, one less than get_nums in each rule, so it takes more values than 0 and 1.
    for (int i = 0; i < 3; ++i)
        timeRules.push_back({{"online_times", (i + 1) * 30}, {"get_nums", i + 1}, {"is_get", i}});
    // The four packs of the flop-token shop's buttons: one and ten of each kind.
    const Value packs = Value::array(
        {{{"id", "191"}, {"money", "1"}, {"title", "白金令牌"}, {"content", ""}, {"items", items(0, 1)}},
         {{"id", "192"}, {"money", "10"}, {"title", "白金令牌"}, {"content", ""}, {"items", items(0, 1)}},
         {{"id", "193"}, {"money", "10"}, {"title", "至尊令牌"}, {"content", ""}, {"items", items(1, 1)}},
         {{"id", "194"}, {"money", "100"}, {"title", "至尊令牌"}, {"content", ""}, {"items", items(1, 1)}}});
    // The packs are the "list", while the rules and prizes sit beside them in "config". The bj_
    // and zz_ fields come in pairs and differ in value: for example, the bj_ prizes are items 2000
    // to 2002 and the zz_ prizes 2004 to 2006.
    return withInfo(header("19", "幸运翻牌"), {{"list", packs},
                                               {"coin", {{"bj_coin", 2}, {"zz_coin", 1}}},
                                               {"config",
                                                {{"rules", "选择令牌翻牌，猜中即可获得奖励。"},
                                                 {"bj_progress_bar", 1},
                                                 {"zz_progress_bar", 0},
                                                 {"bj_items", items(0, 3)},
                                                 {"zz_items", items(4, 3)},
                                                 {"bj_items_curr", item(2007, "高级宝箱", 1)},
                                                 {"zz_items_curr", item(2006, "技能书", 10)},
                                                 {"online_time_rules", timeRules}}}});
}

Value infiniteRecharge() {
    Value timeRules = Value::array();
    Value payRules = Value::array();
    // One loop fills both rule lists, so they have equal length: online times of 60, 120 and 180,
    // and recharges of 100, 200 and 300. Only the first time rule is claimed.
    for (int i = 0; i < 3; ++i) {
        timeRules.push_back({{"online_times", (i + 1) * 60}, {"get_nums", 1}, {"is_get", i == 0 ? 1 : 0}});
        payRules.push_back({{"total_money", (i + 1) * 100}, {"get_nums", 2}, {"is_get", 0}});
    }
    // money_list mixes numbers with the texts "30" and "128", so a reader has to accept both.
    // select_money is one of the amounts in that list. This menu sends no "list" field.
    return withInfo(header("20", "无限充值"), {{"config",
                                                {{"title", "无限充值"},
                                                 {"content", ""},
                                                 {"rules", "每次游戏可点击6秒，点击越多倍数越高。"},
                                                 {"money_list", Value::array({6, "30", 68, "128", 328, 648, 998})},
                                                 {"select_money", 68},
                                                 {"online_time_rules", timeRules},
                                                 {"pay_rules", payRules},
                                                 {"nums", 2}}}});
}

}  // namespace

// The ids in menu order, without 16 and 17. Each one has its own branch in data(), so a new menu
// needs both an entry here and a branch there. The list is built at the first call and lives until
// the program ends, so the reference stays valid.
const std::vector<std::string>& MenuSamples::menuIds() {
    static const std::vector<std::string> ids = {"2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
                                                 "11", "12", "13", "14", "15", "18", "19", "20"};
    return ids;
}

Value MenuSamples::data(std::string_view menuId) {
    // Copied into a string because the builders take one and join it to other texts.
    const std::string id(menuId);
    if (id == "2") return timeLimitGifts();
    if (id == "3") return privilege(id, "VIP礼包", false);
    if (id == "4") return privilege(id, "赞助特权", true);
    if (id == "5") return privilege(id, "尊享特权", false);
    if (id == "6") return totalCharge();
    if (id == "7") return limitBuy();
    if (id == "8") return onlineWelfare();
    if (id == "9") return dayWelfare();
    if (id == "10") return holiday();
    if (id == "11") return resources(id, "资源柜", 4);
    if (id == "12") return welfareTurntable();
    if (id == "13") return superTurntable();
    if (id == "14") return resources(id, "赞助道具", 5);
    if (id == "15") return onlineTurntable();
    if (id == "18") return largeBill();
    if (id == "19") return luckFlop();
    if (id == "20") return infiniteRecharge();
    // An id without a builder still gets the common fields but no "menu_info": "16" yields id
    // "1016" and title "菜单16".
    return header(id, "菜单" + id);
}
