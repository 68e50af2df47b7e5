#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ZOVCoreEntityDelegate.h"
#include "platform/base/Value.h"
#include "platform/net/Response.h"
#include "tests/core/support/FakeChannelSDK.h"
#include "tests/core/support/FakePeriphery.h"
#include "tests/core/support/FakePropsSDK.h"
#include "tests/sdkkit/support/LayerTest.h"

class ZOVCoreEntity;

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

// LayerTest with the core's seams filled by fakes: the channel SDK behind the
// channel adapter, the props SDK and the periphery of the aggregation core; the
// platformWebURL and aggregationSignKey settings, and the exit hook recording exit statuses instead of
// ending the test.
class CoreTest : public LayerTest {
protected:
    static constexpr char kPlatformWebUrl[] = "http://platform.test";
    static constexpr char kSignKey[] = "0123456789abcdef0123456789abcdef";

    void SetUp() override;
    void TearDown() override;

    static ZOVCoreEntity& core();
    // Writes VZJHPLIST.plist with game id "1001" and these entries (a null value
    // leaves the entry out).
    void writeConfiguration(const base::Value& entries);
    // The indexes of the requests made so far to the aggregation server's path.
    std::vector<size_t> requestsTo(const std::string& path);
    // Launches the core and answers its start-up request with reply.
    void launch(const base::Value& reply = {{"code", 200}, {"data", {{"extend_status", "0"}}}});
    static net::Response jsonResponse(const base::Value& json);
    // Starts a login from the page and lets the channel SDK succeed; the index of
    // the login request that follows.
    size_t logInThroughTheChannel();

    std::vector<int> exitStatuses_;
    std::shared_ptr<FakeChannelSDK> channel_ = std::make_shared<FakeChannelSDK>();
    std::shared_ptr<FakePropsSDK> props_ = std::make_shared<FakePropsSDK>();
    std::shared_ptr<FakePeriphery> periphery_ = std::make_shared<FakePeriphery>();
};

}  // namespace testsupport
