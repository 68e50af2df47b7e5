/*
 * Reads single keys of a reply without requiring them to be there. The forms that take an optional
 * reply go through field, which turns a missing reply or key into a null pointer; the readings
 * built on it turn that into 0 or no value, and refusalText puts the fixed text in its place.
 */
#include "channel/base/ReplyEnvelope.h"

#include "platform/base/Json.h"
#include "platform/base/Text.h"

namespace {

// Trimming serves the test only: message returns " ok " with its spaces, while a text of spaces
// counts as none.
bool saysSomething(const std::optional<std::string>& message) { return message && !base::trim(*message).empty(); }

}  // namespace

const base::Value* ReplyEnvelope::field(const std::optional<base::Value>& reply, std::string_view key) {
    return reply ? base::find(*reply, key) : nullptr;
}

int32_t ReplyEnvelope::status(const std::optional<base::Value>& reply, std::string_view key) {
    const base::Value* value = field(reply, key);
    return value ? base::intValue(*value) : 0;
}

bool ReplyEnvelope::succeeded(const std::optional<base::Value>& reply, std::string_view key) {
    return status(reply, key) == 1;
}

bool ReplyEnvelope::succeededAsText(const std::optional<base::Value>& reply, std::string_view key) {
    // A missing status has no value, which is unequal to "1", so it counts as a refusal; so does
    // the text "01".
    return text(reply, key) == "1";
}

std::optional<std::string> ReplyEnvelope::text(const base::Value* reply, std::string_view key) {
    return reply ? base::Json::text(base::find(*reply, key)) : std::nullopt;
}

std::optional<std::string> ReplyEnvelope::text(const std::optional<base::Value>& reply, std::string_view key) {
    return base::Json::text(field(reply, key));
}

std::optional<std::string> ReplyEnvelope::message(const std::optional<base::Value>& reply, std::string_view key) {
    std::optional<std::string> said = text(reply, key);
    return saysSomething(said) ? said : std::nullopt;
}

std::string ReplyEnvelope::refusalText(const std::optional<base::Value>& reply, std::string_view key) {
    return message(reply, key).value_or(kServerError);
}

std::string ReplyEnvelope::refusalText(const std::optional<std::string>& message) {
    return saysSomething(message) ? *message : std::string(kServerError);
}

bool ReplyEnvelope::flag(const base::Value& reply, std::string_view key) {
    const base::Value* value = base::find(reply, key);
    if (!value) return false;
    if (value->is_string()) return base::boolValue(value->get<std::string>());
    // The second test keeps a fraction such as 0.5 true even where its integer reading is 0.
    return base::intValue(*value) != 0 || (value->is_number_float() && value->get<double>() != 0);
}
