#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/CoreState.h"
#include "platform/base/Value.h"

// The core's role report. Every report first takes the age-rating badge away. A role
// from the page is guarded for 1 s, checked (the first missing field's message ends
// it), completed with defaults, signed and posted to "/role/index". An accepted
// report ("200" with the platform's role id: a text that is not blank, or a number)
// makes the role, with that id, the core's current role (the source of every
// order's role fields), hands it to the props SDK and reports it to the channel
// through the channel adapter, whose confirmation answers the page; any other
// outcome ends silently and leaves the role accepted before in place. Replies may
// come in any order: a reply to a report older than the last accepted one, and a
// reply that comes after a logout or another login, changes nothing; any other
// reply is handled, so a later report that is refused or lost never costs the
// role an earlier one had accepted. The report starts on the main queue; its reply
// is handled on the URL loader's queue.
class CoreRoleReport : public std::enable_shared_from_this<CoreRoleReport> {
public:
    static constexpr double kRoleGuardSeconds = 1;

    explicit CoreRoleReport(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    void vzjh_superRoleUpdate(const std::string& roleJson);
    // The channel adapter confirmed the role: the last reply reaches the listener,
    // unless the role has gone with a logout.
    void channelConfirmed(const base::Value& result);

private:
    // The reply to the report numbered report, sent under login.
    void handleReply(VZJSuperRoleModel role, const base::Value& params, unsigned report, const CoreLoginMark& login,
                     const std::optional<base::Value>& reply);

    std::shared_ptr<CoreState> state_;
    // The reports sent so far; the latest one's number.
    unsigned reports_ = 0;
    // The number of the last report whose role was accepted; 0 before one.
    unsigned accepted_ = 0;
};
