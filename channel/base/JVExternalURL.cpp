/*
 * Decides from the scheme alone whether an address may leave the application, and hands allowed
 * ones to the system. Both checks compare the scheme in lower case.
 */
#include "channel/base/JVExternalURL.h"

#include "channel/base/ChannelPaths.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"

namespace {

// The scheme in lower case; empty when the address names none.
std::string schemeOf(const std::string& url) {
    const size_t colon = url.find("://");
    return colon == std::string::npos ? std::string() : base::toLowerAscii(url.substr(0, colon));
}

}  // namespace

bool JVExternalURL::isAllowed(const std::string& url) {
    const std::string scheme = schemeOf(url);
    // The empty test keeps an address without a scheme from matching, whatever kBoxScheme holds.
    return isWebPage(url) ||
           (!scheme.empty() && scheme == base::toLowerAscii(base::split(ChannelPaths::kBoxScheme, "://").front()));
}

bool JVExternalURL::isWebPage(const std::string& url) {
    const std::string scheme = schemeOf(url);
    return scheme == "http" || scheme == "https";
}

bool JVExternalURL::openServerAddress(const std::optional<std::string>& url) {
    if (!url || !isAllowed(*url)) {
        base::log("refused to open an address that is not a web page or the box app");
        return false;
    }
    return ui::Application::shared().openURL(*url);
}
