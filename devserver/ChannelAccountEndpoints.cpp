/*
 * Serves an account's sub-accounts and its sample messages. answer refuses a request without a
 * player, then picks the handler by path. Sub-accounts come in with the Player and are renamed
 * through its callback, so nothing about them is stored here. Messages are not stored either: they
 * are computed from their id, and the only state is the set of ids each user has read. The list
 * and the unread count both ask isRead, which keeps them in agreement.
 */
#include "devserver/ChannelAccountEndpoints.h"

#include <algorithm>

#include "channel/base/ChannelPaths.h"
#include "platform/base/Json.h"
#include "platform/base/Text.h"

namespace {

using base::Value;

// With 15 messages the ids run from 1015, the newest, down to 1001.
constexpr int kNewestId = 1000 + ChannelAccountEndpoints::kMessageCount;
constexpr char kLastUsedTime[] = "1765700000";

std::string text(const Value& params, const char* key) { return base::Json::text(base::find(params, key)).value_or(""); }

Value reply(int status, const char* message) { return {{"a", status}, {"b", message}}; }

// Message id (counted down from the newest) as its sample text.
Value message(int id, bool read, const std::string& baseUrl) {
    static const char* const titles[] = {"充值返利到账通知", "新服开启预告", "账号安全提醒", "版本更新公告",
                                         "周末双倍活动"};
    static const char* const contents[] = {"您的充值返利已发放到平台币账户，请注意查收。", "新服将于本周五10:00开启，敬请期待。",
                                           "您的账号在新设备登录，如非本人操作请及时修改密码。",
                                           "新版本已上线，更新后可体验全新玩法。", "周末登录游戏即可领取双倍经验加成。"};
    // Both values come from the distance to the newest id: 1015 gets title 0 and day 28, 1010
    // title 0 again and day 23, 1001 title 4 and day 14. More than 28 messages would count the day
    // down to 0.
    const int index = (kNewestId - id) % 5;
    const int day = 28 - (kNewestId - id);
    return {{"id", id},
            {"status", read ? "1" : "0"},
            {"title", titles[index]},
            {"content", contents[index]},
            {"addtime", "2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 10:00"},
            {"url", baseUrl + ChannelAccountEndpoints::kDetailPath + "?id=" + std::to_string(id)}};
}

}  // namespace

bool ChannelAccountEndpoints::serves(const std::string& path) {
    return path == ChannelPaths::kSdkhomeMyxiaohao || path == ChannelPaths::kSdkhomeEditxiaohao ||
           path == ChannelPaths::kMynewsListnews || path == ChannelPaths::kMynewsNews;
}

Value ChannelAccountEndpoints::answer(const std::string& path, const Value& params,
                                      const std::optional<Player>& player, const std::string& baseUrl) {
    if (!player) return reply(0, "用户不存在");
    if (path == ChannelPaths::kSdkhomeMyxiaohao) return subAccounts(*player);
    if (path == ChannelPaths::kSdkhomeEditxiaohao) return rename(params, *player);
    if (path == ChannelPaths::kMynewsListnews) return messages(params, *player, baseUrl);
    // Any path not matched above ends up here, so callers should ask serves first.
    return markRead(params, *player);
}

Value ChannelAccountEndpoints::subAccounts(const Player& player) const {
    Value rows = Value::array();
    for (size_t i = 0; i < player.subAccounts.size(); ++i) {
        const SubAccount& sub = player.subAccounts[i];
        // Only the first sub-account shows a role; lasttime follows lastUsed instead, so the two
        // can fall on different rows.
        const bool played = i == 0;
        rows.push_back({{"rolename", played ? "剑影" : ""},
                        {"zonename", played ? "双线1服" : ""},
                        {"rolelevel", played ? "56" : ""},
                        {"lasttime", sub.lastUsed ? kLastUsedTime : "0"},
                        {"nickname", sub.nickname},
                        {"username", sub.userName}});
    }
    Value answer = reply(1, "获取成功");
    answer["c"] = std::move(rows);
    return answer;
}

Value ChannelAccountEndpoints::rename(const Value& params, const Player& player) const {
    const std::string nickname = text(params, "nickname");
    // The length counts UTF-16 units, so a character outside the basic plane, such as many emoji,
    // takes two of the 8. An empty nickname gets the same message.
    if (nickname.empty() || base::utf16Length(nickname) > 8) return reply(0, "昵称不能超过8个字符");
    // An unset callback is refused like an unknown sub-account; calling an empty std::function
    // would throw.
    if (!player.rename || !player.rename(text(params, "xiaohao"), nickname)) return reply(0, "小号不存在");
    return reply(1, "修改成功");
}

Value ChannelAccountEndpoints::messages(const Value& params, const Player& player, const std::string& baseUrl) const {
    const int totalPages = (kMessageCount + kPageSize - 1) / kPageSize;
    // One page past the end is allowed and comes out empty: asking for page 99 gives 3, whose
    // first index 20 lies beyond the 15 messages, and nowpage reports 3.
    const int64_t asked = std::clamp<int64_t>(base::integerValue(text(params, "pagecode")), 1, totalPages + 1);
    Value rows = Value::array();
    for (int64_t i = (asked - 1) * kPageSize; i < std::min<int64_t>(asked * kPageSize, kMessageCount); ++i) {
        const int id = kNewestId - static_cast<int>(i);
        rows.push_back(message(id, isRead(player.userName, id), baseUrl));
    }
    Value answer = reply(1, "获取成功");
    answer["c"] = std::move(rows);
    answer["nowpage"] = asked;
    answer["allnum"] = totalPages;
    return answer;
}

Value ChannelAccountEndpoints::markRead(const Value& params, const Player& player) {
    const int64_t id = base::integerValue(text(params, "id"));
    // Accepts 1001 to 1015. The test runs on 64 bits, before the id is narrowed to int below.
    if (id <= kNewestId - kMessageCount || id > kNewestId) return reply(0, "消息不存在");
    read_[player.userName].insert(static_cast<int>(id));
    return reply(1, "已读");
}

bool ChannelAccountEndpoints::isRead(const std::string& user, int id) const {
    // Ids up to 1012 count as read for everyone, so only 1013 to 1015 depend on the stored set.
    if (id <= kNewestId - kUnreadAtStart) return true;
    auto found = read_.find(user);
    return found != read_.end() && found->second.count(id) > 0;
}

int ChannelAccountEndpoints::unreadCount(const std::string& user) const {
    int unread = 0;
    // Older ids are read by definition, so checking the newest three is enough; a user who has
    // read nothing gets 3.
    for (int id = kNewestId; id > kNewestId - kUnreadAtStart; --id) unread += isRead(user, id) ? 0 : 1;
    return unread;
}
