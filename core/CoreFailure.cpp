/*
 * Picks the text for a failed request: what the reply or the client offers, else kServerError, so
 * callers need no fallback.
 */
#include "core/CoreFailure.h"

#include "core/CoreState.h"
#include "core/VZJHGokDataFormat.h"

std::string CoreFailure::refusalText(const std::optional<base::Value>& reply) {
    return reply ? CoreState::textOf(*reply, "msg").value_or(kServerError) : kServerError;
}

std::string CoreFailure::transportText(const std::optional<std::string>& clientText) {
    return VZJHGokDataFormat::isBlankString(clientText) ? kServerError : *clientText;
}
