/*
 * Turns the arguments into a HostOptions in one pass from left to right and stops at the first one
 * it cannot accept. The options read up to that point come back together with the error, so a
 * caller has to look at error before relying on the rest. Repeating --profile, --settings, --walk
 * or --exit-after replaces the earlier value, while --screenshot adds to a list. Files are not
 * opened here: a path is merely required not to be empty.
 */
#include "platform/host/HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/base/Text.h"
#include "platform/net/Url.h"

namespace host {
namespace {

// A number of seconds: a whole decimal text, finite and not negative.
std::optional<double> seconds(const std::string& text) {
    // strtod would accept nothing at all here: it returns 0 with end at the start, which for an
    // empty text is also its end.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would look like a
    // failure.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The end test refuses trailing text such as "5s", errno catches "1e999", and isfinite catches
    // "inf" and "nan", which strtod reads as numbers.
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
    // Counts from 1 so that the number in the unknown-option message matches the argument's place
    // after the program name.
    for (size_t position = 1; position <= arguments.size(); ++position) {
        const std::string& argument = arguments[position - 1];
        if (!base::hasPrefix(argument, "-")) {
            if (options.openUrl) return fail("only one address may be given");
            // The address itself is never repeated: the return addresses of other
            // applications carry account names and passwords.
            if (!net::Url::parse(argument)) {
                return fail("not an address (no complete URL; the text is not shown, as it may hold account data)");
            }
            options.openUrl = argument;
            continue;
        }
        // An option is named by its part before "=" and only when it is one of the
        // host's: an unknown one may be an address or a password given by mistake,
        // and a value may hold either, so neither is repeated.
        const auto equals = argument.find('=');
        const std::string flag = argument.substr(0, equals);
        // Splits at the first "=" alone: "--walk=a=b" has the value "a=b". No "=" gives no value,
        // whereas "--walk=" gives an empty one; given is false for both.
        const std::optional<std::string> value =
            equals == std::string::npos ? std::nullopt : std::optional<std::string>(argument.substr(equals + 1));
        const bool given = value && !value->empty();
        if (flag == "--help" || flag == "-h" || flag == "--no-browser" || flag == "--bench-skip-launch-wait") {
            // Even an empty value is refused, so "--help=" is an error.
            if (value) return fail(flag + " takes no value");
            if (flag == "--no-browser") options.openBrowser = false;
            else if (flag == "--bench-skip-launch-wait") options.skipLaunchWait = true;
            else options.help = true;
        } else if (flag == "--profile") {
            auto profile = value ? DeviceProfile::named(*value) : std::nullopt;
            if (!profile) {
                return fail("--profile needs the name of a profile (profiles: " +
                            base::join(DeviceProfile::names(), ", ") + ")");
            }
            options.profile = *profile;
        } else if (flag == "--settings") {
            if (!given) return fail("--settings needs the path of a settings file");
            options.settingsPath = value;
        } else if (flag == "--screenshot-after") {
            // A missing value becomes the empty text, which seconds() refuses.
            auto s = seconds(value.value_or(""));
            if (!s) return fail("--screenshot-after needs a number of seconds");
            screenshotAfter = *s;
        } else if (flag == "--screenshot") {
            if (!given) return fail("--screenshot needs the path of a picture");
            // Copies the delay in force now: after --screenshot-after=3, two pictures in a row are
            // both due at 3 s, and a later --screenshot-after does not move them.
            options.screenshots.push_back({screenshotAfter, *value});
        } else if (flag == "--exit-after") {
            auto s = seconds(value.value_or(""));
            if (!s) return fail("--exit-after needs a number of seconds");
            options.exitAfterSeconds = *s;
        } else if (flag == "--walk") {
            if (!given) return fail("--walk needs the path of a walk file");
            options.walkPath = value;
        } else {
            return fail("unknown option at argument " + std::to_string(position) +
                        " (not shown, as it may hold account data)");
        }
    }
    return options;
}

// The profile names come from DeviceProfile::names(), as in the --profile error, so the two lists
// agree.
std::string HostOptions::usage() {
    return "usage: gamehost [--profile=NAME] [--settings=PATH] [--screenshot-after=SECONDS] [--screenshot=PATH]...\n"
           "                [--exit-after=SECONDS] [--walk=FILE] [--no-browser] [--bench-skip-launch-wait] [URL]\n"
           "profiles: " +
           base::join(DeviceProfile::names(), ", ") + "\n";
}

}  // namespace host
