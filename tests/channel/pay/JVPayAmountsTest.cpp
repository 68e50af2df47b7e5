#include "channel/pay/JVPayAmounts.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(JVPayAmountsTest, WholeYuanAndCoinsRoundUpAndStopAtTheLargestCount) {
    // A discount factor comes from the channel server; a huge one makes an amount of
    // many digits, which is counted up to the largest whole number and no further.
    constexpr long kMost = std::numeric_limits<long>::max();
    struct Case {
        const char* amount;
        long yuan;
        long coins;
    };
    const Case cases[] = {
        {"6", 6, 60},
        {"5.4", 6, 54},
        {"5.41", 6, 55},
        {"0", 0, 0},
        {"-3", 0, 0},
        {"9223372036854775807", kMost, kMost},
        {"9223372036854775808", kMost, kMost},
        {"300000000000000000000000000000000000000", kMost, kMost},
        {"300000000000000000000000000000000000000.5", kMost, kMost},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JVPayAmounts::wholeUp(c.amount), c.yuan) << c.amount;
        EXPECT_EQ(JVPayAmounts::coinsUp(c.amount), c.coins) << c.amount;
    }
}

}  // namespace
