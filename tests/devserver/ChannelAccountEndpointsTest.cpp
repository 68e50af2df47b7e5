/*
 * Calls the account endpoints directly, without a server or network, and checks the JSON they
 * return. The caller hands in the player, including a callback that carries out a rename, so the
 * endpoints need no account store for sub-accounts. Read marks on messages are different: they
 * live in the endpoints object, which each test gets afresh.
 */
#include "devserver/ChannelAccountEndpoints.h"

#include <gtest/gtest.h>

#include "channel/base/ChannelPaths.h"

namespace {

using base::Value;
using Player = ChannelAccountEndpoints::Player;

// Nothing connects to this address; it is the prefix expected on the message links.
constexpr char kBase[] = "http://127.0.0.1:1/sdkapicoupon2/";

class ChannelAccountEndpointsTest : public ::testing::Test {
protected:
    // Built anew for each request, so a rename is recorded in the fixture but does not show in a
    // later list. The callback refuses sub-accounts other than the two made here.
    Player player() {
        Player made{"demo01", {{"demo01_1", "小号1", true}, {"demo01_2", "打金号", false}}, nullptr};
        made.rename = [this](const std::string& sub, const std::string& nickname) {
            renamed.emplace_back(sub, nickname);
            return sub == "demo01_1" || sub == "demo01_2";
        };
        return made;
    }
    Value ask(const char* path, const Value& params) { return endpoints.answer(path, params, player(), kBase); }

    ChannelAccountEndpoints endpoints;
    std::vector<std::pair<std::string, std::string>> renamed;
};

TEST_F(ChannelAccountEndpointsTest, TheSubAccountsCarryTheirLastRoleAndMark) {
    ASSERT_TRUE(ChannelAccountEndpoints::serves(ChannelPaths::kSdkhomeMyxiaohao));
    const Value list = ask(ChannelPaths::kSdkhomeMyxiaohao, {{"username", "demo01"}});
    EXPECT_EQ(list["a"], 1);
    ASSERT_EQ(list["c"].size(), 2u);
    EXPECT_EQ(list["c"][0]["nickname"], "小号1");
    EXPECT_EQ(list["c"][0]["username"], "demo01_1");
    EXPECT_EQ(list["c"][0]["rolename"], "剑影");
    // The sub-account made with true has a last role and time; the one made with false gives "0"
    // and an empty role name.
    EXPECT_NE(list["c"][0]["lasttime"], "0");
    EXPECT_EQ(list["c"][1]["lasttime"], "0");
    EXPECT_EQ(list["c"][1]["rolename"], "");
    EXPECT_EQ(endpoints.answer(ChannelPaths::kSdkhomeMyxiaohao, {}, std::nullopt, kBase)["a"], 0);
}

TEST_F(ChannelAccountEndpointsTest, RenamingTakesOneToEightUnitsOfAKnownSubAccount) {
    // The limit counts characters, not bytes: the three-character name takes nine bytes in UTF-8
    // and passes, while the last name has nine characters and fails. An empty name gets the same
    // message as one too long.
    const std::pair<Value, Value> cases[] = {
        {{{"xiaohao", "demo01_2"}, {"nickname", "搬砖号"}}, {{"a", 1}, {"b", "修改成功"}}},
        {{{"xiaohao", "demo01_9"}, {"nickname", "搬砖号"}}, {{"a", 0}, {"b", "小号不存在"}}},
        {{{"xiaohao", "demo01_2"}, {"nickname", ""}}, {{"a", 0}, {"b", "昵称不能超过8个字符"}}},
        {{{"xiaohao", "demo01_2"}, {"nickname", "九个字的小号名称呀"}}, {{"a", 0}, {"b", "昵称不能超过8个字符"}}},
    };
    for (const auto& [params, reply] : cases) EXPECT_EQ(ask(ChannelPaths::kSdkhomeEditxiaohao, params), reply) << params;
    EXPECT_EQ(renamed.front(), std::make_pair(std::string("demo01_2"), std::string("搬砖号")));
}

TEST_F(ChannelAccountEndpointsTest, MessagesComeInTwoPagesNewestFirst) {
    const Value first = ask(ChannelPaths::kMynewsListnews, {{"pagecode", "1"}});
    EXPECT_EQ(first["a"], 1);
    ASSERT_EQ(first["c"].size(), 10u);
    EXPECT_EQ(first["nowpage"], 1);
    EXPECT_EQ(first["allnum"], 2);
    // Fifteen messages with ids 1015 down to 1001: ten on the first page, five on the second. The
    // newest three are unread, so index 3 is the first with status "1".
    EXPECT_EQ(first["c"][0]["id"], 1015);
    EXPECT_EQ(first["c"][0]["status"], "0");
    EXPECT_EQ(first["c"][3]["status"], "1");
    EXPECT_EQ(first["c"][0]["url"], std::string(kBase) + "Mynews/detail?id=1015");
    const Value second = ask(ChannelPaths::kMynewsListnews, {{"pagecode", "2"}});
    EXPECT_EQ(second["c"].size(), 5u);
    EXPECT_EQ(second["nowpage"], 2);
    EXPECT_EQ(second["c"][4]["id"], 1001);
    EXPECT_EQ(ask(ChannelPaths::kMynewsListnews, {})["nowpage"], 1) << "no page number asks for the first";
}

TEST_F(ChannelAccountEndpointsTest, AMessageMarkedReadStaysReadForItsAccount) {
    EXPECT_EQ(endpoints.unreadCount("demo01"), 3);
    EXPECT_EQ(ask(ChannelPaths::kMynewsNews, {{"id", "1015"}}), (Value{{"a", 1}, {"b", "已读"}}));
    // Marking a message twice succeeds both times but lowers the count once, from 3 to 2.
    EXPECT_EQ(ask(ChannelPaths::kMynewsNews, {{"id", "1015"}})["a"], 1);
    EXPECT_EQ(ask(ChannelPaths::kMynewsNews, {{"id", "999"}}), (Value{{"a", 0}, {"b", "消息不存在"}}));
    EXPECT_EQ(endpoints.unreadCount("demo01"), 2);
    // Read marks are kept per account, so another player still has all three unread.
    EXPECT_EQ(endpoints.unreadCount("demo02"), 3);
    EXPECT_EQ(ask(ChannelPaths::kMynewsListnews, {{"pagecode", "1"}})["c"][0]["status"], "1");
}

}  // namespace
