#pragma once

#include <optional>
#include <string>

#include "platform/base/Value.h"

// The account centre's game endpoints of the local channel server: the games open
// for reservation ("Sdkhome/bookinglist"), the player's reservations
// ("Sdkhome/mybookinglist") and the game's strategy articles ("Sdkdetail/gonglue"),
// each a paged list without status, 10 rows a page; and the articles' web pages
// ("gonglue/article/<n>" below the prefix).
//
// Sample data: 13 games open for reservation (two pages; welfare tags from none to
// five, every other game with a box discount), 12 of them reserved by "demo01"
// (other accounts have none), 14 articles for every player. The samples have no
// pictures: the lists show their placeholders. Stateless.
class ChannelGamesEndpoints {
public:
    static constexpr char kArticlePath[] = "gonglue/article/";
    static constexpr int kGames = 13;
    static constexpr int kReservedByDemo = 12;
    static constexpr int kArticles = 14;

    // Whether path (below the channel prefix) is one of the lists.
    static bool serves(const std::string& path);
    // The reply to a request for path; user is the account named by "username" when
    // there is one; articles link below baseUrl.
    static base::Value answer(const std::string& path, const base::Value& params,
                              const std::optional<std::string>& user, const std::string& baseUrl);
    // The web page of an article path, none for any other path.
    static std::optional<std::string> articlePage(const std::string& path);
};
