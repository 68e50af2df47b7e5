#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/accountcentre/JVRefreshViewController.h"
#include "platform/base/Value.h"

// The Welfare tab's requests. Each takes the player from the login state
// (ShareVale) at the moment it is built, leaving out a value that was never set.
// The lists go over the plain transport and their replies are page objects without
// status; the gift claim goes over the scrambled transport.
class JVWelfareAPI {
public:
    using Success = std::function<void(const std::optional<base::Value>& reply)>;
    using Failure = std::function<void()>;

    // The rebate text, VIP table and welfare text ("Sdkdetail/fuli"): username, gid,
    // cpsId, appid; an {"a", "b", "c"} reply. success gets the reply as it came (none
    // for a body that did not parse), failure runs when none arrived; main queue.
    static void welfare(Success success, Failure failure);
    // The game's activity posts ("Sdkdetail/gameActivity"): username, gid, cpsId,
    // appid, type "ios", then pagecode.
    static JVRefreshViewController::PageRequest activities();
    // The server openings ("Server/lists2"): gid, then pagecode.
    static JVRefreshViewController::PageRequest servers();
    // The gift packs of one kind ("Sdkdetail1/card"): appid, gid, username,
    // xiaohao_id, lx = kind (a number); the reply is a bare array of packs.
    static void giftPacks(int kind, Success success, Failure failure);
};
