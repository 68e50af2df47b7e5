#pragma once

#include "tests/core/support/CoreTest.h"

namespace testsupport {

// CoreTest for the core's panels: the application's own panel images in the test
// bundle, and a way to turn the phone upright.
class PanelTest : public CoreTest {
protected:
    void SetUp() override;

    // A 375 x 667 screen held upright, with a new key window of its size.
    void turnPortrait();
};

}  // namespace testsupport
