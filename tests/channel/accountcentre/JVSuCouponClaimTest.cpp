/*
 * Exercises the object that sends voucher claims and allows one at a time, without any screen
 * around it. A claim goes out through claimOne(), claimAll() or claim(), which picks between the
 * two paths by the voucher id, and its end is reported to a callback as claimed, refused or
 * failed. The tests collect those reports in seen and play the server by answering the pending
 * request.
 */
#include "channel/accountcentre/JVSuCouponClaim.h"

#include <gtest/gtest.h>

#include <functional>

#include "channel/base/ChannelPaths.h"
#include "tests/channel/support/ChannelWalletTest.h"

namespace {

using Outcome = JVSuCouponClaim::Outcome;

class JVSuCouponClaimTest : public testsupport::ChannelWalletTest {
protected:
    // One call of the callback. The defaulted comparison lets a test compare the whole list of
    // calls, and so their number and order as well.
    struct Seen {
        Outcome outcome;
        std::optional<std::string> message;
        bool operator==(const Seen&) const = default;
    };
    JVSuCouponClaim::Done note() {
        // The callback holds a bare pointer to the fixture, so it may be called only while the
        // test is running.
        return [this](Outcome outcome, const std::optional<std::string>& message) { seen.push_back({outcome, message}); };
    }
    std::vector<Seen> seen;
};

TEST_F(JVSuCouponClaimTest, ASecondClaimWaitsForTheFirstReply) {
    JVSuCouponClaim claim;
    EXPECT_TRUE(claim.claim("601", std::string("88"), note()));
    // A call made while a claim is pending returns false and is dropped, not queued. Its callback
    // is not called either: seen holds one entry after the reply.
    EXPECT_FALSE(claim.claim("601", std::string("88"), note()));
    EXPECT_FALSE(claim.claimAll(std::string("88"), note())) << "claiming all waits too";
    drain();
    EXPECT_TRUE(claim.isClaiming());
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkdetailxiaoGetcoupon).size(), 1u);
    EXPECT_TRUE(requestsTo(ChannelPaths::kSdkdetailxiaoGetcouponall).empty());

    replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 1}, {"b", "领取成功"}});
    EXPECT_FALSE(claim.isClaiming());
    EXPECT_EQ(seen, (std::vector<Seen>{{Outcome::Claimed, "领取成功"}}));
    EXPECT_TRUE(claim.claim("602", std::string("88"), note())) << "the next tap claims again";
}

TEST_F(JVSuCouponClaimTest, OneVoucherOrAllGoToTheirPathsWithTheirFieldsInOrder) {
    struct Case {
        const char* name;
        std::function<bool(JVSuCouponClaim&, JVSuCouponClaim::Done)> send;
        const char* path;
        base::Value fields;
    };
    // claimAll() sends gid first and no cid, whereas claim() with "0" or an empty id goes to the
    // same path but keeps the cid and puts gid last.
    const Case cases[] = {
        {"one", [](auto& c, auto done) { return c.claimOne("601", std::string("88"), done); },
         ChannelPaths::kSdkdetailxiaoGetcoupon, {{"cid", "601"}, {"username", "demo01"}, {"xiaohao_id", "88"}}},
        // A voucher without an id is still that one voucher, never all of them.
        {"one without id", [](auto& c, auto done) { return c.claimOne("", std::string("88"), done); },
         ChannelPaths::kSdkdetailxiaoGetcoupon, {{"cid", ""}, {"username", "demo01"}, {"xiaohao_id", "88"}}},
        {"all", [](auto& c, auto done) { return c.claimAll(std::string("88"), done); },
         ChannelPaths::kSdkdetailxiaoGetcouponall, {{"gid", "g100"}, {"username", "demo01"}, {"xiaohao_id", "88"}}},
        // The sub-account panel: a voucher id whose integer is 0 claims them all.
        {"panel one", [](auto& c, auto done) { return c.claim("601", std::string("88"), done); },
         ChannelPaths::kSdkdetailxiaoGetcoupon, {{"cid", "601"}, {"username", "demo01"}, {"xiaohao_id", "88"}}},
        {"panel 0", [](auto& c, auto done) { return c.claim("0", std::string("88"), done); },
         ChannelPaths::kSdkdetailxiaoGetcouponall,
         {{"cid", "0"}, {"username", "demo01"}, {"xiaohao_id", "88"}, {"gid", "g100"}}},
        {"panel empty", [](auto& c, auto done) { return c.claim("", std::string("88"), done); },
         ChannelPaths::kSdkdetailxiaoGetcouponall,
         {{"cid", ""}, {"username", "demo01"}, {"xiaohao_id", "88"}, {"gid", "g100"}}},
    };
    for (const Case& c : cases) {
        JVSuCouponClaim claim;
        // Several cases share a path and the requests add up over the loop, so each case checks
        // for one more than before.
        const size_t before = requestsTo(c.path).size();
        ASSERT_TRUE(c.send(claim, note())) << c.name;
        drain();
        ASSERT_EQ(requestsTo(c.path).size(), before + 1) << c.name;
        // The serialised texts are compared, so that the order of the fields counts and not just
        // their values.
        EXPECT_EQ(requestsTo(c.path).back().dump(), c.fields.dump()) << c.name;
        replyTo(c.path, {{"a", 1}});
    }
}

TEST_F(JVSuCouponClaimTest, RefusalsAndFailuresCarryTheirMessage) {
    JVSuCouponClaim claim;
    claim.claim("601", std::string("88"), note());
    replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 0}, {"b", "该抵扣券已领取"}});
    // The same object is used for all three claims. Each of them can start only because the one
    // before has ended, whichever way it ended.
    claim.claim("601", std::string("88"), note());
    drain();
    failRequest(ChannelPaths::kSdkdetailxiaoGetcoupon);
    claim.claim("601", std::string("88"), note());
    drain();
    // An undecodable reply did arrive, so it counts as Refused, while a failed request counts as
    // Failed. Both carry the same text, so a caller has to tell them apart by the outcome.
    answer(Answer::Undecodable);
    EXPECT_EQ(seen, (std::vector<Seen>{{Outcome::Refused, "该抵扣券已领取"},
                                       {Outcome::Failed, "服务器错误"},
                                       {Outcome::Refused, "服务器错误"}}))
        << "a reply that did not decode is refused with the failure text";
    EXPECT_FALSE(claim.isClaiming());
}

TEST_F(JVSuCouponClaimTest, AReplyAfterTheOwnerHasGoneIsHarmless) {
    auto claim = std::make_unique<JVSuCouponClaim>();
    // No callback is given, and the owner is destroyed between the request and its reply. The
    // reply must then be handled without reaching for the object that sent it.
    claim->claim("601", std::string("88"), nullptr);
    drain();
    claim.reset();
    EXPECT_TRUE(replyTo(ChannelPaths::kSdkdetailxiaoGetcoupon, {{"a", 1}}));
}

}  // namespace
