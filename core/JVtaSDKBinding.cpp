/*
 * Forwards each call of the core's channel seam to JVtaSDK, adding no check, default value or
 * queue hop of its own. What a caller passes and what JVtaSDK answers go through unchanged, so
 * both sides must agree on the order and meaning of the arguments.
 */
#include "core/JVtaSDKBinding.h"

#include <utility>

#include "channel/sdk/JVtaSDK.h"

void JVtaSDKBinding::setLoginEndListener(LoginEnd listener) { JVtaSDK::setLoginEndListener(std::move(listener)); }

void JVtaSDKBinding::didFinishLaunching() { JVtaSDK::didFinishLaunching(); }

// The blocks are taken by value and moved on, so the binding keeps no copy and no captured object
// lives longer because of it.
void JVtaSDKBinding::loadLoginViewResultSuccess(LoginSuccess success, LoginFailure failed) {
    JVtaSDK::loadLoginViewResultSuccess(std::move(success), std::move(failed));
}

// Six texts of one type stand in a row, so two swapped arguments would still compile; keep the
// order role, level, zone, attach the same on both sides.
void JVtaSDKBinding::SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                               const std::string& roleLevel, const std::string& zoneId,
                                               const std::string& zoneName, const std::string& attach,
                                               RoleBlock block) {
    JVtaSDK::SetUserInfoDataWithRoleId(roleId, roleName, roleLevel, zoneId, zoneName, attach, std::move(block));
}

// The order differs from the role report: the money, as text, comes second and the server id
// third.
void JVtaSDKBinding::loadToPayVCWithroleid(const std::string& roleid, const std::string& money,
                                           const std::string& serverid, const std::string& productName,
                                           const std::string& productDesc, const std::string& attach,
                                           PaySuccess success, PayFailure faild) {
    JVtaSDK::loadToPayVCWithroleid(roleid, money, serverid, productName, productDesc, attach, std::move(success),
                                   std::move(faild));
}

void JVtaSDKBinding::LoginOut() { JVtaSDK::LoginOut(); }

void JVtaSDKBinding::handleOpenURL(const std::string& url) { JVtaSDK::handleOpenURL(url); }

void JVtaSDKBinding::openURL(const std::string& url, const std::string& sourceApplication,
                             const base::Value& annotation) {
    JVtaSDK::openURL(url, sourceApplication, annotation);
}

void JVtaSDKBinding::openURL(const std::string& url, const base::Value& options) { JVtaSDK::openURL(url, options); }

unsigned JVtaSDKBinding::supportedInterfaceOrientationsForWindow(const ui::Window* window) {
    return JVtaSDK::supportedInterfaceOrientationsForWindow(window);
}
