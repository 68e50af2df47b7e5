#include "tests/support/PlatformTest.h"

#include "platform/base/Dispatch.h"

namespace testsupport {

void PlatformTest::SetUp() {
    clock_ = std::make_shared<base::TestDispatcher>();
    base::Dispatch::install(clock_);
}

void PlatformTest::TearDown() {
    clock_->runUntilIdle();
    base::Dispatch::install(nullptr);
}

}  // namespace testsupport
