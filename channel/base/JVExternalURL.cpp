#include "channel/base/JVExternalURL.h"

#include "channel/base/ChannelPaths.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"

bool JVExternalURL::isAllowed(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    const std::string scheme = base::toLowerAscii(url.substr(0, colon));
    const std::string boxScheme = base::toLowerAscii(base::split(ChannelPaths::kBoxScheme, "://").front());
    return scheme == "http" || scheme == "https" || scheme == boxScheme;
}

bool JVExternalURL::openServerAddress(const std::optional<std::string>& url) {
    if (!url || !isAllowed(*url)) {
        base::log("refused to open an address that is not a web page or the box app");
        return false;
    }
    return ui::Application::shared().openURL(*url);
}
