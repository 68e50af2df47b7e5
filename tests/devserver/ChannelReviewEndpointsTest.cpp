/*
 * Exercises the review endpoints directly on an object that remembers likes and posts for the
 * length of one test. Tests read the list, change something through another request and read the
 * list again, so what is checked is the stored effect as well as the reply. The list is wrapped in
 * "c", with the status in "a".
 */
#include "devserver/ChannelReviewEndpoints.h"

#include <gtest/gtest.h>

#include "channel/base/ChannelPaths.h"

namespace {

using base::Value;

class ChannelReviewEndpointsTest : public ::testing::Test {
protected:
    // px picks the order: 0 is newest first, 1 is most liked first. Both numbers are sent as
    // strings, as form fields are.
    Value reviews(int px, int page) {
        return server.answer(ChannelPaths::kSdkcommentsGet, {{"px", std::to_string(px)}, {"pagecode", std::to_string(page)}},
                             "demo01");
    }
    // Fetched anew on each call, so it reflects earlier likes and posts; after a new post it is a
    // different review.
    Value firstReview(int px = 0) { return reviews(px, 1)["c"]["lists"][0]; }

    ChannelReviewEndpoints server;
};

TEST_F(ChannelReviewEndpointsTest, ReviewsComeInTwoPagesNewestOrMostLikedFirst) {
    const Value first = reviews(0, 1);
    EXPECT_EQ(first["a"], 1);
    EXPECT_EQ(first["c"]["lists"].size(), 10u);
    EXPECT_EQ(first["c"]["total_page"], 2);
    EXPECT_EQ(reviews(0, 2)["c"]["lists"].size(), ChannelReviewEndpoints::kReviews - 10u);
    const Value hot = reviews(1, 1)["c"]["lists"];
    // Neighbours may have equal likes, so only a rise counts as wrong order.
    for (size_t i = 1; i < hot.size(); ++i) EXPECT_GE(hot[i - 1]["good"], hot[i]["good"]);
    EXPECT_GT(first["c"]["lists"][0]["createtime"], first["c"]["lists"][1]["createtime"]);
}

TEST_F(ChannelReviewEndpointsTest, AReviewIsLikedOncePerAccount) {
    // A copy from before the like, which gives the count to compare with afterwards.
    const Value review = firstReview();
    const Value like = {{"username", "demo01"}, {"comments_id", review["id"]}};
    EXPECT_EQ(server.answer(ChannelPaths::kSdkcommentsGood, like, "demo01")["a"], 1);
    EXPECT_EQ(server.answer(ChannelPaths::kSdkcommentsGood, like, "demo01")["a"], 0) << "a second like is refused";
    // One more than before although two likes were sent, so the refused one was not counted.
    EXPECT_EQ(firstReview()["good"], review["good"].get<int64_t>() + 1);
    EXPECT_EQ(firstReview()["isgood"], 1);
    EXPECT_EQ(server.answer(ChannelPaths::kSdkcommentsGood, like, std::nullopt)["a"], 0) << "unknown account";
}

TEST_F(ChannelReviewEndpointsTest, PostsShowOnTheNextLoadAndRepliesUnderTheirReview) {
    const Value review = firstReview();
    // The newest sample review has more than ten replies, so it is the one that can show a second
    // page.
    const Value replies = server.answer(ChannelPaths::kSdkcommentsListscomments,
                                        {{"comments_id", review["id"]}, {"pagecode", "2"}}, "demo01");
    EXPECT_EQ(replies["c"]["lists"].size(), ChannelReviewEndpoints::kRepliesOfFirst - 10u);
    EXPECT_EQ(replies["c"]["total_page"], 2);

    EXPECT_EQ(server.answer(ChannelPaths::kSdkcommentsCommit, {{"content", "好玩"}}, "demo01")["a"], 1);
    // Without a pid the text becomes a review of its own and, being the newest, heads the list.
    EXPECT_EQ(firstReview()["content"], "好玩");
    // A pid makes it a reply, which is refused when no review has that id.
    EXPECT_EQ(server.answer(ChannelPaths::kSdkcommentsCommit, {{"content", "回复"}, {"pid", "9999"}}, "demo01")["a"], 0);
    const Value empty = server.answer(ChannelPaths::kSdkcommentsCommit, {{"content", ""}}, "demo01");
    EXPECT_EQ(empty["a"], 0);
    EXPECT_EQ(empty["b"], "评论内容不能为空");
}

}  // namespace
