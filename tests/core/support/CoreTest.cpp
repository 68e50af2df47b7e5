#include "tests/core/support/CoreTest.h"

#include "channel/sdk/JVtaSDK.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Plist.h"
#include "platform/base/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/Pasteboard.h"
#include "props/core/VZPropsSDK.h"

namespace testsupport {

void CoreTest::SetUp() {
    LayerTest::SetUp();
    writeSettings({{"platformWebURL", kPlatformWebUrl}});
    ZOVCoreEntity::sharedInstance().reset();
    libVZJHLightChannel::sharedInstance().setDelegate({});
    JVtaSDK::standIn().reset();
    VZPropsSDK::sharedInstance().setDelegate({});
    VZPropsSDK::sharedInstance().clearCalls();
    ui::Application::shared().reset();
    ui::Pasteboard::general().connect(nullptr, nullptr);
    base::Process::setExitHook([this](int status) { exitStatuses_.push_back(status); });
}

void CoreTest::TearDown() {
    base::Process::resetExitHook();
    ui::Application::shared().reset();
    LayerTest::TearDown();
}

void CoreTest::writeConfiguration(const base::Value& entries) {
    base::Value list = {{"game_id", kGameId}};
    for (const auto& [key, value] : entries.items()) {
        if (!value.is_null()) list[key] = value;
    }
    writeBundleFile("VZJHPLIST.plist", base::Plist::writeXml(list));
}

size_t CoreTest::channelCalls(const std::string& name) const {
    size_t count = 0;
    for (const auto& call : JVtaSDK::standIn().calls) count += call.name == name;
    return count;
}

}  // namespace testsupport
