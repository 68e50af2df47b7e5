#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Value.h"

// The account centre's wallet endpoints of the local channel server: the ledgers
// of platform coins, vouchers and star coins (incoming and outgoing, filtered by
// "screen"), the vouchers a player can claim for the game with the claims of one or
// all of them per sub-account, the player's own vouchers by status, and the claim
// status of each sub-account. Paged lists hold 10 rows a page.
//
// Sample data: the account "demo01" has 15 rows in every ledger (two pages; the
// voucher and star-coin ledgers' rows cycle through their filter kinds) and holds
// 12 usable, 3 used and 2 expired vouchers besides those it claims; every account
// can claim the game's 6 vouchers once per sub-account. Other accounts have empty
// ledgers. Claims start afresh with each server.
//
// Not thread-safe: the channel server calls it under its own lock.
class ChannelWalletEndpoints {
public:
    static constexpr int kPageSize = 10;

    // Who asks: the account and its sub-accounts (id as the lists send it, nickname).
    struct Player {
        std::string userName;
        std::vector<std::pair<std::string, std::string>> subAccounts;
    };

    // The page "pagecode" asks for (1 when missing or below 1) of rows as a paged
    // list of kPageSize rows a page: {"lists", "now_page", "total_page"}.
    static base::Value page(const base::Value& params, const std::vector<base::Value>& rows);

    // Whether path (below the channel prefix) is one of these endpoints.
    static bool serves(const std::string& path);
    // The reply to a request for path; player is the account named by the request's
    // "username", none when there is no such account.
    base::Value answer(const std::string& path, const base::Value& params, const std::optional<Player>& player);

private:
    struct Voucher {
        int cid;
        const char* couponMoney;
        const char* payMoney;
    };

    static const std::vector<Voucher>& catalogue();
    static const Voucher* voucher(int cid);

    base::Value ledger(const std::string& path, const base::Value& params, const std::optional<Player>& player) const;
    base::Value couponList(const base::Value& params, const std::optional<Player>& player) const;
    base::Value claim(const base::Value& params, const std::optional<Player>& player, bool all);
    base::Value myCoupons(const base::Value& params, const std::optional<Player>& player) const;
    base::Value records(const base::Value& params, const std::optional<Player>& player, bool all) const;

    // The claimed voucher ids of user's sub-account (the empty id: the main account).
    const std::set<int>& claimed(const std::string& user, const std::string& subAccount) const;

    std::map<std::pair<std::string, std::string>, std::set<int>> claims_;
};
