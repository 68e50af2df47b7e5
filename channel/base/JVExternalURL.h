#pragma once

#include <optional>
#include <string>

// Opening addresses outside the application for the channel screens. Addresses
// that come from the channel server (the update address, the box page, "more"
// links) may name any scheme; only web pages and the channel's box app are opened,
// so that a reply cannot start another application or a local file. Main queue.
class JVExternalURL {
public:
    // Whether the address's scheme is http, https or the box app's (any case).
    static bool isAllowed(const std::string& url);
    // Whether the address is a web page: its scheme is http or https (any case).
    // Server links that open inside the SDK's web screen must be.
    static bool isWebPage(const std::string& url);
    // Opens an allowed address with the system; true when it was opened. Anything
    // else is logged and refused.
    static bool openServerAddress(const std::optional<std::string>& url);
};
