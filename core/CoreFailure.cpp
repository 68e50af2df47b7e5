#include "core/CoreFailure.h"

#include "core/VZJHGokDataFormat.h"

std::string CoreFailure::refusalText(const std::optional<base::Value>& reply) {
    const base::Value* message = reply ? base::find(*reply, "msg") : nullptr;
    return VZJHGokDataFormat::isBlankString(message) ? kServerError : base::describe(*message);
}

std::string CoreFailure::transportText(const std::optional<std::string>& clientText) {
    return VZJHGokDataFormat::isBlankString(clientText) ? kServerError : *clientText;
}
