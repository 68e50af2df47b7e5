#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/NotificationCenter.h"
#include "platform/ui/MessageOverlay.h"

namespace testsupport {

// The messages the message overlays take from its making on, as the default
// notification centre reports them, each with the overlay that took it. Lives on
// the main thread, as the centre does.
class OverlayMessages {
public:
    OverlayMessages();
    OverlayMessages(const OverlayMessages&) = delete;
    OverlayMessages& operator=(const OverlayMessages&) = delete;

    // The messages overlay took, oldest first, leaving out its first `from`.
    std::vector<std::string> of(const ui::MessageOverlay& overlay, size_t from = 0) const;
    // How many messages overlay took.
    size_t count(const ui::MessageOverlay& overlay) const { return of(overlay).size(); }
    // Forgets the messages recorded so far.
    void clear() { taken_.clear(); }

private:
    std::vector<std::pair<const void*, std::string>> taken_;  // overlay, message
    base::NotificationCenter::Registration registration_;
};

}  // namespace testsupport
