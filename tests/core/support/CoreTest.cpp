/*
 * Puts fakes behind the shared core and channel adapter and gives tests the steps they have in
 * common, such as launching and logging in. The helpers find requests by their index in the
 * loader, answer them there and drain the queue so that the core has handled the reply on return.
 */
#include "tests/core/support/CoreTest.h"

#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Plist.h"
#include "platform/base/Process.h"

namespace testsupport {

void CoreTest::SetUp() {
    LayerTest::SetUp();
    writeSettings({{"platformWebURL", kPlatformWebUrl}, {"aggregationSignKey", kSignKey}});
    libVZJHLightChannel::sharedInstance().setChannelSDK(channel_);
    core().setPropsSDK(props_);
    core().setPeriphery(periphery_);
    // The hook captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    base::Process::setExitHook([this](int status) { exitStatuses_.push_back(status); });
}

void CoreTest::TearDown() {
    base::Process::resetExitHook();
    LayerTest::TearDown();
}

ZOVCoreEntity& CoreTest::core() { return ZOVCoreEntity::sharedInstance(); }

void CoreTest::writeConfiguration(const base::Value& entries) {
    base::Value list = {{"game_id", kGameId}};
    for (const auto& [key, value] : entries.items()) {
        if (!value.is_null()) list[key] = value;
    }
    writeBundleFile("VZJHPLIST.plist", base::Plist::writeXml(list));
}

std::vector<size_t> CoreTest::requestsTo(const std::string& path) {
    std::vector<size_t> indexes;
    for (size_t i = 0; i < loader().requests().size(); ++i) {
        // Matches the whole URL, so a request with a query string after the path is not counted.
        if (loader().requests()[i].url == std::string(kAggregationUrl) + path) indexes.push_back(i);
    }
    return indexes;
}

void CoreTest::launch(const base::Value& reply) {
    // Counting first lets a test launch more than once: only one new request may appear, and the
    // newest is answered.
    const size_t before = requestsTo("/init").size();
    core().didFinishLaunching(base::Value::object());
    ASSERT_EQ(requestsTo("/init").size(), before + 1);
    loader().respond(requestsTo("/init").back(), jsonResponse(reply));
    drain();
}

net::Response CoreTest::jsonResponse(const base::Value& json) {
    net::Response response;
    response.status = 200;
    response.body = base::Json::writeCompact(json);
    return response;
}

size_t CoreTest::logInThroughTheChannel() {
    core().vzjh_lightLoginStart();
    drain();
    // EXPECT is used because ASSERT cannot return from a function with a result. The index 0
    // returned without a login request therefore comes with a recorded failure.
    EXPECT_TRUE(channel_->loginSuccess);
    if (channel_->loginSuccess) channel_->succeedLogin();
    drain();
    const std::vector<size_t> logins = requestsTo("/login/index");
    EXPECT_FALSE(logins.empty());
    return logins.empty() ? 0 : logins.back();
}

}  // namespace testsupport
