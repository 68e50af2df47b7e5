#include "props/core/VZPropsSDK.h"

#include <gtest/gtest.h>

#include "platform/base/CrashGuard.h"
#include "platform/base/Text.h"
#include "tests/support/PlatformTest.h"

namespace {

class VZPropsSDKTest : public testsupport::PlatformTest {};

TEST_F(VZPropsSDKTest, EachTestStartsWithoutTheSetUpTexts) {
    EXPECT_FALSE(VZPropsSDK::sharedInstance().devicesInfo());
    EXPECT_FALSE(VZPropsSDK::sharedInstance().platformId());
    VZPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", "256");
    EXPECT_EQ(VZPropsSDK::sharedInstance().platformId(), "256");
}

TEST_F(VZPropsSDKTest, SetUpMakesItTheCrashGuardsHandlerForTheGuardedKinds) {
    VZPropsSDK& sdk = VZPropsSDK::sharedInstance();
    base::utf16Substring("ab", 5, 1);  // before the set-up: not guarded
    sdk.props_initDatasWithDevicesInfo("device-1", "256");

    base::utf16Substring("ab", 5, 1);
    base::CrashGuard::shared().report(base::MisuseKind::ArrayOrSet, "index 3 beyond bounds [0 .. 1]");
    base::CrashGuard::shared().report(base::MisuseKind::Timer, "not guarded");
    drain();

    const std::vector<VZPropsSDK::CrashReport>& reports = sdk.pendingCrashReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].type, 456);
    EXPECT_EQ(reports[1].type, 208);
    EXPECT_NE(reports[1].message.find("index 3 beyond bounds"), std::string::npos);
}

}  // namespace
