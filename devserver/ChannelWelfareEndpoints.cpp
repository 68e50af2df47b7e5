/*
 * Serves the welfare text, activity list, gift packs, gift claims and server list from fixed
 * tables and generated rows. serves() must accept a path before answer() gets it, since answer()
 * sends whatever it does not match to the server list. The only state that changes is claims_, the
 * pack ids taken per user and sub-account: claim() adds to it and giftPacks() reads it to mark
 * packs as held and show their codes. The activity and server lists go through the page() template
 * and do not depend on the player.
 */
#include "devserver/ChannelWelfareEndpoints.h"

#include <algorithm>
#include <vector>

#include "channel/base/ChannelPaths.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"

namespace {

using base::Value;

// kind is the group a pack is listed under and is compared with the request's "lx"; claims look at
// id alone, so ids must be unique across all kinds.
struct Pack {
    int id;
    int kind;
    const char* name;
    const char* excerpt;
    const char* contents;
};

const std::vector<Pack>& packs() {
    static const std::vector<Pack> all = {
        {801, 0, "新手礼包", "新手必备，助你快速成长", "金币×10000，经验药水×5，初级强化石×10"},
        {802, 0, "新服冲级礼包", "新服开启限时领取", "体力药剂×3，银两×50000"},
        {803, 0, "每日登录礼包", "每日登录即可领取", "元宝×50，招募令×1"},
        {804, 0, "公会礼包", "加入公会后可用", "公会贡献×200，坐骑碎片×5"},
        {811, 1, "首充礼包", "首次充值任意金额可领", "橙色武器×1，元宝×300"},
        {812, 1, "累充100元礼包", "累计充值100元可领", "高级强化石×20，神兽蛋×1"},
        {813, 1, "累充500元礼包", "累计充值500元可领", "限定时装×1，元宝×2000"},
        {821, 2, "VIP3专属礼包", "VIP3及以上玩家可领", "专属称号×1，钻石×500"},
        {822, 2, "VIP6尊享礼包", "VIP6及以上玩家可领", "传说宠物×1，钻石×2000"},
    };
    return all;
}

// The pointer stays valid for the life of the program, because it points into the static table,
// which is never modified.
const Pack* pack(int id) {
    auto found = std::find_if(packs().begin(), packs().end(), [id](const Pack& p) { return p.id == id; });
    return found == packs().end() ? nullptr : &*found;
}

std::string text(const Value& params, const char* key) { return base::Json::text(base::find(params, key)).value_or(""); }

Value refusal(const char* message) { return {{"a", 0}, {"b", message}}; }

// The page "pagecode" asks for (1 when missing or below 1) of count rows made by row.
template <typename Row>
Value page(const Value& params, int count, Row row) {
    const int64_t asked = std::max<int64_t>(1, base::integerValue(text(params, "pagecode")));
    // Integer division rounded up, so a partly filled last page counts and a count of 0 gives 0
    // pages.
    const int total = (count + ChannelWelfareEndpoints::kPageSize - 1) / ChannelWelfareEndpoints::kPageSize;
    Value lists = Value::array();
    // row is called just for the indexes on the requested page. Past the last page the loop does
    // not run and "lists" stays empty.
    for (int64_t i = (asked - 1) * ChannelWelfareEndpoints::kPageSize;
         i < std::min<int64_t>(asked * ChannelWelfareEndpoints::kPageSize, count); ++i) {
        lists.push_back(row(static_cast<int>(i)));
    }
    return {{"lists", std::move(lists)}, {"now_page", asked}, {"total_page", total}};
}

}  // namespace

bool ChannelWelfareEndpoints::serves(const std::string& path) {
    return path == ChannelPaths::kSdkdetailFuli || path == ChannelPaths::kSdkdetailGameActivity ||
           path == ChannelPaths::kSdkdetail1Card || path == ChannelPaths::kCard1Receive ||
           path == ChannelPaths::kServerLists2;
}

Value ChannelWelfareEndpoints::answer(const std::string& path, const Value& params,
                                      const std::optional<ChannelWalletEndpoints::Player>& player,
                                      const std::string& baseUrl) {
    if (path == ChannelPaths::kSdkdetailFuli) return welfare(player);
    if (path == ChannelPaths::kSdkdetailGameActivity) return activities(params, baseUrl);
    if (path == ChannelPaths::kSdkdetail1Card) return giftPacks(params, player);
    if (path == ChannelPaths::kCard1Receive) return claim(params, player);
    return servers(params);
}

