/*
 * Checks the wallet API at two levels: the page requests it builds from the login state, and the
 * way it reads or reports the replies. The list requests are compared as plain data without being
 * sent, while the sub-account records go through the fixture's fake network, where drain() lets
 * the request out before it is counted or answered. The account values expected here, such as
 * demo01 and g100, are not set in these tests but come with the fixture's login state.
 */
#include "channel/accountcentre/JVWalletAPI.h"

#include <gtest/gtest.h>

#include "channel/base/ChannelPaths.h"
#include "tests/channel/support/ChannelWalletTest.h"

namespace {

class JVWalletAPITest : public testsupport::ChannelWalletTest {};

TEST_F(JVWalletAPITest, EachListTakesThePlayerFromTheLoginStateInItsOrder) {
    struct Case {
        JVRefreshViewController::PageRequest request;
        const char* path;
        base::Value fields;
        bool paged;
    };
    // The requests are built while this array is initialised, so clearing the sub-account id
    // further down does not touch them. Note the types: the ledger's screen is the number 2, while
    // the voucher status is the text "2".
    const Case cases[] = {
        {JVWalletAPI::ledger(ChannelPaths::kSdkhomeGetdjqlog, 2), ChannelPaths::kSdkhomeGetdjqlog,
         {{"username", "demo01"}, {"appid", "a200"}, {"type", "ios"}, {"screen", 2}}, true},
        {JVWalletAPI::couponList(), ChannelPaths::kSdkdetailxiaoCouponlists,
         {{"username", "demo01"}, {"type", "ios"}, {"cpsId", "agent7"}, {"gid", "g100"}, {"xiaohao_id", "88"}},
         false},
        {JVWalletAPI::myCoupons("2"), ChannelPaths::kSdkhomexiaoMycoupon,
         {{"username", "demo01"},
          {"gid", "g100"},
          {"cpsId", "agent7"},
          {"appid", "a200"},
          {"status", "2"},
          {"xiaohao_id", "88"}},
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.request.path, c.path);
        EXPECT_EQ(c.request.transport, ChannelPaths::Transport::Plain) << c.path;
        EXPECT_EQ(c.request.fields, c.fields) << c.path;
        EXPECT_EQ(c.request.sendsPageCode, c.paged) << c.path;
    }
    state().setXiaohao_id(std::nullopt);
    EXPECT_FALSE(JVWalletAPI::couponList().fields.contains("xiaohao_id")) << "a sub-account never chosen is left out";
}

TEST_F(JVWalletAPITest, TheClaimListIsOnePageOfItsData) {
    // The status "a" is accepted as the number 1 and as the text "1". The reply carries no page
    // numbers, so the reader reports page 1 of 1, and an accepted reply without "data" gives no
    // rows rather than a refusal.
    const auto read = JVWalletAPI::readCouponList(
        {{"a", 1}, {"b", "获取成功"}, {"c", {{"data", base::Value::array({{{"cid", 601}}, {{"cid", 602}}})}}}});
    EXPECT_TRUE(read.accepted);
    EXPECT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.nowPage, 1);
    EXPECT_EQ(read.totalPage, 1);
    const auto empty = JVWalletAPI::readCouponList({{"a", "1"}, {"c", base::Value::object()}});
    EXPECT_TRUE(empty.accepted);
    EXPECT_TRUE(empty.rows.empty());
    const auto refused = JVWalletAPI::readCouponList({{"a", 0}, {"b", "用户不存在"}});
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.message, "用户不存在");
}

TEST_F(JVWalletAPITest, SubAccountRecordsOfOneVoucherOrOfAll) {
    struct Case {
        const char* cid;
        const char* path;
    };
    // Both "0" and an empty cid select the address for all vouchers, yet the cid is still sent
    // exactly as given.
    for (const Case& c : {Case{"601", ChannelPaths::kSdkdetailxiaoRecord}, Case{"0", ChannelPaths::kSdkdetailxiaoAllRecord},
                          Case{"", ChannelPaths::kSdkdetailxiaoAllRecord}}) {
        // Two of the cases share one address, so each compares with the count before its own call
        // instead of a fixed total.
        const size_t before = requestsTo(c.path).size();
        JVWalletAPI::subAccountRecords(c.cid, nullptr, nullptr);
        drain();
        const auto sent = requestsTo(c.path);
        ASSERT_EQ(sent.size(), before + 1) << c.cid;
        EXPECT_EQ(sent.back(), (base::Value{{"username", "demo01"}, {"cid", c.cid}, {"gid", "g100"}})) << c.cid;
    }
    std::vector<std::string> seen;
    for (bool fail : {false, true}) {
        JVWalletAPI::subAccountRecords(
            "601", [&](const std::optional<base::Value>& reply) { seen.push_back(reply->dump()); },
            [&] { seen.push_back("failed"); });
        drain();
        if (fail) failRequest(ChannelPaths::kSdkdetailxiaoRecord);
        else replyTo(ChannelPaths::kSdkdetailxiaoRecord, {{"a", 1}});
    }
    // One entry per request, in order, shows that a reply runs just the first handler and a
    // failure just the second.
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"a":1})", "failed"}));
}

}  // namespace
