/*
 * Checks the paged game and article lists and the article pages behind their links. The endpoints
 * are static functions whose reply follows from path, parameters, account and base address, so no
 * fixture is needed. Page objects here carry no status field, and the account decides whether a
 * list is filled, empty or without pages.
 */
#include "devserver/ChannelGamesEndpoints.h"

#include <gtest/gtest.h>

#include "channel/base/ChannelPaths.h"

namespace {

using base::Value;

constexpr char kBase[] = "http://127.0.0.1:9/sdkapicoupon2/";

TEST(ChannelGamesEndpointsTest, EveryListHasTwoPagesForTheSampleAccount) {
    struct Case {
        const char* path;
        // Rows over both pages. The test holds for 11 to 20 rows, since it expects a full first
        // page of 10 and two pages in all.
        size_t rows;
    };
    const Case cases[] = {
        {ChannelPaths::kSdkhomeBookinglist, ChannelGamesEndpoints::kGames},
        {ChannelPaths::kSdkhomeMybookinglist, ChannelGamesEndpoints::kReservedByDemo},
        {ChannelPaths::kSdkdetailGonglue, ChannelGamesEndpoints::kArticles},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ChannelGamesEndpoints::serves(c.path)) << c.path;
        const Value first = ChannelGamesEndpoints::answer(c.path, {{"pagecode", "1"}}, "demo01", kBase);
        EXPECT_FALSE(first.contains("a")) << "a page object without status: " << c.path;
        EXPECT_EQ(first["lists"].size(), 10u) << c.path;
        EXPECT_EQ(first["now_page"], 1) << c.path;
        EXPECT_EQ(first["total_page"], 2) << c.path;
        const Value second = ChannelGamesEndpoints::answer(c.path, {{"pagecode", "2"}}, "demo01", kBase);
        // The remainder after the first ten: a list of 13 rows leaves 3.
        EXPECT_EQ(second["lists"].size(), c.rows - 10) << c.path;
        EXPECT_EQ(second["now_page"], 2) << c.path;
    }
    EXPECT_FALSE(ChannelGamesEndpoints::serves(ChannelPaths::kSdkdetailFuli));
}

TEST(ChannelGamesEndpointsTest, OtherPlayersHaveNoReservations) {
    EXPECT_EQ(ChannelGamesEndpoints::answer(ChannelPaths::kSdkhomeMybookinglist, {}, "demo02", kBase)["lists"].size(), 0u);
    EXPECT_EQ(ChannelGamesEndpoints::answer(ChannelPaths::kSdkhomeBookinglist, {}, "demo02", kBase)["lists"].size(), 10u);
    // Without an account there are no pages at all, whereas a known player without reservations
    // just gets an empty list. Leaving out the page number asks for the first page.
    EXPECT_EQ(ChannelGamesEndpoints::answer(ChannelPaths::kSdkhomeBookinglist, {}, std::nullopt, kBase)["total_page"], 0);
}

TEST(ChannelGamesEndpointsTest, GamesCarryTheirTagsAndEveryOtherADiscount) {
    const Value games = ChannelGamesEndpoints::answer(ChannelPaths::kSdkhomeBookinglist, {}, "demo01", kBase)["lists"];
    // The number of tags varies with the game, from none at index 0 to five at index 5, so a
    // screen can be tried with both extremes.
    EXPECT_EQ(games[0]["fuli"].size(), 0u);
    EXPECT_EQ(games[5]["fuli"].size(), 5u);
    EXPECT_NE(games[0]["box_discount"], "");
    // An odd index has an empty discount, not a missing key.
    EXPECT_EQ(games[1]["box_discount"], "");
    for (const char* key : {"id", "pic1", "welfare", "booking", "downloadnum", "gamesize", "gamename"})
        EXPECT_TRUE(games[2].contains(key)) << key;
}

TEST(ChannelGamesEndpointsTest, ArticlesLinkToTheirPagesOnTheServer) {
    const Value articles = ChannelGamesEndpoints::answer(ChannelPaths::kSdkdetailGonglue, {}, std::nullopt, kBase)["lists"];
    EXPECT_EQ(articles[0]["openurl"], std::string(kBase) + "gonglue/article/1");
    EXPECT_EQ(articles[0]["post_date"], "2026-12-14");
    // Each article is a day older than the one before it: nine places after the 14th is the 5th.
    EXPECT_EQ(articles[9]["post_date"], "2026-12-05");
    const auto page = ChannelGamesEndpoints::articlePage("gonglue/article/1");
    ASSERT_TRUE(page);
    EXPECT_NE(page->find(base::describe(articles[0]["post_title"])), std::string::npos);
    // Article numbers run from 1 to 14 without leading zeros, so 0, 15, "01", an empty number and
    // an unrelated path all find no page.
    for (const char* other : {"gonglue/article/0", "gonglue/article/15", "gonglue/article/01", "gonglue/article/", "box"})
        EXPECT_FALSE(ChannelGamesEndpoints::articlePage(other)) << other;
}

}  // namespace
