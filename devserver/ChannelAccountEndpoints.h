#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Value.h"

// The account centre's sub-account and message endpoints of the local channel
// server: the sub-accounts of an account with the last role played on each
// ("Sdkhome/myxiaohao"), renaming one ("Sdkhome/editxiaohao"), the account's
// messages, paged ("Mynews/listnews"), and marking one read ("Mynews/news").
// Sub-accounts are the channel server's own (added at "loginxiao/addxiaohao").
//
// Sample data: every account has the same 15 messages, newest first (two pages of
// 10), of which the 3 newest start unread; read states start afresh with each
// server. The first sub-account of an account shows a sample last role; the others
// have none yet. Each message's page is the server's "Mynews/detail?id=<id>".
//
// Not thread-safe: the channel server calls it under its own lock.
class ChannelAccountEndpoints {
public:
    static constexpr int kPageSize = 10;
    static constexpr int kMessageCount = 15;
    static constexpr int kUnreadAtStart = 3;
    static constexpr char kDetailPath[] = "Mynews/detail";

    struct SubAccount {
        std::string userName;
        std::string nickname;
        bool lastUsed = false;
    };
    // Who asks: the account named by the request, its sub-accounts, and how one of
    // them is renamed (false when there is no such sub-account).
    struct Player {
        std::string userName;
        std::vector<SubAccount> subAccounts;
        std::function<bool(const std::string& subUserName, const std::string& nickname)> rename;
    };

    // Whether path (below the channel prefix) is one of these endpoints.
    static bool serves(const std::string& path);
    // The reply to a request for path; player is none when the request names no
    // account. baseUrl is the channel base address, for the messages' pages.
    base::Value answer(const std::string& path, const base::Value& params, const std::optional<Player>& player,
                       const std::string& baseUrl);
    // How many of user's messages are unread (the profile's "weidu").
    int unreadCount(const std::string& user) const;

private:
    base::Value subAccounts(const Player& player) const;
    base::Value rename(const base::Value& params, const Player& player) const;
    base::Value messages(const base::Value& params, const Player& player, const std::string& baseUrl) const;
    base::Value markRead(const base::Value& params, const Player& player);
    bool isRead(const std::string& user, int id) const;

    std::map<std::string, std::set<int>> read_;  // user -> ids read since the server started
};
