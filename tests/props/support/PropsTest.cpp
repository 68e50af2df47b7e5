#include "tests/props/support/PropsTest.h"

#include "props/core/PropsOverlay.h"
#include "props/core/VZPropsSDK.h"

namespace testsupport {

void PropsTest::SetUp() {
    LayerTest::SetUp();
    VZPropsSDK::sharedInstance().props_initDatasWithDevicesInfo(kPropsDeviceId, kPropsPlatformId);
    watch(propsMessageOverlay());
}

}  // namespace testsupport
