/*
 * Records each message notification with its overlay's address, then filters that one list by
 * overlay on request.
 */
#include "tests/support/OverlayMessages.h"

namespace testsupport {

OverlayMessages::OverlayMessages()
    : registration_(base::NotificationCenter::defaultCenter().observe(
          ui::kMessageOverlayTookMessage, [this](const base::Notification& notification) {
              taken_.emplace_back(notification.object, notification.userInfo.value("text", std::string()));
          })) {}

std::vector<std::string> OverlayMessages::of(const ui::MessageOverlay& overlay, size_t from) const {
    std::vector<std::string> messages;
    size_t seen = 0;
    for (const auto& [taker, message] : taken_) {
        // The count advances only for this overlay's messages, so from skips its own and not those
        // of others in between.
        if (taker == &overlay && seen++ >= from) messages.push_back(message);
    }
    return messages;
}

}  // namespace testsupport
