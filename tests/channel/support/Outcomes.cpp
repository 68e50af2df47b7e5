/*
 * Builds callbacks that write what they receive into an object of the test. They hold it by
 * reference, so it must outlive every call of the block.
 */
#include "tests/channel/support/Outcomes.h"

namespace testsupport {

std::string show(const std::optional<std::string>& text) { return text.value_or("(nil)"); }

ReplyEnvelope::MessageCodeFailure failsWithCode(std::string& outcome) {
    return [&outcome](const std::optional<std::string>& message, const std::optional<std::string>& code) {
        // Appends without a separator, so a block called twice shows as two "failure" entries in
        // one text.
        outcome += "failure " + show(message) + " " + show(code);
    };
}

ReplyEnvelope::MessageFailure fails(std::string& outcome) {
    return [&outcome](const std::optional<std::string>& message) { outcome += "failure " + show(message); };
}

std::function<void(const std::optional<base::Value>&)> succeed(TransportOutcome& outcome) {
    return [&outcome](const std::optional<base::Value>& reply) {
        // Successes are counted because the reply keeps just the last one.
        ++outcome.successes;
        outcome.reply = reply;
    };
}

std::function<void(const ChannelError&)> fail(TransportOutcome& outcome) {
    return [&outcome](const ChannelError& error) { outcome.error = error; };
}

}  // namespace testsupport
