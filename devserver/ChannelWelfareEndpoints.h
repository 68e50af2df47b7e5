#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "devserver/ChannelWalletEndpoints.h"
#include "platform/base/Value.h"

// The account centre's Welfare tab endpoints of the local channel server: the
// welfare page ("Sdkdetail/fuli": rebate text, six VIP levels, a welfare text of
// several lines), the game's activity posts ("Sdkdetail/gameActivity", 13 posts:
// two pages, each opening the page "Activity/detail?id=<n>"), the gift packs of
// three kinds ("Sdkdetail1/card", lx 0: 4 packs, 1: 3, 2: 2; others none) with their
// claims per account and sub-account ("Card1/receive"), and the server openings
// ("Server/lists2", 15 servers opening dynamically: two pages, the first 12 open).
// Paged lists hold 10 rows a page. Claims start afresh with each server.
//
// Not thread-safe: the channel server calls it under its own lock.
class ChannelWelfareEndpoints {
public:
    static constexpr int kPageSize = 10;
    static constexpr char kActivityPagePath[] = "Activity/detail";

    // Whether path (below the channel prefix) is one of these endpoints.
    static bool serves(const std::string& path);
    // The reply to a request for path; player is the account named by the request's
    // "username" (none when there is no such account); baseUrl the channel base
    // address, which the activity posts' addresses start with.
    base::Value answer(const std::string& path, const base::Value& params,
                       const std::optional<ChannelWalletEndpoints::Player>& player, const std::string& baseUrl);

private:
    base::Value welfare(const std::optional<ChannelWalletEndpoints::Player>& player) const;
    static base::Value activities(const base::Value& params, const std::string& baseUrl);
    base::Value giftPacks(const base::Value& params, const std::optional<ChannelWalletEndpoints::Player>& player) const;
    base::Value claim(const base::Value& params, const std::optional<ChannelWalletEndpoints::Player>& player);
    static base::Value servers(const base::Value& params);

    // The claimed pack ids of user's sub-account (the empty id: the main account).
    std::map<std::pair<std::string, std::string>, std::set<int>> claims_;
};
