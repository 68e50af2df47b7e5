#include "channel/sdk/JVtaSDK.h"

#include "platform/base/Bundle.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/ui/ViewController.h"

// FIXME: the channel SDK's start-up, login window, role report, pay centre, logout
// and payment return addresses come with the channel screens.
void JVtaSDK::didFinishLaunching() {}

void JVtaSDK::loadLoginViewResultSuccess(LoginSuccess, LoginFailure) {
    base::log("JVtaSDK: the channel login window is not built yet; no login");
}

void JVtaSDK::SetUserInfoDataWithRoleId(const std::string&, const std::string&, const std::string&,
                                        const std::string&, const std::string&, const std::string&, RoleBlock) {}

void JVtaSDK::loadToPayVCWithroleid(const std::string&, const std::string&, const std::string&, const std::string&,
                                    const std::string&, const std::string&, PaySuccess, PayFailure) {}

void JVtaSDK::LoginOut() {}

void JVtaSDK::handleOpenURL(const std::string&) {}

void JVtaSDK::openURL(const std::string&, const std::string&, const base::Value&) {}

void JVtaSDK::openURL(const std::string&, const base::Value&) {}

unsigned JVtaSDK::supportedInterfaceOrientationsForWindow(const ui::Window*) {
    const base::Value info = base::Bundle::main().infoDictionary();
    const base::Value* entries = base::find(info, "UISupportedInterfaceOrientations");
    bool portrait = false;
    bool landscape = false;
    if (entries && entries->is_array()) {
        for (const base::Value& entry : *entries) {
            if (!entry.is_string()) continue;
            const std::string& text = entry.get_ref<const std::string&>();
            portrait = portrait || base::contains(text, "Portrait");
            landscape = landscape || base::contains(text, "Left") || base::contains(text, "Right");
        }
    }
    if (portrait && landscape) return ui::kOrientationMaskPortrait | ui::kOrientationMaskLandscape;
    if (portrait) return ui::kOrientationMaskPortrait;
    return ui::kOrientationMaskLandscape;
}
