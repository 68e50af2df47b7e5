#include "platform/host/HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/base/Text.h"
#include "platform/net/Url.h"

namespace host {
namespace {

// A number of seconds: a whole decimal text, finite and not negative.
std::optional<double> seconds(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

}  // namespace

HostOptions HostOptions::parse(const std::vector<std::string>& arguments) {
    HostOptions options;
    double screenshotAfter = 0;
    auto fail = [&options](std::string message) {
        options.error = std::move(message);
        return options;
    };
    for (const std::string& argument : arguments) {
        const auto equals = argument.find('=');
        const std::string flag = argument.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--no-browser") {
            options.openBrowser = false;
        } else if (argument == "--bench-skip-launch-wait") {
            options.skipLaunchWait = true;
        } else if (flag == "--profile" && equals != std::string::npos) {
            auto profile = DeviceProfile::named(value);
            if (!profile) {
                const std::string known = base::join(DeviceProfile::names(), ", ");
                return fail("unknown profile \"" + value + "\" (profiles: " + known + ")");
            }
            options.profile = *profile;
        } else if (flag == "--settings" && !value.empty()) {
            options.settingsPath = value;
        } else if (flag == "--screenshot-after" && equals != std::string::npos) {
            auto s = seconds(value);
            if (!s) return fail("--screenshot-after needs a number of seconds");
            screenshotAfter = *s;
        } else if (flag == "--screenshot" && !value.empty()) {
            options.screenshots.push_back({screenshotAfter, value});
        } else if (flag == "--exit-after" && equals != std::string::npos) {
            auto s = seconds(value);
            if (!s) return fail("--exit-after needs a number of seconds");
            options.exitAfterSeconds = *s;
        } else if (flag == "--walk" && !value.empty()) {
            options.walkPath = value;
        } else if (base::hasPrefix(argument, "-")) {
            return fail("unknown option or missing value: " + argument);
        } else if (options.openUrl) {
            return fail("only one address may be given");
        } else if (!net::Url::parse(argument)) {
            // The address itself is never repeated: the return addresses of other
            // applications carry account names and passwords.
            return fail("not an address (no complete URL; the text is not shown, as it may hold account data)");
        } else {
            options.openUrl = argument;
        }
    }
    return options;
}

std::string HostOptions::usage() {
    return "usage: gamehost [--profile=NAME] [--settings=PATH] [--screenshot-after=SECONDS] [--screenshot=PATH]...\n"
           "                [--exit-after=SECONDS] [--walk=FILE] [--no-browser] [--bench-skip-launch-wait] [URL]\n"
           "profiles: " +
           base::join(DeviceProfile::names(), ", ") + "\n";
}

}  // namespace host
