/*
 * Reads the channel address and codec key table into one value object. The two settings are
 * independent: an unusable address leaves the port empty and the prefix "/", and the key table is
 * still read.
 */
#include "devserver/DevSettings.h"

#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/net/Url.h"

DevSettings DevSettings::fromSettings() {
    DevSettings settings;
    if (std::optional<std::string> base = base::Settings::string("channelBaseURL")) {
        if (std::optional<net::Url> url = net::Url::parse(*base)) {
            const std::string scheme = base::toLowerAscii(url->scheme());
            // An explicit port wins. A scheme other than http or https without one leaves the port
            // empty, though the path is still taken.
            if (url->port()) settings.channelPort_ = *url->port();
            else if (scheme == "http") settings.channelPort_ = 80;
            else if (scheme == "https") settings.channelPort_ = 443;
            std::string prefix = url->path();
            // An empty path becomes "/" here and already ends with one, so it never turns into
            // "//".
            if (!base::hasPrefix(prefix, "/")) prefix = "/" + prefix;
            if (!base::hasSuffix(prefix, "/")) prefix += '/';
            settings.channelPathPrefix_ = prefix;
        }
    }
    settings.channelKeyTable_ = DecodeGzipBase64::keyTableFromText(base::Settings::stringOr("channelKeyTable", ""));
    return settings;
}