Value ChannelWelfareEndpoints::welfare(const std::optional<ChannelWalletEndpoints::Player>& player) const {
    if (!player) return refusal("用户不存在");
    Value levels = Value::array();
    const char* const amounts[] = {"100", "500", "1000", "3000", "5000", "10000"};
    // The bound 6 has to match the length of amounts. The first pair is "VIP1" with "100", the
    // last "VIP6" with "10000".
    for (int i = 0; i < 6; ++i) levels.push_back({{"item1", base::format("VIP%d", i + 1)}, {"item2", amounts[i]}});
    return {{"a", 1},
            {"b", "获取成功"},
            {"c",
             {{"fanli", "单日充值满100元返10%平台币，满500元返15%，满1000元返20%。返利于次日由客服发放，请联系客服申请。"},
              {"vipList", std::move(levels)},
              {"box_content",
               "  1. 每日登录游戏即可领取登录奖励，连续登录奖励更丰厚。\n"
               "2. 新服开启前七天，冲级排行前十名可获得额外奖励。\n"
               "3. 每周末举行双倍经验活动，组队副本掉落翻倍。\n"
               "4. 节假日期间充值可参与抽奖，奖品包括限定时装与坐骑。\n"
               "5. 福利发放以游戏内邮件为准，如有疑问请联系客服。\n"}}}};
}

Value ChannelWelfareEndpoints::activities(const Value& params, const std::string& baseUrl) {
    static const char* const flags[][2] = {{"热门", "#FF5A5A"}, {"福利", "#6137E7"}, {"新服", "#21B36B"}};
    // Row 0 is the newest: number 13, dated 2026-12-28. Row 12 is number 1, dated 2026-12-16. The
    // number in the title is also the id in "openurl", so the two must be derived the same way.
    // More than 28 rows would run the day below 1.
    return page(params, 13, [&](int i) {
        return Value{{"post_title", base::format("第%d期 限时活动：登录领好礼", 13 - i)},
                     {"post_date", base::format("2026-12-%02d", 28 - i)},
                     {"flag", flags[i % 3][0]},
                     {"flag_color", flags[i % 3][1]},
                     {"pic1", ""},
                     {"openurl", base::format("%@%@?id=%d", baseUrl, kActivityPagePath, 13 - i)}};
    });
}

// Replies with a bare array, neither paged nor wrapped in "a"/"b"/"c". A kind that matches no pack
// gives an empty array.
Value ChannelWelfareEndpoints::giftPacks(const Value& params,
                                         const std::optional<ChannelWalletEndpoints::Player>& player) const {
    const int64_t kind = base::integerValue(text(params, "lx"));
    const std::string subAccount = text(params, "xiaohao_id");
    // Null means nothing claimed, which covers an unknown player as well as one without an entry.
    // Using find() instead of operator[] is what lets this method be const.
    const std::set<int>* taken = nullptr;
    if (player) {
        auto found = claims_.find({player->userName, subAccount});
        if (found != claims_.end()) taken = &found->second;
    }
    Value list = Value::array();
    for (const Pack& entry : packs()) {
        if (entry.kind != kind) continue;
        const bool held = taken && taken->count(entry.id) > 0;
        list.push_back({{"id", entry.id},
                        {"name", entry.name},
                        {"status", held ? 1 : 0},
                        {"code", held ? base::format("LB%d%@", entry.id, subAccount) : ""},
                        {"card_context", entry.contents},
                        {"excerpt", entry.excerpt},
                        {"end_time", "2027-03-31"}});
    }
    return list;
}

Value ChannelWelfareEndpoints::claim(const Value& params, const std::optional<ChannelWalletEndpoints::Player>& player) {
    if (!player) return refusal("用户不存在");
    const std::string subAccount = text(params, "xiaohao_id");
    // An empty id is accepted without a lookup and has its own set of claims; any other id must
    // belong to the player.
    const bool known = subAccount.empty() || std::any_of(player->subAccounts.begin(), player->subAccounts.end(),
                                                         [&](const auto& sub) { return sub.first == subAccount; });
    if (!known) return refusal("小号不存在");
    const int id = static_cast<int>(base::integerValue(text(params, "cardid")));
    if (!pack(id)) return refusal("礼包不存在");
    // This comes after all the checks, so a refused request for an unknown sub-account or pack
    // leaves no entry behind. insert() returns false in second for a repeat. The key includes the
    // sub-account, so two sub-accounts of one user can each claim the same pack once.
    if (!claims_[{player->userName, subAccount}].insert(id).second) return refusal("您已领取过该礼包");
    return {{"a", 1}, {"b", "领取成功"}};
}

Value ChannelWelfareEndpoints::servers(const Value& params) {
    Value reply = page(params, 15, [](int i) {
        // Runs from S15 on 2026-12-28 down to S1 on 2026-12-14. The three newest, S15 to S13,
        // carry status 0 and the rest 1.
        return Value{{"servername", base::format("S%d 风起云涌", 15 - i)},
                     {"day", base::format("2026-12-%02d", 28 - i)},
                     {"hour", "10:00"},
                     {"status", i < 3 ? 0 : 1}};
    });
    // Added beside the paging fields at the top level, as this reply has no envelope.
    reply["auto"] = true;
    return reply;
}
