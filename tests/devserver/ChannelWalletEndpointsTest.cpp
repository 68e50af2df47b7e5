/*
 * Checks the wallet and voucher answers by calling the endpoint object directly, with no server or
 * transport in between. Each call passes a path, the request fields and the player, or nullopt for
 * an unknown one, and returns the JSON reply. Claims are remembered inside the endpoints object,
 * so each test creates its own and relies on the order of its calls.
 */
#include "devserver/ChannelWalletEndpoints.h"

#include <gtest/gtest.h>

#include "channel/base/ChannelPaths.h"

namespace {

using base::Value;
using Player = ChannelWalletEndpoints::Player;

// Owns two sub-accounts, so a claim by one can be checked against the other. kEmpty below is a
// player without ledger rows, and its sub-account 100003 serves as one that kDemo does not own.
const Player kDemo{"demo01", {{"100001", "小号1"}, {"100002", "打金号"}}};
const Player kEmpty{"demo02", {{"100003", "小号1"}}};

size_t rowsOf(const Value& pageObject) { return pageObject["lists"].size(); }

TEST(ChannelWalletEndpointsTest, EveryLedgerHasTwoPagesForTheSampleAccount) {
    ChannelWalletEndpoints endpoints;
    for (const char* path : {ChannelPaths::kUserexpandGetptblog, ChannelPaths::kUserexpandPayptblog,
                             ChannelPaths::kSdkhomeGetdjqlog, ChannelPaths::kSdkhomePaydjqlog,
                             ChannelPaths::kSdkhomeGetstarcoinlog, ChannelPaths::kSdkhomePaystarcoinlog}) {
        ASSERT_TRUE(ChannelWalletEndpoints::serves(path)) << path;
        // A screen of "0" applies no filter. The sample has 15 rows at ten per page, hence 10 rows
        // here, 5 on the second page and a total of 2.
        const Value first = endpoints.answer(path, {{"screen", "0"}, {"pagecode", "1"}}, kDemo);
        EXPECT_EQ(first["a"], 1) << path;
        EXPECT_EQ(rowsOf(first["c"]), 10u) << path;
        EXPECT_EQ(first["c"]["now_page"], 1) << path;
        EXPECT_EQ(first["c"]["total_page"], 2) << path;
        const Value second = endpoints.answer(path, {{"screen", "0"}, {"pagecode", "2"}}, kDemo);
        EXPECT_EQ(rowsOf(second["c"]), 5u) << path;
        EXPECT_EQ(second["c"]["now_page"], 2) << path;
        const Value row = first["c"]["lists"][0];
        EXPECT_TRUE(row.contains("time") && row.contains("remark") && row.contains("money")) << path;
        // A player with no rows still gets a list, just an empty one; an unknown player in the
        // next line gets status 0.
        EXPECT_EQ(rowsOf(endpoints.answer(path, {{"pagecode", "1"}}, kEmpty)["c"]), 0u) << path;
        EXPECT_EQ(endpoints.answer(path, {{"pagecode", "1"}}, std::nullopt)["a"], 0) << path;
    }
}

TEST(ChannelWalletEndpointsTest, TheFilterPicksOneKindCountedFromOne) {
    ChannelWalletEndpoints endpoints;
    const Value chosen =
        endpoints.answer(ChannelPaths::kSdkhomeGetdjqlog, {{"screen", "2"}, {"pagecode", "1"}}, kDemo)["c"];
    // Of the 15 rows 5 are of the second kind, so they fit on one page and the page total drops to
    // 1 with the filter.
    EXPECT_EQ(rowsOf(chosen), 5u);
    for (const Value& row : chosen["lists"]) EXPECT_EQ(row["remark"], "金币兑换");
    EXPECT_EQ(chosen["total_page"], 1);
}

TEST(ChannelWalletEndpointsTest, AVoucherIsClaimedOncePerSubAccount) {
    ChannelWalletEndpoints endpoints;
    const Value one = {{"cid", "603"}, {"username", "demo01"}, {"xiaohao_id", "100001"}};
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetailxiaoGetcoupon, one, kDemo), (Value{{"a", 1}, {"b", "领取成功"}}));
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetailxiaoGetcoupon, one, kDemo)["b"], "该抵扣券已领取");
    // Same voucher, other sub-account: the claim counts for the pair of both, so this one succeeds
    // after the repeat was refused.
    Value other = one;
    other["xiaohao_id"] = "100002";
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetailxiaoGetcoupon, other, kDemo)["a"], 1);
    Value stranger = one;
    // This id belongs to kEmpty's player, so for kDemo it is reported as not existing.
    stranger["xiaohao_id"] = "100003";
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetailxiaoGetcoupon, stranger, kDemo)["b"], "小号不存在");

    const Value list = endpoints.answer(ChannelPaths::kSdkdetailxiaoCouponlists, {{"xiaohao_id", "100001"}}, kDemo);
    ASSERT_EQ(list["c"]["data"].size(), 6u);
    // The voucher id is compared as a number, while is_get is the text "1" or "0".
    for (const Value& row : list["c"]["data"]) EXPECT_EQ(row["is_get"], row["cid"] == 603 ? "1" : "0");

    const Value records = endpoints.answer(ChannelPaths::kSdkdetailxiaoRecord, {{"cid", "603"}}, kDemo);
    EXPECT_EQ(records["c"], (Value::array({{{"id", 100001}, {"nickname", "小号1"}, {"status", "已领"}},
                                           {{"id", 100002}, {"nickname", "打金号"}, {"status", "已领"}}})));

    const Value all = {{"username", "demo01"}, {"xiaohao_id", "100001"}, {"gid", "g100"}};
    // Takes the five vouchers that 100001 has not claimed yet. Nothing is left for the second
    // call, which is refused.
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetailxiaoGetcouponall, all, kDemo)["a"], 1);
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetailxiaoGetcouponall, all, kDemo)["b"], "暂无可领取的抵扣券");
    // A cid of "0" asks about the whole set: 100001 now has all six, while 100002 has claimed only
    // 603 and counts as not claimed.
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetailxiaoAllRecord, {{"cid", "0"}}, kDemo)["c"][0]["status"], "已领");
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetailxiaoAllRecord, {{"cid", "0"}}, kDemo)["c"][1]["status"], "未领");
}

