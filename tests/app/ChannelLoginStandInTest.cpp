#include "app/ChannelLoginStandIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PlatformTest.h"

class ChannelLoginStandInTest : public testsupport::PlatformTest {};

TEST_F(ChannelLoginStandInTest, LoginSucceedsWithTheFixedAccountInALaterTurn) {
    ChannelLoginStandIn sdk;
    std::vector<std::string> outcome;
    sdk.loadLoginViewResultSuccess(
        [&](const std::string& time, const std::string& user, const std::string& sign, const std::string& realName) {
            outcome = {time, user, sign, realName};
        },
        [&](long code, const std::string& message) { outcome = {std::to_string(code), message}; });
    // Still empty, so neither callback ran inside the call. A failure would leave two strings, not
    // four.
    EXPECT_TRUE(outcome.empty());
    drain();
    EXPECT_EQ(outcome, (std::vector<std::string>{"1735689600", "demo_player", ChannelLoginStandIn::kSign, "1"}));
}
