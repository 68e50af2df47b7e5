#pragma once

#include <functional>
#include <optional>
#include <string>

#include "channel/base/ChannelError.h"
#include "channel/base/ReplyEnvelope.h"
#include "platform/base/Value.h"

namespace testsupport {

// Blocks for the channel tests that note what they received, so that a test or a
// table can name it.

// A text, or "(nil)" when there is none.
std::string show(const std::optional<std::string>& text);
// Failure blocks that add "failure <message> <code>" (or "failure <message>") to
// outcome.
ReplyEnvelope::MessageCodeFailure failsWithCode(std::string& outcome);
ReplyEnvelope::MessageFailure fails(std::string& outcome);

// What a transport's blocks received.
struct TransportOutcome {
    int successes = 0;
    std::optional<base::Value> reply;  // the last success's
    std::optional<ChannelError> error;
};
std::function<void(const std::optional<base::Value>&)> succeed(TransportOutcome& outcome);
std::function<void(const ChannelError&)> fail(TransportOutcome& outcome);

}  // namespace testsupport
