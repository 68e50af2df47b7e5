#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "channel/accountcentre/JVRefreshViewController.h"
#include "platform/base/Value.h"

// The game-review requests of the account centre, over the plain channel
// transport. Each takes the player from the login state (ShareVale) at the moment
// it is built, leaving out a value that was never set. Replies are {"a", "b", "c"}.
class JVPingAPI {
public:
    using Success = std::function<void(const std::optional<base::Value>& reply)>;
    using Failure = std::function<void()>;

    // What the player hears of a post or like that failed, or was refused without a
    // message of its own.
    static constexpr char kServerError[] = "服务器错误";

    // The game's reviews ("Sdkcomments/get"): appid, gid, username, cpsId, px (0 by
    // time, 1 by heat), then pagecode.
    static JVRefreshViewController::PageRequest reviews(int64_t px);
    // The replies to one review ("Sdkcomments/listscomments"): appid, gid, username,
    // cpsId, comments_id, then pagecode.
    static JVRefreshViewController::PageRequest replies(int64_t reviewId);
    // Posts a review, or with pid a reply to that review ("Sdkcomments/commit"): gid,
    // username, appid, content, [pid,] cpsId. success gets the reply as it came (none
    // for a body that did not parse), failure runs when none arrived; main queue.
    static void commit(const std::string& content, std::optional<int64_t> pid, Success success, Failure failure);
    // Likes a review ("Sdkcomments/good"): username, appid, comments_id.
    static void good(int64_t reviewId, Success success, Failure failure);
    // Whether a reply says "a" 1.
    static bool accepted(const std::optional<base::Value>& reply);
    // The message "b" of a reply, none when it has none.
    static std::optional<std::string> message(const std::optional<base::Value>& reply);
};
