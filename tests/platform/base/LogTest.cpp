/*
 * Logs from two threads at once and checks that the captured stderr splits into whole lines of one
 * letter, with none lost.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

#include "platform/base/Log.h"

TEST(LogTest, LinesFromTwoThreadsNeverInterleave) {
    constexpr int kLines = 300;
    const std::string a(200, 'a');
    const std::string b(200, 'b');
    testing::internal::CaptureStderr();
    std::thread other([&] {
        for (int i = 0; i < kLines; ++i) base::log(b);
    });
    for (int i = 0; i < kLines; ++i) base::log(a);
    // The join comes before the capture is read, or lines still to be written would be missing
    // from the counts.
    other.join();
    std::istringstream lines(testing::internal::GetCapturedStderr());
    int as = 0, bs = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line == a) ++as;
        else if (line == b) ++bs;
        else ADD_FAILURE() << "mixed line: " << line;
    }
    EXPECT_EQ(as, kLines);
    EXPECT_EQ(bs, kLines);
}
