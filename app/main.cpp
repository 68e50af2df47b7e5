// gamehost: the game host on the desktop. See host::HostOptions for the command line.
#include "app/AppDelegate.h"
#include "core/CorePeripheryPanels.h"
#include "core/JVtaSDKBinding.h"
#include "core/VZPropsSDKBinding.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "platform/host/HostApp.h"

int main(int argc, char** argv) {
    // The core's seams: the channel SDK, the props SDK and the core's panels.
    libVZJHLightChannel::sharedInstance().setChannelSDK(std::make_shared<JVtaSDKBinding>());
    ZOVCoreEntity& core = ZOVCoreEntity::sharedInstance();
    core.setPropsSDK(std::make_shared<VZPropsSDKBinding>());
    core.setPeriphery(std::make_shared<CorePeripheryPanels>());
    return host::HostApp::main(
        argc, argv, [&core] { return std::make_shared<AppDelegate>(core.shared_from_this()); }, nullptr);
}
