#pragma once

#include "tests/sdkkit/support/LayerTest.h"

namespace testsupport {

// LayerTest with the props SDK set up with a device identifier and platform id,
// and its overlay watched from the start.
class PropsTest : public LayerTest {
protected:
    static constexpr char kPropsDeviceId[] = "PROPS-DEVICE-ID";
    static constexpr char kPropsPlatformId[] = "256";

    void SetUp() override;
};

}  // namespace testsupport
