#include "channel/sdk/JVtaSDK.h"

#include "platform/base/Bundle.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Text.h"
#include "platform/ui/ViewController.h"

JVtaSDK::StandIn& JVtaSDK::standIn() {
    static StandIn* standIn = new StandIn();  // never destroyed, so exit order cannot matter
    return *standIn;
}

void JVtaSDK::didFinishLaunching() { standIn().calls.push_back({"didFinishLaunching", {}}); }

void JVtaSDK::loadLoginViewResultSuccess(LoginSuccess success, LoginFailure failed) {
    standIn().calls.push_back({"loadLoginViewResultSuccess", {}});
    const std::optional<StandIn::Failure> failure = standIn().loginFailure;
    // The login window answers from a later turn of the main queue, never inside
    // the call that opened it.
    base::Dispatch::main().async([failure, success = std::move(success), failed = std::move(failed)] {
        if (failure) {
            if (failed) failed(failure->code, failure->message);
        } else if (success) {
            success(StandIn::kLoginTime, StandIn::kUserName, StandIn::kSign, StandIn::kRealNameStatus);
        }
    });
}

void JVtaSDK::SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                        const std::string& roleLevel, const std::string& zoneId,
                                        const std::string& zoneName, const std::string& attach, RoleBlock) {
    standIn().calls.push_back({"SetUserInfoDataWithRoleId", {roleId, roleName, roleLevel, zoneId, zoneName, attach}});
}

void JVtaSDK::loadToPayVCWithroleid(const std::string& roleid, const std::string& money, const std::string& serverid,
                                    const std::string& productName, const std::string& productDesc,
                                    const std::string& attach, PaySuccess success, PayFailure faild) {
    StandIn& state = standIn();
    state.calls.push_back({"loadToPayVCWithroleid", {roleid, money, serverid, productName, productDesc, attach}});
    state.paySuccess = std::move(success);
    state.payFailure = std::move(faild);
}

void JVtaSDK::LoginOut() { standIn().calls.push_back({"LoginOut", {}}); }

void JVtaSDK::handleOpenURL(const std::string& url) { standIn().calls.push_back({"handleOpenURL", {url}}); }

void JVtaSDK::openURL(const std::string& url, const std::string& sourceApplication, const base::Value& annotation) {
    standIn().calls.push_back(
        {"openURL:sourceApplication:annotation", {url, sourceApplication, base::Json::writeCompact(annotation)}});
}

void JVtaSDK::openURL(const std::string& url, const base::Value& options) {
    standIn().calls.push_back({"openURL:options", {url, base::Json::writeCompact(options)}});
}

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
