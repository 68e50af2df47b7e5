#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/TestDispatcher.h"

namespace testsupport {

// The base fixture of every headless test: virtual time on a TestDispatcher,
// installed as the process's dispatcher for the test's duration.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    base::TestDispatcher& clock() { return *clock_; }
    // Runs every block that is due now.
    void drain() { clock_->runUntilIdle(); }
    // Moves virtual time forward, running what comes due on the way.
    void advance(double seconds) { clock_->advance(seconds); }

private:
    std::shared_ptr<base::TestDispatcher> clock_;
};

}  // namespace testsupport
