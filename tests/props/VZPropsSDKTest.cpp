#include "props/core/VZPropsSDK.h"

#include <gtest/gtest.h>

#include "platform/base/CrashGuard.h"
#include "platform/base/Text.h"
#include "props/core/PropsCrashReports.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/props/support/PropsTest.h"
#include "tests/support/PlatformTest.h"

namespace {

class VZPropsSDKTest : public testsupport::PlatformTest {};

TEST_F(VZPropsSDKTest, EachTestStartsWithoutTheSetUpTexts) {
    EXPECT_FALSE(VZPropsSDK::sharedInstance().devicesInfo());
    EXPECT_FALSE(VZPropsSDK::sharedInstance().platformId());
    EXPECT_FALSE(VZPropsSDK::sharedInstance().roleModel());
    VZPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", "256");
    EXPECT_EQ(VZPropsSDK::sharedInstance().platformId(), "256");
}

class VZPropsSDKCrashTest : public testsupport::PropsTest {
protected:
    std::vector<net::Request> crashRequests() {
        std::vector<net::Request> found;
        for (const net::Request& request : loader().requests()) {
            if (request.url == std::string(kGameServiceUrl) + "/crash/index") found.push_back(request);
        }
        return found;
    }
};

TEST_F(VZPropsSDKCrashTest, ACaughtFaultIsReportedOnceARoleIsKnownAndKeptWhenTheUploadFails) {
    answerPaths({{"/report/boot", {{"code", 500}}}});  // role updates boot; the menus play no part here
    VZPropsSDK& sdk = VZPropsSDK::sharedInstance();
    base::CrashGuard::shared().report(base::MisuseKind::ArrayOrSet, "before any role");
    drain();
    EXPECT_TRUE(crashRequests().empty());

    sdk.props_roleUpdateWithRoleModel(testsupport::signedRequestRole());
    base::utf16Substring("ab", 5, 1);  // a string misuse the platform survives
    base::CrashGuard::shared().report(base::MisuseKind::Timer, "not guarded");
    drain();
    std::vector<net::Request> sent = crashRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(testsupport::decodedForm(sent[0])["crashType"], "456");
    loader().timeOut();
    drain();
    ASSERT_EQ(PropsCrashReports::shared().pending().size(), 1u);

    // The next role report sends it again; accepted, it is gone.
    sdk.props_roleUpdateWithRoleModel(testsupport::signedRequestRole());
    ASSERT_EQ(crashRequests().size(), 2u);
    loader().respondJson({{"code", 200}, {"msg", "ok"}});
    drain();
    EXPECT_TRUE(PropsCrashReports::shared().pending().empty());
}

}  // namespace
