/*
 * Answers the wallet requests from fixed sample tables plus one piece of changing state, claims_,
 * which maps a user and sub-account to the voucher ids taken. A caller tests a path with serves()
 * and then hands it to answer(), which picks the method; a path that matches no voucher endpoint
 * goes on to the ledger lookup. claim() is the one writer of claims_, while the coupon list, the
 * player's own vouchers and the claim records read it through claimed(). Rows are built in full
 * first and then cut to the requested page by page().
 */
#include "devserver/ChannelWalletEndpoints.h"

#include <algorithm>
#include <cstdio>

#include "channel/base/ChannelPaths.h"
#include "platform/base/Json.h"

namespace {

using base::Value;

// The one account that gets generated ledger rows and held vouchers; other accounts get empty
// ledgers and see just what they have claimed.
constexpr char kSampleUser[] = "demo01";
constexpr char kGameName[] = "演示游戏";
constexpr int kLedgerRows = 15;

// One ledger list: its path, the kinds its "screen" filter picks from (in menu
// order, counted from 1) and whether its amounts are coins or yuan.
struct Ledger {
    const char* path;
    std::vector<const char*> kinds;
    bool coins;
};

// Both serves() and ledger() search this table, so a ledger added here is recognised and answered
// without another change. The order of kinds matters: "screen" 2 picks the second entry.
const std::vector<Ledger>& ledgers() {
    static const std::vector<Ledger> all = {
        {ChannelPaths::kUserexpandGetptblog, {"平台币充值"}, true},
        {ChannelPaths::kUserexpandPayptblog, {"游戏消费"}, true},
        {ChannelPaths::kSdkhomeGetdjqlog, {"后台代充", "金币兑换", "渠道代充"}, false},
        {ChannelPaths::kSdkhomePaydjqlog, {"游戏充值", "代理撤回"}, false},
        {ChannelPaths::kSdkhomeGetstarcoinlog, {"后台发放", "金币兑换"}, false},
        {ChannelPaths::kSdkhomePaystarcoinlog, {"游戏消费"}, false},
    };
    return all;
}

std::string text(const Value& params, const char* key) {
    return base::Json::text(base::find(params, key)).value_or("");
}

// Replies share one envelope: "a" is 0 for a refusal and 1 for success, "b" is the message and
// "c", where there is one, the payload.
Value refusal(const char* message) { return {{"a", 0}, {"b", message}}; }

Value accepted(const char* message, Value payload) { return {{"a", 1}, {"b", message}, {"c", std::move(payload)}}; }

// A pattern with a single placeholder leaves b unused, which printf permits. Output is cut at 63
// characters, so patterns must stay short.
std::string format(const char* pattern, int a, int b = 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

bool hasSubAccount(const ChannelWalletEndpoints::Player& player, const std::string& id) {
    return std::any_of(player.subAccounts.begin(), player.subAccounts.end(),
                       [&](const auto& sub) { return sub.first == id; });
}

Value voucherRow(int cid, const char* couponMoney, const char* payMoney, const std::string& endTime) {
    return {{"gamename", kGameName}, {"cid", cid},         {"coupon_money", couponMoney},
            {"pay_money", payMoney}, {"end_time", endTime}, {"time", "2026-12-01至" + endTime}};
}

}  // namespace

// Rounds the page count up: 15 rows give (15 + 9) / 10 = 2 pages, and no rows give 0. Page 2 of
// those 15 covers indexes 10 to 14. A page past the end gets an empty "lists", with "now_page"
// still echoing the number asked for.
Value ChannelWalletEndpoints::page(const Value& params, const std::vector<Value>& rows) {
    const int64_t asked = std::max<int64_t>(1, base::integerValue(text(params, "pagecode")));
    const int64_t total = (static_cast<int64_t>(rows.size()) + kPageSize - 1) / kPageSize;
    Value lists = Value::array();
    for (int64_t i = (asked - 1) * kPageSize; i < std::min<int64_t>(asked * kPageSize, static_cast<int64_t>(rows.size()));
         ++i) {
        lists.push_back(rows[static_cast<size_t>(i)]);
    }
    return {{"lists", std::move(lists)}, {"now_page", asked}, {"total_page", total}};
}

bool ChannelWalletEndpoints::serves(const std::string& path) {
    static const char* const paths[] = {
        ChannelPaths::kSdkdetailxiaoCouponlists, ChannelPaths::kSdkdetailxiaoGetcoupon,
        ChannelPaths::kSdkdetailxiaoGetcouponall, ChannelPaths::kSdkhomexiaoMycoupon,
        ChannelPaths::kSdkdetailxiaoRecord,      ChannelPaths::kSdkdetailxiaoAllRecord,
    };
    for (const char* served : paths) {
        if (path == served) return true;
    }
    return std::any_of(ledgers().begin(), ledgers().end(), [&](const Ledger& ledger) { return path == ledger.path; });
}

// Call this just for paths that serves() accepts, because the last line takes anything unmatched
// to be a ledger.
Value ChannelWalletEndpoints::answer(const std::string& path, const Value& params, const std::optional<Player>& player) {
    if (path == ChannelPaths::kSdkdetailxiaoCouponlists) return couponList(params, player);
    if (path == ChannelPaths::kSdkdetailxiaoGetcoupon) return claim(params, player, false);
    if (path == ChannelPaths::kSdkdetailxiaoGetcouponall) return claim(params, player, true);
    if (path == ChannelPaths::kSdkhomexiaoMycoupon) return myCoupons(params, player);
    if (path == ChannelPaths::kSdkdetailxiaoRecord) return records(params, player, false);
    if (path == ChannelPaths::kSdkdetailxiaoAllRecord) return records(params, player, true);
    return ledger(path, params, player);
}

// These ids are the only ones that can enter claims_. Other methods rely on that when they look up
// a claimed id or compare a claim count with the size of this list.
const std::vector<ChannelWalletEndpoints::Voucher>& ChannelWalletEndpoints::catalogue() {
    static const std::vector<Voucher> all = {{601, "5", "30"},   {602, "10", "68"},  {603, "20", "128"},
                                             {604, "30", "198"}, {605, "50", "328"}, {606, "100", "648"}};
    return all;
}

const ChannelWalletEndpoints::Voucher* ChannelWalletEndpoints::voucher(int cid) {
    for (const Voucher& candidate : catalogue()) {
        if (candidate.cid == cid) return &candidate;
    }
    return nullptr;
}

// Looks up without inserting, so reading leaves claims_ unchanged. The shared static empty set
// lets it return a reference even when nothing has been claimed.
const std::set<int>& ChannelWalletEndpoints::claimed(const std::string& user, const std::string& subAccount) const {
    static const std::set<int> none;
    auto found = claims_.find({user, subAccount});
    return found == claims_.end() ? none : found->second;
}

Value ChannelWalletEndpoints::ledger(const std::string& path, const Value& params,
                                     const std::optional<Player>& player) const {
    if (!player) return refusal("用户不存在");
    // The result is dereferenced below without a check against end(), so path has to be in the
    // ledger table.
    auto found = std::find_if(ledgers().begin(), ledgers().end(), [&](const Ledger& l) { return path == l.path; });
    const int64_t screen = base::integerValue(text(params, "screen"));
    std::vector<Value> rows;
    if (player->userName == kSampleUser) {
        const int kinds = static_cast<int>(found->kinds.size());
        for (int i = 0; i < kLedgerRows; ++i) {
            const int kind = i % kinds;
            // A "screen" outside 1 to the number of kinds filters nothing. With three kinds,
            // "screen" 2 keeps the rows where i % 3 is 1, that is i = 1, 4, 7, 10 and 13: five
            // rows on one page.
            if (screen > 0 && screen <= kinds && kind != screen - 1) continue;
            // Amounts cycle through 10, 20, 30, 40 and 50. A yuan ledger shows them as "10.00" and
            // so on, a coin ledger ten times as large, as "100". Row 0 is the newest, at
            // 2026-12-28 09:30, and each later row is a day older.
            const int amount = (i % 5 + 1) * 10;
            rows.push_back({{"time", format("2026-12-%02d %02d:30", 28 - i, 9 + i % 12)},
                            {"remark", found->kinds[static_cast<size_t>(kind)]},
                            {"money", found->coins ? format("%d", amount * 10) : format("%d.00", amount)}});
        }
    }
    return accepted("获取成功", page(params, rows));
}

Value ChannelWalletEndpoints::couponList(const Value& params, const std::optional<Player>& player) const {
    if (!player) return refusal("用户不存在");
    // An unknown sub-account is not refused here; it has no claims, so every voucher shows
    // "is_get" "0".
    const std::set<int>& taken = claimed(player->userName, text(params, "xiaohao_id"));
    Value data = Value::array();
    for (const Voucher& entry : catalogue()) {
        Value row = voucherRow(entry.cid, entry.couponMoney, entry.payMoney, "2026-12-31");
        row["is_get"] = taken.count(entry.cid) ? "1" : "0";
        data.push_back(std::move(row));
    }
    return accepted("获取成功", {{"data", std::move(data)}});
}

Value ChannelWalletEndpoints::claim(const Value& params, const std::optional<Player>& player, bool all) {
    if (!player) return refusal("用户不存在");
    const std::string subAccount = text(params, "xiaohao_id");
    // An empty id skips the ownership check and files the claim under the empty key.
    if (!subAccount.empty() && !hasSubAccount(*player, subAccount)) return refusal("小号不存在");
    // operator[] creates an empty set even when the claim is then refused. That does no harm, as
    // readers treat an empty set and a missing entry alike.
    std::set<int>& taken = claims_[{player->userName, subAccount}];
    if (all) {
        // Claiming all succeeds if it adds at least one voucher. With 601 already taken it adds
        // the other five; a second call adds none and is refused.
        const size_t before = taken.size();
        for (const Voucher& entry : catalogue()) taken.insert(entry.cid);
        return taken.size() == before ? refusal("暂无可领取的抵扣券") : Value{{"a", 1}, {"b", "领取成功"}};
    }
    const int cid = static_cast<int>(base::integerValue(text(params, "cid")));
    if (!voucher(cid)) return refusal("抵扣券不存在");
    // insert() reports whether the id was new, so one step both records the claim and detects a
    // repeat.
    if (!taken.insert(cid).second) return refusal("该抵扣券已领取");
    return {{"a", 1}, {"b", "领取成功"}};
}

// Unlike the other endpoints, this one replies with the bare page, without the "a"/"b"/"c"
// envelope, and an unknown player gets an empty page instead of a refusal.
Value ChannelWalletEndpoints::myCoupons(const Value& params, const std::optional<Player>& player) const {
    std::vector<Value> rows;
    const std::string status = text(params, "status");
    if (player && status == "1") {
        for (int cid : claimed(player->userName, text(params, "xiaohao_id"))) {
            // Never null, because claim() admits catalogue ids only.
            const Voucher* entry = voucher(cid);
            rows.push_back(voucherRow(cid, entry->couponMoney, entry->payMoney, "2026-12-31"));
        }
    }
    if (player && player->userName == kSampleUser) {
        // Status "1" gives 12 sample vouchers, "2" gives 3, "0" gives 2 and any other value none.
        const int held = status == "1" ? 12 : status == "2" ? 3 : status == "0" ? 2 : 0;
        for (int i = 0; i < held; ++i) {
            // Wraps round the six catalogue entries: i = 7 takes index 1, the 10 off 68 voucher.
            // Ids start at 700, which keeps them apart from the claimable 601 to 606.
            const Voucher& entry = catalogue()[static_cast<size_t>(i) % catalogue().size()];
            const std::string endTime = status == "0" ? format("2026-11-%02d", 10 + i) : format("2027-01-%02d", 1 + i);
            rows.push_back(voucherRow(700 + i, entry.couponMoney, entry.payMoney, endTime));
        }
    }
    return page(params, rows);
}

// Gives one row per sub-account; claims filed under the empty id do not show up here. With all
// set, "cid" is not validated and has no effect on the result.
Value ChannelWalletEndpoints::records(const Value& params, const std::optional<Player>& player, bool all) const {
    if (!player) return refusal("用户不存在");
    const int cid = static_cast<int>(base::integerValue(text(params, "cid")));
    if (!all && !voucher(cid)) return refusal("抵扣券不存在");
    Value rows = Value::array();
    for (const auto& [id, nickname] : player->subAccounts) {
        const std::set<int>& taken = claimed(player->userName, id);
        // Comparing sizes is enough for "all", since a set holds no duplicates and no id from
        // outside the catalogue: five of six taken still counts as not claimed.
        const bool done = all ? taken.size() == catalogue().size() : taken.count(cid) > 0;
        rows.push_back({{"id", base::integerValue(id)}, {"nickname", nickname}, {"status", done ? "已领" : "未领"}});
    }
    return accepted("获取成功", std::move(rows));
}
