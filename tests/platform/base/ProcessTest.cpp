/*
 * Checks that an exit can be intercepted: a hook receives the status and control returns to the
 * caller, while without one the process really ends with that status.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Process.h"
#include "tests/support/PlatformTest.h"

using base::Process;

class ProcessTest : public testsupport::PlatformTest {
protected:
    void TearDown() override {
        // The hook refers to a local of the test body, so it must not outlive the test.
        Process::resetExitHook();
        PlatformTest::TearDown();
    }
};

TEST_F(ProcessTest, ExitGoesThroughTheHook) {
    std::vector<int> statuses;
    Process::setExitHook([&](int status) { statuses.push_back(status); });
    Process::exit(1);
    Process::exit(0);
    EXPECT_EQ(statuses, (std::vector<int>{1, 0}));
}

TEST(ProcessDeathTest, WithoutAHookTheProcessEnds) {
    Process::resetExitHook();
    EXPECT_EXIT(Process::exit(3), ::testing::ExitedWithCode(3), "");
    Process::setExitHook([](int) {});
    Process::setExitHook(nullptr);  // an empty hook restores the real exit
    EXPECT_EXIT(Process::exit(4), ::testing::ExitedWithCode(4), "");
}
