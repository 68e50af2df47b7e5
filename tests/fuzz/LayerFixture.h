#pragma once

#include <memory>

#include "platform/ui/Window.h"
#include "tests/sdkkit/support/LayerTest.h"

namespace fuzz {

// The layer tests' fixture (virtual clock, temporary data folder and bundle,
// settings, a FakeLoader and a key window) with what the targets use made public.
class LayerFixture : public testsupport::LayerTest {
public:
    using LayerTest::advance;
    using LayerTest::drain;
    using LayerTest::kGamePageOrigin;
    using LayerTest::loader;
    std::shared_ptr<ui::Window>& window() { return window_; }
};

}  // namespace fuzz
