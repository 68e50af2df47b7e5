#include "tests/app/support/MainRoadTest.h"

#include <filesystem>

#include "app/ViewController.h"
#include "core/JVtaSDKBinding.h"
#include "core/VZPropsSDKBinding.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Files.h"
#include "platform/net/CurlLoader.h"
#include "platform/web/ScriptedEngine.h"

using base::Value;

namespace testsupport {

void MainRoadTest::SetUp() {
    CoreTest::SetUp();
    ASSERT_TRUE(aggregation_.start());
    ASSERT_TRUE(channelServer_.start());
    ASSERT_TRUE(gameService_.start());
    aggregation_.setSignKey(kSignKey);
    writeSettings({{"platformWebURL", kPlatformWebUrl},
                   {"aggregationBaseURL", aggregation_.baseUrl()},
                   {"gameServiceBaseURL", gameService_.baseUrl()},
                   {"aggregationSignKey", kSignKey},
                   {"channelBaseURL", channelServer_.baseUrl()},
                   {"channelKeyTable", kKeyTable},
                   {"channelBoxDownloadURL", channelServer_.baseUrl() + "box"},
                   {"channelPayReferer", "127.0.0.1://"},
                   {"channelWebSignKey", "websignkey"}});
    const auto app = std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app";
    writeBundleFile("JV.plist", base::Files::readFile(app / "JV.plist").value_or(""));
    for (const char* bundle : {"VEVUZ.bundle", "VADUVIVO.bundle"}) {
        std::filesystem::copy(app / bundle, tempDir() / "GameHost.app" / bundle,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    }
    libVZJHLightChannel::sharedInstance().setChannelSDK(std::make_shared<JVtaSDKBinding>());
    core().setPropsSDK(std::make_shared<VZPropsSDKBinding>());
    previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    controller_ = std::make_shared<ViewController>(core().shared_from_this());
    window_->setRootViewController(controller_);
    road_ = std::make_unique<MainRoad>(clock(), controller_, kGamePageOrigin, 0.002);
    drain();
    road_->engine().finishLoad();
    core().didFinishLaunching(Value::object());
}

void MainRoadTest::TearDown() {
    road_.reset();
    net::UrlLoader::setShared(previous_);
    CoreTest::TearDown();
}

}  // namespace testsupport