TEST(ChannelWalletEndpointsTest, MyVouchersArePagedByStatusAndIncludeClaims) {
    ChannelWalletEndpoints endpoints;
    // Builds one page request for sub-account 100001. Unlike the ledgers, the reply has its rows
    // and page total at the top level.
    auto page = [&](const char* status, const char* pagecode) {
        return endpoints.answer(ChannelPaths::kSdkhomexiaoMycoupon,
                                {{"status", status}, {"xiaohao_id", "100001"}, {"pagecode", pagecode}}, kDemo);
    };
    EXPECT_EQ(rowsOf(page("1", "1")), 10u);
    EXPECT_EQ(page("1", "1")["total_page"], 2);
    EXPECT_EQ(rowsOf(page("1", "2")), 2u);
    EXPECT_EQ(rowsOf(page("2", "1")), 3u);
    EXPECT_EQ(rowsOf(page("0", "1")), 2u);
    endpoints.answer(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"cid", "601"}, {"xiaohao_id", "100001"}}, kDemo);
    // Status "1" had 12 vouchers, 10 and 2. The claim makes it 13, so the second page grows to 3,
    // and the new voucher is placed first on page one.
    EXPECT_EQ(rowsOf(page("1", "2")), 3u);
    EXPECT_EQ(page("1", "1")["lists"][0]["cid"], 601);
    EXPECT_FALSE(page("1", "1").contains("a")) << "the list has no status";
}

}  // namespace
