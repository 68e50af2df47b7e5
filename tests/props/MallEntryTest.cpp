#include "props/mall/MallEntry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The time left before free activation comes from the server's free_times: any
// number of seconds shows as whole days, hours and minutes, a wait too long to
// tell as the longest the label tells.
TEST(MallEntryTest, TheTimeLeftShowsDaysHoursAndMinutesOfAnyWait) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "0天0时0分"},
        {59.9, "0天0时0分"},
        {90'061, "1天1时1分"},
        {-5, "0天0时0分"},
        {std::nan(""), "0天0时0分"},
        {99'999.0 * 86'400 + 86'399, "99999天23时59分"},
        {200'000'000'000'000, "99999天23时59分"},
        {static_cast<double>(std::numeric_limits<int64_t>::max()), "99999天23时59分"},
        {std::numeric_limits<double>::infinity(), "99999天23时59分"},
    };
    for (const Case& c : cases) EXPECT_EQ(MallEntry::timeLeftText(c.seconds), c.text) << c.seconds;
}

}  // namespace
