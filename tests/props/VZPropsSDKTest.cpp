#include "props/core/VZPropsSDK.h"

#include <gtest/gtest.h>

#include "platform/base/CrashGuard.h"
#include "platform/base/Text.h"
#include "tests/support/PlatformTest.h"

namespace {

class VZPropsSDKTest : public testsupport::PlatformTest {};

TEST_F(VZPropsSDKTest, SetUpMakesItTheCrashGuardsHandlerForTheGuardedKinds) {
    VZPropsSDK& sdk = VZPropsSDK::sharedInstance();
    base::utf16Substring("ab", 5, 1);  // before the set-up: not guarded
    sdk.props_initDatasWithDevicesInfo("device-1", "256");
    sdk.clearCalls();

    base::utf16Substring("ab", 5, 1);
    base::CrashGuard::shared().report(base::MisuseKind::ArrayOrSet, "index 3 beyond bounds [0 .. 1]");
    base::CrashGuard::shared().report(base::MisuseKind::Timer, "not guarded");
    drain();

    ASSERT_EQ(sdk.calls().size(), 2u);
    EXPECT_EQ(sdk.calls()[0].name, "crash");
    EXPECT_EQ(sdk.calls()[0].argument, "456");
    EXPECT_EQ(sdk.calls()[1].argument, "208");
    sdk.clearCalls();
}

}  // namespace
