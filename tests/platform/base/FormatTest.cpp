/*
 * Checks a formatter that takes printf conversions and also %@, which inserts the text form of its
 * argument.
 */
#include <gtest/gtest.h>

#include "platform/base/Format.h"

using base::format;
using base::Value;

TEST(FormatTest, PrintfConversionsAndTextInsertion) {
    const Value dict = {{"code", 200}, {"none", nullptr}};
    EXPECT_EQ(format("%ld-%d-%lld", 1L, 2, 3LL), "1-2-3");
    EXPECT_EQ(format("%f", 375.0), "375.000000");
    // 2.5 lies exactly halfway and goes to the even 2.
    EXPECT_EQ(format("%.1f|%.f|%0.f", 5.45, 2.5, 3.6), "5.5|2|4");
    EXPECT_EQ(format("%02X%02x", 10, 255), "0Aff");
    EXPECT_EQ(format("%@=%@&", "a", 1), "a=1&");
    EXPECT_EQ(format("%@ %@ %@", dict["code"], dict["none"], static_cast<const Value*>(nullptr)), "200 <null> (null)");
    EXPECT_EQ(format("%lu", static_cast<unsigned long>(7)), "7");
    EXPECT_EQ(format("100%%"), "100%");
    // A conversion left without an argument prints (null) and the call still succeeds.
    EXPECT_EQ(format("%@ and %@", "only one"), "only one and (null)");
    EXPECT_EQ(format("%5s|%-3d|", "ab", 7), "   ab|7  |");
}
