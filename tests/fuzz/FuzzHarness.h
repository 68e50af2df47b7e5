#pragma once

#include "tests/sdkkit/support/LayerTest.h"

namespace fuzz {

// The fixture of the layer tests, set up outside GoogleTest for a fuzz target: the
// virtual clock, a temporary data folder and bundle, the settings, a FakeLoader and
// a key window. It is set up again every kRunsPerSetUp inputs, so that state piled
// up by earlier inputs (recorded requests, guards) stays small.
class FuzzHarness : public testsupport::LayerTest {
public:
    static constexpr int kRunsPerSetUp = 500;

    // The harness for the next input, set up afresh when due.
    static FuzzHarness& next();
    ~FuzzHarness() override;

    void TestBody() override {}
    using LayerTest::advance;
    using LayerTest::drain;
    using LayerTest::kGamePageOrigin;
    using LayerTest::loader;
    std::shared_ptr<ui::Window>& window() { return window_; }

private:
    FuzzHarness() = default;
    int runs_ = 0;
};

}  // namespace fuzz
