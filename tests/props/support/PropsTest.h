#pragma once

#include <map>
#include <string>

#include "platform/base/Value.h"
#include "tests/sdkkit/support/LayerTest.h"

namespace testsupport {

// LayerTest with the props SDK set up with a device identifier and platform id,
// and its overlay watched from the start.
class PropsTest : public LayerTest {
protected:
    static constexpr char kPropsDeviceId[] = "PROPS-DEVICE-ID";
    static constexpr char kPropsPlatformId[] = "256";

    void SetUp() override;

    // From now on, a request to the game-service server whose path (the address
    // without its query) is a key is answered at once with that JSON reply; other
    // requests wait. Replaces what an earlier call installed.
    void answerPaths(std::map<std::string, base::Value> replies);
    // The requests made so far to the game-service path, oldest first.
    std::vector<net::Request> requestsTo(const std::string& path);
};

}  // namespace testsupport
