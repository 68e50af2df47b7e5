/*
 * Checks a decimal number type that keeps 18 significant digits: reading text, arithmetic,
 * rounding, comparison and rounding up to whole tenths. Many checks compare the text that comes
 * back, so they rest on the plain form without trailing zeros. A product too large for the range
 * becomes a NaN that spreads through later operations. The last test covers a separate function
 * that does the rounding up on a float.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/base/Decimal.h"

using base::Decimal;

namespace {

// Bad text is reported as a failed expectation, but the test goes on with zero, so later failures
// in the same test may only follow from the first.
Decimal d(std::string_view text) {
    auto value = Decimal::parse(text);
    EXPECT_TRUE(value) << text;
    return value.value_or(Decimal());
}

}  // namespace

TEST(DecimalTest, ParseAndPlainText) {
    struct Case {
        const char* in;
        const char* text;
    };
    const Case cases[] = {
        {"12.5", "12.5"},       {"0.01", "0.01"},     {"5.4", "5.4"},         {"10", "10"},
        {"10.000", "10"},       {"0.950000", "0.95"}, {"-3.50", "-3.5"},      {"+2", "2"},
        {".5", "0.5"},          {"5.", "5"},          {"-0", "0"},            {"0.000", "0"},
        {"000123", "123"},      {"0.000001", "0.000001"}, {"1200", "1200"},
        {"123456789012345678", "123456789012345678"},
        {"1234567890123456789", "1234567890123456780"},   // 18 significant digits are kept
        {"0.12345678901234567891", "0.123456789012345678"},
    };
    for (const auto& c : cases) {
        auto value = Decimal::parse(c.in);
        ASSERT_TRUE(value) << c.in;
        // Digits after the eighteenth are cut, not rounded: 1234567890123456789 ends in 780, where
        // rounding would give 790.
        EXPECT_EQ(value->text(), c.text) << c.in;
    }
    EXPECT_EQ(Decimal(42).text(), "42");
    EXPECT_EQ(Decimal(-7).text(), "-7");
    EXPECT_EQ(Decimal().text(), "0");
}

TEST(DecimalTest, BadTextIsRejected) {
    for (const char* bad : {"", "-", "+", ".", "-.", "abc", "1.2.3", "1e5", " 1", "1 ", "1,5", "--1", "+-1",
                            "0x10", "12a", "NaN", "inf", "１２"}) {
        EXPECT_FALSE(Decimal::parse(bad)) << bad;
    }
    EXPECT_FALSE(Decimal::parse("1" + std::string(200, '0'))) << "beyond the exponent range";
    EXPECT_EQ(Decimal::parse("1" + std::string(140, '0'))->text(), "1" + std::string(140, '0'));
    // Unlike a value that is too large, one that is too small is no error: it turns into zero and
    // parse still returns a value.
    EXPECT_EQ(Decimal::parse("0." + std::string(200, '0') + "1")->text(), "0") << "below the range";
}

TEST(DecimalTest, Arithmetic) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* exact;
        const char* roundedDown;
    };
    const Case cases[] = {
        {"6", '*', "0.900000", "5.4", "5.4"},
        {"6.66", '*', "0.950000", "6.327", "6.32"},
        {"0.1", '*', "0.1", "0.01", "0.01"},
        {"19.99", '*', "0.333333", "6.66332667", "6.66"},
        {"-1.5", '*', "0.667", "-1.0005", "-1.01"},  // down is towards negative infinity
        {"6.66", '-', "0.66", "6", "6"},
        {"5", '-', "10", "-5", "-5"},
        {"0.1", '-', "0.3", "-0.2", "-0.2"},
        {"100", '-', "0.001", "99.999", "99.99"},
        {"30", '-', "30.00", "0", "0"},
        {"0", '-', "0.005", "-0.005", "-0.01"},
    };
    for (const auto& c : cases) {
        const Decimal result = c.op == '*' ? d(c.a) * d(c.b) : d(c.a) - d(c.b);
        EXPECT_EQ(result.text(), c.exact) << c.a << c.op << c.b;
        EXPECT_EQ(result.roundedDown(2).text(), c.roundedDown) << c.a << c.op << c.b;
    }
    EXPECT_EQ((d("12.5") * 3).text(), "37.5");
    EXPECT_EQ((d("0.01") * 100).text(), "1");
    EXPECT_EQ((d("0.5") * -3).text(), "-1.5");
    EXPECT_EQ(d("6.327").roundedDown(0).text(), "6");
    // Without an argument two places are kept.
    EXPECT_EQ(d("6.327").roundedDown().text(), "6.32");
}

TEST(DecimalTest, Comparison) {
    EXPECT_EQ(d("1.10"), d("1.1"));
    EXPECT_EQ(d("0"), Decimal());
    EXPECT_EQ(d("1000"), Decimal(1000));
    EXPECT_GT(d("2"), d("1.99"));
    EXPECT_LT(d("-1"), d("0"));
    EXPECT_LT(d("0.1"), d("0.10000001"));
    EXPECT_LT(d("-5"), d("-4.999"));
    // The operands are 57 powers of ten apart, more than 18 digits can span, and must still
    // compare correctly.
    EXPECT_GT(d("1" + std::string(30, '0')), d("0.000000000000000000000000001"));
}

// The value is multiplied by ten and rounded towards positive infinity: 5.41 gives 54.1 and so 55,
// -5.41 gives -54.1 and so -54. An input of 922337203685477581 would give 9223372036854775810,
// past the limit of 9223372036854775807, so there is no result.
TEST(DecimalTest, CeilTimesTen) {
    struct Case {
        const char* in;
        std::optional<int64_t> out;
    };
    const Case cases[] = {
        {"5.4", 54},   {"5.41", 55}, {"5.40000", 54}, {"0", 0},     {"0.01", 1},
        {"6", 60},     {"-5.41", -54}, {"-0.01", 0},  {"1200", 12000},
        {"922337203685477580", 9223372036854775800},
        {"922337203685477581", std::nullopt},  // above the 64-bit maximum
        {"10000000000000000000", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d(c.in).ceilTimes10(), c.out) << c.in;
    }
}

TEST(DecimalTest, OverflowIsNotANumber) {
    const Decimal big = d("9" + std::string(144, '0'));  // near the top of the range
    // The square of 9e144 is 8.1e289. As with a floating-point NaN, equality and both orderings
    // are then false, even against itself.
    const Decimal product = big * big;
    EXPECT_TRUE(product.isNaN());
    EXPECT_EQ(product.text(), "NaN");
    EXPECT_FALSE(product == product);
    EXPECT_FALSE(product < big);
    EXPECT_FALSE(product > big);
    EXPECT_TRUE((product - big).isNaN());
    EXPECT_TRUE(product.roundedDown().isNaN());
    EXPECT_FALSE(product.ceilTimes10());
    EXPECT_GT(big, d("-1") * big);  // the difference would overflow; the order is still known
}

TEST(DecimalTest, CoinCountIsComputedInSinglePrecision) {
    // The same product in double precision lies just above 54 and would give 55.
    ASSERT_EQ(std::ceil(static_cast<double>(5.4f) * 10), 55);
    EXPECT_EQ(base::coinCountCeilTimes10Float(5.4f), 54);
    EXPECT_EQ(base::coinCountCeilTimes10Float(5.41f), 55);
    EXPECT_EQ(base::coinCountCeilTimes10Float(6.0f), 60);
    EXPECT_EQ(base::coinCountCeilTimes10Float(0.1f), 1);
    EXPECT_EQ(base::coinCountCeilTimes10Float(0.0f), 0);
    EXPECT_EQ(base::coinCountCeilTimes10Float(-5.41f), -54);
    EXPECT_EQ(base::coinCountCeilTimes10Float(std::nanf("")), 0);
    // Converting a float outside the range of int is undefined in C++, so the result has to be
    // limited before the conversion.
    EXPECT_EQ(base::coinCountCeilTimes10Float(1e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(base::coinCountCeilTimes10Float(-1e30f), std::numeric_limits<int>::min());
}
