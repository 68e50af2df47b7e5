/*
 * Checks the welfare answers by calling the endpoint object directly with a path, the request
 * fields, a player or nullopt, and a base address. It covers the welfare page, the paged activity
 * and server lists, and the packs. Claimed packs are remembered in the endpoints object, so each
 * test starts with a new one.
 */
#include "devserver/ChannelWelfareEndpoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "channel/base/ChannelPaths.h"

namespace {

using base::Value;
using Player = ChannelWalletEndpoints::Player;

const Player kDemo{"demo01", {{"100001", "小号1"}, {"100002", "打金号"}}};
// Used only as the prefix of links in the replies; no request is sent to it.
constexpr char kBase[] = "http://127.0.0.1:1/sdkapicoupon2/";

TEST(ChannelWelfareEndpointsTest, TheWelfarePageHasSixLevelsAndALongText) {
    ChannelWelfareEndpoints endpoints;
    ASSERT_TRUE(ChannelWelfareEndpoints::serves(ChannelPaths::kSdkdetailFuli));
    const Value reply = endpoints.answer(ChannelPaths::kSdkdetailFuli, Value::object(), kDemo, kBase);
    EXPECT_EQ(reply["a"], 1);
    EXPECT_EQ(reply["c"]["vipList"].size(), 6u);
    EXPECT_FALSE(reply["c"]["fanli"].get<std::string>().empty());
    const std::string text = reply["c"]["box_content"].get<std::string>();
    // At least four line breaks mean a text of five lines or more.
    EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 4);
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetailFuli, Value::object(), std::nullopt, kBase)["a"], 0);
}

TEST(ChannelWelfareEndpointsTest, ActivitiesAndServersHaveTwoPages) {
    ChannelWelfareEndpoints endpoints;
    struct Case {
        const char* path;
        size_t secondPageRows;
    };
    // With ten rows on the first page, the activities come to 13 in all and the servers to 15, so
    // both have two pages.
    for (const Case& c : {Case{ChannelPaths::kSdkdetailGameActivity, 3}, Case{ChannelPaths::kServerLists2, 5}}) {
        const Value first = endpoints.answer(c.path, {{"pagecode", "1"}}, kDemo, kBase);
        EXPECT_EQ(first["lists"].size(), 10u) << c.path;
        EXPECT_EQ(first["now_page"], 1) << c.path;
        EXPECT_EQ(first["total_page"], 2) << c.path;
        const Value second = endpoints.answer(c.path, {{"pagecode", "2"}}, kDemo, kBase);
        EXPECT_EQ(second["lists"].size(), c.secondPageRows) << c.path;
        EXPECT_EQ(second["now_page"], 2) << c.path;
    }
    const Value activity = endpoints.answer(ChannelPaths::kSdkdetailGameActivity, {{"pagecode", "1"}}, kDemo, kBase);
    // The link is built from the base address passed to answer, so it follows the server's actual
    // address.
    EXPECT_EQ(activity["lists"][0]["openurl"], std::string(kBase) + "Activity/detail?id=13");
    EXPECT_EQ(endpoints.answer(ChannelPaths::kServerLists2, {{"pagecode", "1"}}, kDemo, kBase)["auto"], true);
}

TEST(ChannelWelfareEndpointsTest, APackIsClaimedOncePerSubAccountAndThenShowsItsCode) {
    ChannelWelfareEndpoints endpoints;
    // The packs come back as a bare array. An lx of "0" gives all four, "2" gives two of them, and
    // the unknown "7" gives an empty list and no error.
    const Value list = {{"lx", "0"}, {"xiaohao_id", "100001"}};
    const Value packs = endpoints.answer(ChannelPaths::kSdkdetail1Card, list, kDemo, kBase);
    ASSERT_EQ(packs.size(), 4u);
    EXPECT_EQ(packs[1]["status"], 0);
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetail1Card, {{"lx", "2"}}, kDemo, kBase).size(), 2u);
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetail1Card, {{"lx", "7"}}, kDemo, kBase).size(), 0u);

    // Pack 802 is the second in the list, so index 1 is the entry to watch: status 0 before the
    // claim, 1 after it.
    const Value claim = {{"cardid", "802"}, {"xiaohao_id", "100001"}};
    EXPECT_EQ(endpoints.answer(ChannelPaths::kCard1Receive, claim, kDemo, kBase)["a"], 1);
    EXPECT_EQ(endpoints.answer(ChannelPaths::kCard1Receive, claim, kDemo, kBase)["a"], 0) << "once";
    const Value after = endpoints.answer(ChannelPaths::kSdkdetail1Card, list, kDemo, kBase);
    EXPECT_EQ(after[1]["status"], 1);
    // The code is made of LB, the pack id and the sub-account id: 802 and 100001 give LB802100001.
    EXPECT_EQ(after[1]["code"], "LB802100001");
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkdetail1Card, {{"lx", "0"}, {"xiaohao_id", "100002"}}, kDemo, kBase)[1]["status"], 0)
        << "another sub-account has not claimed it";
    // Three refusals with status 0: a pack that does not exist, then a sub-account the player does
    // not own, then no player at all.
    EXPECT_EQ(endpoints.answer(ChannelPaths::kCard1Receive, {{"cardid", "999"}}, kDemo, kBase)["a"], 0);
    EXPECT_EQ(endpoints.answer(ChannelPaths::kCard1Receive, {{"cardid", "801"}, {"xiaohao_id", "5"}}, kDemo, kBase)["a"], 0);
    EXPECT_EQ(endpoints.answer(ChannelPaths::kCard1Receive, claim, std::nullopt, kBase)["a"], 0);
}

}  // namespace
