#include "channel/accountcentre/JVWalletAPI.h"

#include <gtest/gtest.h>

#include <functional>

#include "channel/base/ChannelPaths.h"
#include "tests/channel/support/ChannelWalletTest.h"

namespace {

class JVWalletAPITest : public testsupport::ChannelWalletTest {};

TEST_F(JVWalletAPITest, EachListSendsThePlayerFromTheLoginStateInItsOrder) {
    struct Case {
        std::function<void()> send;
        const char* path;
        base::Value fields;
    };
    const Case cases[] = {
        {[] { JVWalletAPI::ledgerPage(ChannelPaths::kSdkhomeGetdjqlog, 2, 3, nullptr, nullptr); },
         ChannelPaths::kSdkhomeGetdjqlog,
         {{"username", "demo01"}, {"appid", "a200"}, {"type", "ios"}, {"screen", "2"}, {"pagecode", "3"}}},
        {[] { JVWalletAPI::couponList(nullptr, nullptr); },
         ChannelPaths::kSdkdetailxiaoCouponlists,
         {{"username", "demo01"}, {"type", "ios"}, {"cpsId", "agent7"}, {"gid", "g100"}, {"xiaohao_id", "88"}}},
        {[] { JVWalletAPI::myCouponPage("2", 1, nullptr, nullptr); },
         ChannelPaths::kSdkhomexiaoMycoupon,
         {{"username", "demo01"},
          {"gid", "g100"},
          {"cpsId", "agent7"},
          {"appid", "a200"},
          {"status", "2"},
          {"xiaohao_id", "88"},
          {"pagecode", "1"}}},
        {[] { JVWalletAPI::subAccountRecords("601", nullptr, nullptr); },
         ChannelPaths::kSdkdetailxiaoRecord,
         {{"username", "demo01"}, {"cid", "601"}, {"gid", "g100"}}},
        {[] { JVWalletAPI::subAccountRecords("0", nullptr, nullptr); },
         ChannelPaths::kSdkdetailxiaoAllRecord,
         {{"username", "demo01"}, {"cid", "0"}, {"gid", "g100"}}},
        {[] { JVWalletAPI::subAccountRecords("", nullptr, nullptr); },
         ChannelPaths::kSdkdetailxiaoAllRecord,
         {{"username", "demo01"}, {"cid", ""}, {"gid", "g100"}}},
    };
    for (const Case& c : cases) {
        const size_t before = requestsTo(c.path).size();
        c.send();
        drain();
        const auto sent = requestsTo(c.path);
        ASSERT_EQ(sent.size(), before + 1) << c.path;
        EXPECT_EQ(sent.back(), c.fields) << c.path;
    }
}

TEST_F(JVWalletAPITest, ASubAccountNeverChosenIsLeftOut) {
    state().setXiaohao_id(std::nullopt);
    JVWalletAPI::couponList(nullptr, nullptr);
    drain();
    const auto sent = requestsTo(ChannelPaths::kSdkdetailxiaoCouponlists);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].contains("xiaohao_id"));
}

TEST_F(JVWalletAPITest, RepliesAndFailuresReachTheirBlocks) {
    std::vector<std::string> seen;
    auto send = [&] {
        JVWalletAPI::couponList([&](const std::optional<base::Value>& reply) { seen.push_back(reply->dump()); },
                                [&] { seen.push_back("failed"); });
        drain();
    };
    send();
    replyTo(ChannelPaths::kSdkdetailxiaoCouponlists, {{"a", 1}});
    send();
    failRequest(ChannelPaths::kSdkdetailxiaoCouponlists);
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"a":1})", "failed"}));
}

}  // namespace
