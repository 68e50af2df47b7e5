#pragma once

#include <optional>
#include <string>

// The channel SDK's start-up work: installs the URL cache, asks the channel server whether this SDK must be
// updated, keeps the update address it answers and shows the update view. One
// shared instance for the process; main queue.
class VEVuzInitUtil {
public:
    static VEVuzInitUtil& sharedInstance();

    // Installs the shared URL cache (4 MB in memory, 32 MB on disk in "nsurlcache")
    // and sends the SDK-information request ("Service/getkefu"); a reply whose "url"
    // is an address keeps it and shows the update view.
    void initDidFinishLaunchingWithOptions();
    // Puts a new update view, centred on the screen, on the key window; nothing
    // without one.
    void showAlterView();

    // Whether an update address came back: every login then fails with -10.
    bool updateRequired() const;

    // nil until the start-up check has answered.
    std::optional<std::string> updateUrl;

private:
    VEVuzInitUtil() = default;
};
