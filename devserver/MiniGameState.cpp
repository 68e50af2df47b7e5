/*
 * Plays two props mini-games for a single demo player and fills their menu data from the current
 * counters. Each public method holds the one mutex from its first line to its return, so an
 * operation sees and changes the state as a whole. A claim moves a rule from 1 to 2 and adds
 * tokens or chances; flop() and startRound() spend them, and endRound() pays out only after
 * startRound() opened a round. A reply with code 400 leaves the state unchanged.
 */
#include "devserver/MiniGameState.h"

#include <algorithm>

#include "devserver/MenuSamples.h"
#include "platform/base/Format.h"

namespace {

using base::Value;

Value reply(int code, const std::string& msg, Value data = Value::object()) {
    return {{"code", code}, {"msg", msg}, {"data", std::move(data)}};
}

constexpr int kStreakToWin = 3;
// The four tables run parallel to the rule arrays of the class: index i means the same rule in
// both.
constexpr int64_t kTokenRuleMinutes[] = {30, 60, 90};
constexpr int64_t kTokensGranted[] = {1, 2, 3};
constexpr int64_t kChanceRuleMinutes[] = {60, 120, 180};
constexpr int64_t kChanceRuleMoney[] = {100, 200, 300};

}  // namespace

Value MiniGameState::luckFlopMenu() const {
    std::lock_guard lock(mutex_);
    Value data = MenuSamples::data("19");
    data["menu_info"]["coin"] = {{"bj_coin", platinum_.coins}, {"zz_coin", supreme_.coins}};
    // A reference into data, so the writes below land in the reply.
    Value& config = data["menu_info"]["config"];
    config["bj_progress_bar"] = platinum_.streak;
    config["zz_progress_bar"] = supreme_.streak;
    Value rules = Value::array();
    for (int i = 0; i < 3; ++i) {
        rules.push_back({{"online_times", kTokenRuleMinutes[i]}, {"get_nums", kTokensGranted[i]},
                         {"is_get", tokenRules_[i]}});
    }
    config["online_time_rules"] = rules;
    return data;
}

Value MiniGameState::infiniteRechargeMenu() const {
    std::lock_guard lock(mutex_);
    Value data = MenuSamples::data("20");
    Value& config = data["menu_info"]["config"];
    config["nums"] = chances_;
    Value timeRules = Value::array();
    Value payRules = Value::array();
    for (int i = 0; i < 3; ++i) {
        timeRules.push_back({{"online_times", kChanceRuleMinutes[i]}, {"get_nums", 1}, {"is_get", timeRules_[i]}});
        payRules.push_back({{"total_money", kChanceRuleMoney[i]}, {"get_nums", 2}, {"is_get", payRules_[i]}});
    }
    config["online_time_rules"] = timeRules;
    config["pay_rules"] = payRules;
    return data;
}

Value MiniGameState::flop(const std::string& remarks) {
    std::lock_guard lock(mutex_);
    Kind& kind = remarks == "1" ? platinum_ : supreme_;
    // A token is paid only to open a streak, before the guess is judged. From 3 platinum tokens,
    // the first guess costs one and is right, the second is free and wrong, and the third costs
    // another.
    if (kind.streak == 0) {
        if (kind.coins <= 0) return reply(400, "令牌不足");
        kind.coins -= 1;
    }
    // Odd guesses are right and even ones wrong, counted over both kinds together; a guess refused
    // for lack of tokens is not counted.
    if (++guesses_ % 2 == 0) {
        kind.streak = 0;
        return reply(500, "很遗憾，未猜中");
    }
    kind.streak += 1;
    const bool grand = kind.streak >= kStreakToWin;
    if (grand) kind.streak = 0;
    Value list = Value::array();
    list.push_back({{"amount", grand ? 10 : 1},
                    {"desc", "放入背包后可使用"},
                    {"mid", grand ? "2007" : "2001"},
                    {"bind", 1},
                    {"type", 1},
                    {"name", grand ? "高级宝箱" : "金币"},
                    {"icon", grand ? "/static/props/2007.png" : "/static/props/2001.png"}});
    return reply(200, grand ? "恭喜获得终极大奖" : "恭喜猜中", {{"list", list}});
}

Value MiniGameState::claimTokens(const std::string& minutes) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < 3; ++i) {
        if (std::to_string(kTokenRuleMinutes[i]) != minutes) continue;
        // Only a rule at 1 can be claimed: 2 is already claimed, 0 not yet reached.
        if (tokenRules_[i] != 1) return reply(400, tokenRules_[i] == 2 ? "已领取" : "在线时长未达成");
        tokenRules_[i] = 2;
        platinum_.coins += kTokensGranted[i];
        return reply(200, "领取成功");
    }
    return reply(400, "没有这一档");
}

Value MiniGameState::startRound() {
    std::lock_guard lock(mutex_);
    if (chances_ <= 0) return reply(400, "刷充次数不足");
    chances_ -= 1;
    roundOn_ = true;
    return reply(200, "开始");
}

Value MiniGameState::endRound(const std::string& taps) {
    std::lock_guard lock(mutex_);
    if (!roundOn_) return reply(400, "没有进行中的游戏");
    roundOn_ = false;
    // One more for every ten taps, from 1 up to 5.
    const int64_t count = std::max<int64_t>(0, base::intValue(taps));
    // 37 taps give 1 + 3 = 4, and 40 or more give 5; a negative count was raised to 0 and gives 1.
    return reply(200, std::to_string(std::min<int64_t>(5, 1 + count / 10)));
}

Value MiniGameState::claimChances(const std::string& remarks) {
    std::lock_guard lock(mutex_);
    int64_t* rules = remarks == "1" ? timeRules_ : payRules_;
    // Must agree with the get_nums that infiniteRechargeMenu() shows for these rules.
    const int64_t granted = remarks == "1" ? 1 : 2;
    int claimed = 0;
    for (int i = 0; i < 3; ++i) {
        if (rules[i] != 1) continue;
        rules[i] = 2;
        chances_ += granted;
        ++claimed;
    }
    if (claimed == 0) return reply(400, "暂无可领取的次数");
    return reply(200, base::format("领取%d次", claimed));
}
