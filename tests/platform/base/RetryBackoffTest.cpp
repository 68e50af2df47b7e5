/*
 * Checks the pauses between tries: the first is 0, then 0.5 doubles up to 8 and stays there until
 * a reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/RetryBackoff.h"

TEST(RetryBackoffTest, AtOnceThenDoublingToTheLongestPauseUntilReset) {
    base::RetryBackoff backoff;
    std::vector<double> pauses;
    for (int i = 0; i < 8; ++i) pauses.push_back(backoff.nextDelay());
    EXPECT_EQ(pauses, (std::vector<double>{0, 0.5, 1, 2, 4, 8, 8, 8}));
    backoff.reset();
    EXPECT_EQ(backoff.nextDelay(), 0);
    EXPECT_EQ(backoff.nextDelay(), 0.5);
}
