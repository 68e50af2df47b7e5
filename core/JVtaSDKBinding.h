/*
 * Puts an object with virtual operations in front of the channel SDK's class operations, so that
 * the core can hold any ChannelSDK in its place. The class has no fields: instances are
 * interchangeable, and destroying one undoes nothing that was set through it.
 */
#pragma once

#include "core/ChannelSDK.h"

// The real channel SDK behind the core's seam: every operation goes to JVtaSDK's
// class operation of the same name.
class JVtaSDKBinding : public ChannelSDK {
public:
    void setLoginEndListener(LoginEnd listener) override;
    void didFinishLaunching() override;
    void loadLoginViewResultSuccess(LoginSuccess success, LoginFailure failed) override;
    void SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                   const std::string& roleLevel, const std::string& zoneId,
                                   const std::string& zoneName, const std::string& attach, RoleBlock block) override;
    void loadToPayVCWithroleid(const std::string& roleid, const std::string& money, const std::string& serverid,
                               const std::string& productName, const std::string& productDesc,
                               const std::string& attach, PaySuccess success, PayFailure faild) override;
    void LoginOut() override;
    void handleOpenURL(const std::string& url) override;
    // The overloads of openURL are told apart by their arguments alone: this one takes the source
    // application and an annotation, the next a single options value.
    void openURL(const std::string& url, const std::string& sourceApplication, const base::Value& annotation) override;
    void openURL(const std::string& url, const base::Value& options) override;
    // The window is a plain pointer that the binding neither owns nor keeps.
    unsigned supportedInterfaceOrientationsForWindow(const ui::Window* window) override;
};
