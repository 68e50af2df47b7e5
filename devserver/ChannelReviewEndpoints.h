#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Value.h"

// The account centre's game-review endpoints of the local channel server: the
// game's reviews ("Sdkcomments/get", px 0 newest first, 1 most liked first), the
// replies to one review ("Sdkcomments/listscomments"), posting a review or, with
// pid, a reply ("Sdkcomments/commit") and liking a review ("Sdkcomments/good", once
// per account and review). Replies are {"a", "b", "c"}; paged lists hold 10 rows a
// page under "c" with "now_page" and "total_page".
//
// Sample data: 13 reviews (two pages) with title levels 0 to 3, some with VIP and
// pay badges; the first review has 12 replies (two pages), every third review two,
// the others none. Posts and likes need a known account and start afresh with each
// server. Not thread-safe: the channel server calls it under its own lock.
class ChannelReviewEndpoints {
public:
    static constexpr int kPageSize = 10;
    static constexpr int kReviews = 13;
    static constexpr int kRepliesOfFirst = 12;

    ChannelReviewEndpoints();

    // Whether path (below the channel prefix) is one of these endpoints.
    static bool serves(const std::string& path);
    // The reply to a request for path; user is the account named by "username", none
    // when there is no such account.
    base::Value answer(const std::string& path, const base::Value& params, const std::optional<std::string>& user);

private:
    struct Review {
        int64_t id;
        std::string author;
        std::string content;
        std::string time;
        int64_t level;
        int64_t good;
        bool vip;
        bool pay;
        int64_t pid;  // the review a reply answers; 0 for a review
    };

    base::Value row(const Review& review, const std::optional<std::string>& user) const;
    base::Value list(const base::Value& params, std::vector<const Review*> rows, const std::optional<std::string>& user) const;
    base::Value reviews(const base::Value& params, const std::optional<std::string>& user) const;
    base::Value replies(const base::Value& params, const std::optional<std::string>& user) const;
    base::Value commit(const base::Value& params, const std::optional<std::string>& user);
    base::Value good(const base::Value& params, const std::optional<std::string>& user);

    std::vector<Review> reviews_;  // reviews and replies, oldest first
    std::map<std::string, std::set<int64_t>> likes_;
    int64_t nextId_ = 1;
};
