/*
 * Serves two game lists and an article list from constant tables, and renders the page behind each
 * article link. answer builds all rows of the chosen list and leaves the cutting into pages to
 * ChannelWalletEndpoints::page. The links it writes and the paths articlePage accepts share
 * kArticlePath and a number counted from 1, so both have to change together.
 */
#include "devserver/ChannelGamesEndpoints.h"

#include <string_view>

#include "channel/base/ChannelPaths.h"
#include "devserver/ChannelWalletEndpoints.h"
#include "platform/base/Text.h"

namespace {

using base::Value;

constexpr char kSampleUser[] = "demo01";

struct Game {
    const char* name;
    const char* welfare;
    const char* size;
};

const Game kGames[] = {
    {"星海征途", "首充6折", "1.2G"},   {"剑影江湖", "送VIP8", "860M"},   {"幻想牧场", "无限抽卡", "520M"},
    {"龙城霸业", "首充3折", "1.6G"},   {"山海奇谭", "送648元", "980M"},  {"机甲纪元", "每日返利", "1.1G"},
    {"仙侠问道", "送神宠", "1.4G"},    {"三国战纪", "首充5折", "730M"},  {"萌宠大作战", "送皮肤", "410M"},
    {"极速狂飙", "送赛车", "1.8G"},    {"魔域迷踪", "首充4折", "650M"},  {"天空之城", "送钻石", "900M"},
    {"王者荣光", "送英雄", "1.3G"},
};
// The row loops run to the header's counts, so a table of another length must fail to compile
// instead of being read past its end.
static_assert(std::size(kGames) == ChannelGamesEndpoints::kGames);

const char* const kTags[] = {"送VIP", "无限元宝", "首充返利", "每日礼包", "专属客服"};

const char* const kArticleTitles[] = {
    "新手入门：前七天升级路线全解析", "职业选择指南：五大职业优劣对比", "副本攻略：深渊之塔一至十层打法",
    "装备强化：如何用最少的材料强化", "宠物培养：高资质宠物获取途径",   "公会玩法：公会战阵容搭配推荐",
    "日常任务：每日必做清单",         "充值福利：首充与累充奖励一览",   "跨服竞技：天梯赛上分技巧",
    "坐骑系统：坐骑进阶与技能搭配",   "活动攻略：周末限时活动全收集",   "隐藏任务：地图彩蛋位置汇总",
    "战力提升：平民玩家的成长之路",   "版本前瞻：新资料片内容抢先看",
};
static_assert(std::size(kArticleTitles) == ChannelGamesEndpoints::kArticles);

Value gameRow(int index) {
    const Game& game = kGames[index];
    Value tags = Value::array();
    // index % 6 gives 0 to 5 tags: game 4 gets four, game 5 all five, game 6 none. The second test
    // keeps the loop inside kTags if that table gets shorter.
    for (int i = 0; i < index % 6 && i < static_cast<int>(std::size(kTags)); ++i) tags.push_back(kTags[i]);
    return {{"id", 300 + index},
            {"pic1", ""},
            {"welfare", game.welfare},
            {"booking", 1000 + index * 37},
            {"box_discount", index % 2 == 0 ? std::string("0.") + std::to_string(index % 9 + 1) + "折" : ""},
            {"downloadnum", 2000 + index * 731},
            {"gamesize", game.size},
            {"gamename", game.name},
            {"fuli", std::move(tags)}};
}

// count must not exceed the game table; 0 still goes through page, so an account without games
// gets that function's reply for no rows.
Value games(const Value& params, int count) {
    std::vector<Value> rows;
    for (int i = 0; i < count; ++i) rows.push_back(gameRow(i));
    return ChannelWalletEndpoints::page(params, rows);
}

}  // namespace

bool ChannelGamesEndpoints::serves(const std::string& path) {
    return path == ChannelPaths::kSdkhomeBookinglist || path == ChannelPaths::kSdkhomeMybookinglist ||
           path == ChannelPaths::kSdkdetailGonglue;
}

Value ChannelGamesEndpoints::answer(const std::string& path, const Value& params,
                                   const std::optional<std::string>& user, const std::string& baseUrl) {
    // Inside this class kGames is the header's count of 13, not the table of the same name above.
    if (path == ChannelPaths::kSdkhomeBookinglist) return games(params, user ? kGames : 0);
    // An absent user compares unequal to the sample name and gets no rows. The reservations are
    // the first 12 games of the full list, so the last game is the one not reserved.
    if (path == ChannelPaths::kSdkhomeMybookinglist) return games(params, user == kSampleUser ? kReservedByDemo : 0);
    std::vector<Value> rows;
    for (int i = 0; i < kArticles; ++i) {
        // Row 0 is dated the 14th and row 13 the 1st; more than 31 articles would give impossible
        // dates.
        const int day = kArticles - i;  // newest first
        rows.push_back({{"post_title", kArticleTitles[i]},
                        {"post_date", "2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day)},
                        {"pic1", ""},
                        {"openurl", baseUrl + kArticlePath + std::to_string(i + 1)}});
    }
    return ChannelWalletEndpoints::page(params, rows);
}

std::optional<std::string> ChannelGamesEndpoints::articlePage(const std::string& path) {
    if (!base::hasPrefix(path, kArticlePath)) return std::nullopt;
    const std::string number = path.substr(std::string_view(kArticlePath).size());
    const int64_t index = base::integerValue(number);
    // Comparing the number written back with the text accepts one spelling per article: "3"
    // passes, while "03" and "3x" give none.
    if (index < 1 || index > kArticles || std::to_string(index) != number) return std::nullopt;
    return "<html><head><meta charset=\"utf-8\"></head><body><h2>" + std::string(kArticleTitles[index - 1]) +
           "</h2><p>本文为开发服务器的示例攻略。</p></body></html>";
}
