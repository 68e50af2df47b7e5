#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "tests/props/support/FakePropsEntry.h"
#include "tests/sdkkit/support/LayerTest.h"

namespace testsupport {

// LayerTest with the props entry made (its page families registered) but not set up,
// a fake props entry that answers with a device identifier and platform id in its
// place, and the props overlay watched from the start.
class PropsTest : public LayerTest {
protected:
    static constexpr char kPropsDeviceId[] = "PROPS-DEVICE-ID";
    static constexpr char kPropsPlatformId[] = "256";

    void SetUp() override;

    // The fake entry, which the client and the screens use until setUpEntry().
    FakePropsEntry& propsEntry() { return *entry_; }
    // Sets the real entry (VZPropsSDK) up with the same texts, as the aggregation core
    // does at launch: from then on its binding answers in the fake's place.
    static void setUpEntry();

    // From now on, a request to the game-service server whose path (the address
    // without its query) is a key is answered at once with that JSON reply; other
    // requests wait. Replaces what an earlier call installed.
    void answerPaths(std::map<std::string, base::Value> replies);
    // The requests made so far to the game-service path, oldest first.
    std::vector<net::Request> requestsTo(const std::string& path);

private:
    std::shared_ptr<FakePropsEntry> entry_;
};

}  // namespace testsupport
