#pragma once

#include <optional>
#include <string>

#include "channel/base/DecodeGzipBase64.h"

// What the devserver takes from Settings.plist, the file the app reads too, so that
// both sides agree on addresses and keys. The channel server listens on the port of
// channelBaseURL and serves the paths below its path.
class DevSettings {
public:
    static DevSettings fromSettings();

    // The port of channelBaseURL, or its scheme's default port; no value when the
    // setting is missing or not an address.
    std::optional<int> channelPort() const { return channelPort_; }
    // The path of channelBaseURL, beginning and ending with "/" ("/sdkapicoupon2/").
    const std::string& channelPathPrefix() const { return channelPathPrefix_; }
    // The codec key table of channelKeyTable; no value when it is missing or bad.
    const std::optional<DecodeGzipBase64::KeyTable>& channelKeyTable() const { return channelKeyTable_; }

private:
    std::optional<int> channelPort_;
    std::string channelPathPrefix_ = "/";
    std::optional<DecodeGzipBase64::KeyTable> channelKeyTable_;
};
