#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ZOVCoreEntityDelegate.h"
#include "platform/base/Value.h"
#include "tests/sdkkit/support/LayerTest.h"

namespace testsupport {

// A listener of the aggregation core that records its callbacks.
class RecordingListener : public ZOVCoreEntityDelegate {
public:
    struct Callback {
        std::string name;
        base::Value argument;  // a text argument as a JSON string
    };

    void vzjh_LightGetChannelLoginCallBack(const base::Value& result) override { add("login", result); }
    void getUpdateRoleCallBack(const base::Value& reply) override { add("role", reply); }
    void canEnterListenCallBack(const std::string& answer) override { add("canEnter", answer); }
    void getPaySuccessCallBack(const base::Value& result) override { add("paySuccess", result); }
    void getPayFailCallBack(const base::Value& result) override { add("payFail", result); }
    void logOutCallBack(const std::string& message) override { add("logout", message); }
    void rechargeCallBack(const std::string& message) override { add("recharge", message); }

    std::vector<Callback> callbacks;

private:
    void add(const char* name, base::Value argument) { callbacks.push_back({name, std::move(argument)}); }
};

// LayerTest with the aggregation core, the channel adapter, the channel SDK's
// stand-in, the props SDK's records and the application in their state before
// launch, a platformWebURL setting, and the exit hook recording exit statuses
// instead of ending the test.
class CoreTest : public LayerTest {
protected:
    static constexpr char kPlatformWebUrl[] = "http://platform.test";

    void SetUp() override;
    void TearDown() override;

    // Writes VZJHPLIST.plist with game id "1001" and these entries (a null value
    // leaves the entry out).
    void writeConfiguration(const base::Value& entries);
    // The channel SDK stand-in's calls of that name so far.
    size_t channelCalls(const std::string& name) const;

    std::vector<int> exitStatuses_;
};

}  // namespace testsupport
