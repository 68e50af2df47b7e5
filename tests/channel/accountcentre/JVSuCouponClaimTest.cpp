#include "channel/accountcentre/JVSuCouponClaim.h"

#include <gtest/gtest.h>

#include "channel/base/ChannelPaths.h"
#include "tests/channel/support/ChannelWalletTest.h"

namespace {

using Outcome = JVSuCouponClaim::Outcome;

class JVSuCouponClaimTest : public testsupport::ChannelWalletTest {
protected:
    struct Seen {
        Outcome outcome;
        std::optional<std::string> message;
        bool operator==(const Seen&) const = default;
    };
    JVSuCouponClaim::Done note() {
        return [this](Outcome outcome, const std::optional<std::string>& message) { seen.push_back({outcome, message}); };
    }
    std::vector<Seen> seen;
};

TEST_F(JVSuCouponClaimTest, ASecondClaimWaitsForTheFirstReply) {
    JVSuCouponClaim claim;
    EXPECT_TRUE(claim.claim(std::string("601"), std::string("88"), note()));
    EXPECT_FALSE(claim.claim(std::string("601"), std::string("88"), note()));
    EXPECT_FALSE(claim.claim(std::nullopt, std::string("88"), note())) << "claiming all waits too";
    drain();
    EXPECT_TRUE(claim.isClaiming());
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoGetcoupon).size(), 1u);
    EXPECT_TRUE(requestsTo(ChannelPaths::kSdkdetailxiaoGetcouponall).empty());

    replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 1}, {"b", "领取成功"}});
    EXPECT_FALSE(claim.isClaiming());
    EXPECT_EQ(seen, (std::vector<Seen>{{Outcome::Claimed, "领取成功"}}));
    EXPECT_TRUE(claim.claim(std::string("602"), std::string("88"), note())) << "the next tap claims again";
}

TEST_F(JVSuCouponClaimTest, OneVoucherOrAllGoToTheirPathsWithTheirFields) {
    struct Case {
        std::optional<std::string> cid;
        const char* path;
        base::Value fields;
    };
    const Case cases[] = {
        {std::string("601"), ChannelPaths::kSdkdetailxiaoGetcoupon,
         {{"cid", "601"}, {"username", "demo01"}, {"xiaohao_id", "88"}}},
        {std::nullopt, ChannelPaths::kSdkdetailxiaoGetcouponall,
         {{"username", "demo01"}, {"xiaohao_id", "88"}, {"gid", "g100"}}},
        {std::string("0"), ChannelPaths::kSdkdetailxiaoGetcouponall,
         {{"cid", "0"}, {"username", "demo01"}, {"xiaohao_id", "88"}, {"gid", "g100"}}},
        {std::string(""), ChannelPaths::kSdkdetailxiaoGetcouponall,
         {{"cid", ""}, {"username", "demo01"}, {"xiaohao_id", "88"}, {"gid", "g100"}}},
    };
    for (const Case& c : cases) {
        JVSuCouponClaim claim;
        ASSERT_TRUE(claim.claim(c.cid, std::string("88"), note()));
        drain();
        ASSERT_FALSE(requestsTo(c.path).empty()) << c.path;
        EXPECT_EQ(requestsTo(c.path).back(), c.fields) << c.path;
        replyTo(c.path, {{"a", 1}});
    }
}

TEST_F(JVSuCouponClaimTest, RefusalsAndFailuresCarryTheirMessage) {
    JVSuCouponClaim claim;
    claim.claim(std::string("601"), std::string("88"), note());
    replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 0}, {"b", "该抵扣券已领取"}});
    claim.claim(std::string("601"), std::string("88"), note());
    drain();
    failRequest(ChannelPaths::kSdkdetailxiaoGetcoupon);
    claim.claim(std::string("601"), std::string("88"), note());
    drain();
    answer(Answer::Undecodable);
    EXPECT_EQ(seen, (std::vector<Seen>{{Outcome::Refused, "该抵扣券已领取"},
                                       {Outcome::Failed, "服务器错误"},
                                       {Outcome::Refused, std::nullopt}}));
    EXPECT_FALSE(claim.isClaiming());
}

TEST_F(JVSuCouponClaimTest, AReplyAfterTheOwnerHasGoneIsHarmless) {
    auto claim = std::make_unique<JVSuCouponClaim>();
    claim->claim(std::string("601"), std::string("88"), nullptr);
    drain();
    claim.reset();
    EXPECT_TRUE(replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 1}}));
}

}  // namespace
