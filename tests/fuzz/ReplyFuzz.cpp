// Feeds arbitrary bytes as the body of server replies to the props SDK's client and
// the aggregation core's client (plain and encrypted POST, GET), to the core's
// start-up and can-enter handlers, and to the props models read from JSON text;
// every text of a readable body goes through the props SDK's address and e-mail
// tests. Nothing may crash, whatever a server answers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/CoreLoginMark.h"
#include "core/SVZJHNetworkManager.h"
#include "platform/base/Json.h"
#include "core/SVZJHTool.h"
#include "platform/net/FakeLoader.h"
#include "props/core/VZJHNetworkManager.h"
#include "props/core/ZYRGeneral.h"
#include "sdkkit/VZJSuperPayModel.h"
#include "sdkkit/VZJSuperRoleModel.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/fuzz/LayerFixture.h"

namespace {

void testTexts(const base::Value& value) {
    if (value.is_string()) {
        (void)ZYRGeneral::zyr_isValidUrl(value.get_ref<const std::string&>());
        (void)ZYRGeneral::zyr_isValidEmail(value.get_ref<const std::string&>());
        return;
    }
    if (value.is_structured()) {
        for (const base::Value& member : value) testTexts(member);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& harness = fuzz::FuzzHarness<fuzz::LayerFixture>::next();
    const std::string body(reinterpret_cast<const char*>(data), size);
    net::Response reply;
    reply.status = 200;
    reply.body = body;
    harness.loader().setResponder([reply](const net::Request&) { return std::optional<net::Response>(reply); });

    auto ignoreReply = [](const std::optional<base::Value>&) {};
    auto ignoreFailure = [](const std::optional<std::string>&) {};
    const base::Value params = {{"a", "1"}};
    VZJHNetworkManager::getWithURL("https://gameservice.test/boot/luck", params, ignoreReply, ignoreFailure);
    VZJHNetworkManager::PostWithURL("https://gameservice.test/pay/order", params, ignoreReply, ignoreFailure);
    VZJHNetworkManager::cryptPostWithURL("https://gameservice.test/pay/order", params, ignoreReply, ignoreFailure);
    SVZJHNetworkManager::PostWithURL("https://aggregation.test/login/index", params, ignoreReply, ignoreFailure);
    SVZJHTool tool;
    tool.vzSetNoticeViewWithPlatform_ID("256", [](const base::Value&) {}, ignoreFailure);
    tool.vzjh_canEnterGameWithServiceID("1", "S1", "9001", CoreLoginMark(), [](const std::string&) {}, ignoreFailure);
    if (std::optional<base::Value> json = base::Json::parse(body)) testTexts(*json);
    (void)VZJSuperRoleModel::fromJsonText(body);
    (void)VZJSuperPayModel::fromJsonText(body);
    // The replies are answered at once; only the overlays' timers are left waiting.
    harness.drain();
    harness.loader().setResponder({});
    return 0;
}
