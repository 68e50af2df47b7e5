#pragma once

#include <string>
#include <vector>

#include "core/ChannelSDK.h"
#include "platform/base/Json.h"

namespace testsupport {

// The channel SDK as the core's tests see it: records every operation with its texts
// and keeps the newest blocks, which the test answers.
class FakeChannelSDK final : public ChannelSDK {
public:
    // The account a test's channel login succeeds with.
    static constexpr char kLoginTime[] = "1735689600";
    static constexpr char kUserName[] = "demo_player";
    static constexpr char kSign[] = "0d5cc8e3bd1f7d3f1c1f1a8a1e0f4d2b";

    struct Call {
        std::string name;
        std::vector<std::string> arguments;
    };

    void setLoginEndListener(LoginEnd listener) override { loginEnd = std::move(listener); }
    void didFinishLaunching() override { calls.push_back({"didFinishLaunching", {}}); }
    void loadLoginViewResultSuccess(LoginSuccess success, LoginFailure failed) override {
        calls.push_back({"loadLoginViewResultSuccess", {}});
        loginSuccess = std::move(success);
        loginFailure = std::move(failed);
    }
    void SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                   const std::string& roleLevel, const std::string& zoneId,
                                   const std::string& zoneName, const std::string& attach, RoleBlock block) override {
        calls.push_back({"SetUserInfoDataWithRoleId", {roleId, roleName, roleLevel, zoneId, zoneName, attach}});
        roleBlock = std::move(block);
    }
    void loadToPayVCWithroleid(const std::string& roleid, const std::string& money, const std::string& serverid,
                               const std::string& productName, const std::string& productDesc,
                               const std::string& attach, PaySuccess success, PayFailure faild) override {
        calls.push_back({"loadToPayVCWithroleid", {roleid, money, serverid, productName, productDesc, attach}});
        paySuccess = std::move(success);
        payFailure = std::move(faild);
    }
    // The channel's logout ends its login, which its listener hears inside the call.
    void LoginOut() override {
        calls.push_back({"LoginOut", {}});
        endLogin();
    }
    void handleOpenURL(const std::string& url) override { calls.push_back({"handleOpenURL", {url}}); }
    void openURL(const std::string& url, const std::string& sourceApplication,
                 const base::Value& annotation) override {
        calls.push_back(
            {"openURL:sourceApplication:annotation", {url, sourceApplication, base::Json::writeCompact(annotation)}});
    }
    void openURL(const std::string& url, const base::Value& options) override {
        calls.push_back({"openURL:options", {url, base::Json::writeCompact(options)}});
    }
    unsigned supportedInterfaceOrientationsForWindow(const ui::Window*) override {
        calls.push_back({"supportedInterfaceOrientationsForWindow", {}});
        return orientations;
    }

    // The newest login window answers: success with the fixed account, or failure.
    void succeedLogin() const { loginSuccess(kLoginTime, kUserName, kSign, "1"); }
    void failLogin(long code, const std::string& message) const { loginFailure(code, message); }
    // The channel's login ends (the account centre's logout, a login window opened
    // over a login): the listener hears it at once.
    void endLogin() const {
        if (loginEnd) loginEnd();
    }
    // The calls of that name so far; the newest call's name ("" when none).
    size_t count(const std::string& name) const {
        size_t n = 0;
        for (const Call& call : calls) n += call.name == name;
        return n;
    }
    std::string lastCall() const { return calls.empty() ? "" : calls.back().name; }

    std::vector<Call> calls;
    unsigned orientations = 24;
    LoginEnd loginEnd;
    LoginSuccess loginSuccess;
    LoginFailure loginFailure;
    RoleBlock roleBlock;
    PaySuccess paySuccess;
    PayFailure payFailure;
};

}  // namespace testsupport
