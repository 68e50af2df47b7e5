/*
 * Checks how a Value is turned into text, numbers and truth. Converting never fails: text without
 * a leading number gives 0, numbers out of range stop at the nearest limit, and containers count
 * as 0. Descriptions follow the platform's property-list style and not JSON, and they keep a
 * stored null, "<null>", apart from an absent value, "(null)".
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/base/Value.h"

using base::Value;

TEST(ValueTest, TextFormFollowsThePlatformRules) {
    struct Case {
        Value value;
        const char* text;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"", ""},
        {nullptr, "<null>"},
        {true, "1"},
        {false, "0"},
        {42, "42"},
        {-7, "-7"},
        {uint64_t{18446744073709551615u}, "18446744073709551615"},
        {3.0, "3"},
        {5.4, "5.4"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(base::describe(c.value), c.text) << c.value.dump();
    // The cast picks the overload that takes a pointer. A bare Value(nullptr) would be a stored
    // null and read "<null>".
    EXPECT_EQ(base::describe(static_cast<const Value*>(nullptr)), "(null)");
}

TEST(ValueTest, MissingKeysAndNonDictionariesDescribeAsNull) {
    const Value dict = {{"a", 1}, {"n", nullptr}};
    EXPECT_EQ(base::describeKey(dict, "a"), "1");
    EXPECT_EQ(base::describeKey(dict, "n"), "<null>");
    EXPECT_EQ(base::describeKey(dict, "missing"), "(null)");
    EXPECT_EQ(base::describeKey(Value::array({1}), "a"), "(null)");
    EXPECT_EQ(base::describeKey(Value("text"), "a"), "(null)");
}

TEST(ValueTest, ContainersAreNotWrittenAsJson) {
    // A dictionary handed on where a text is expected must not read as JSON.
    const Value dict = {{"action", "login"}, {"data", {{"k", "a b"}}}};
    const std::string text = base::describe(dict);
    // Nested entries are indented by four spaces a level, and a text is quoted when it holds a
    // space, so login stays bare while "a b" does not.
    EXPECT_EQ(text, "{\n    action = login;\n    data = {\n        k = \"a b\";\n    };\n}");
    EXPECT_EQ(base::describe(Value::array({1, "x"})), "(\n    1,\n    x\n)");
}

TEST(ValueTest, DescriptionOfADeeplyNestedValueGrowsLinearly) {
    // Each level is a one-key dictionary around the next.
    const size_t depth = 5000;
    Value deep = Value::object();
    Value* level = &deep;
    // The loop adds 4999 dictionaries inside the outermost one, and level always points at the
    // innermost, which then receives the 1.
    for (size_t i = 1; i < depth; ++i) level = &((*level)["a"] = Value::object());
    (*level)["a"] = 1;
    const std::string text = base::describe(deep);
    // The limit is 5000 times 1100, or 5.5 million characters. Indenting by four spaces a level
    // without a bound would take about 50 million for the opening lines alone.
    EXPECT_LT(text.size(), depth * 1100) << "each level adds one line of bounded width";
    EXPECT_TRUE(text.starts_with("{\n    a = {\n        a = {\n")) << text.substr(0, 40);
}

TEST(ValueTest, LeadingNumbersOfTexts) {
    struct Case {
        const char* text;
        int32_t i32;
        int64_t i64;
    };
    // 99999999999 is too large for 32 bits and stops at the maximum there, yet fits 64 bits
    // unchanged. A sign without digits gives 0.
    const Case cases[] = {
        {"42", 42, 42},
        {"  -17abc", -17, -17},
        {"+5", 5, 5},
        {"abc", 0, 0},
        {"", 0, 0},
        {"\n\t 8", 8, 8},
        {"3.9", 3, 3},
        {"99999999999", std::numeric_limits<int32_t>::max(), 99999999999},
        {"-99999999999", std::numeric_limits<int32_t>::min(), -99999999999},
        {"-", 0, 0},
        {"99999999999999999999999", std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::intValue(c.text), c.i32) << c.text;
        EXPECT_EQ(base::integerValue(c.text), c.i64) << c.text;
    }
    EXPECT_DOUBLE_EQ(base::doubleValue(" 2.5x"), 2.5);
    EXPECT_DOUBLE_EQ(base::doubleValue("x"), 0);
}

TEST(ValueTest, NumbersOfValues) {
    EXPECT_EQ(base::intValue(Value(7.9)), 7);
    EXPECT_EQ(base::intValue(Value("12abc")), 12);
    EXPECT_EQ(base::intValue(Value(true)), 1);
    EXPECT_EQ(base::intValue(Value(nullptr)), 0);
    EXPECT_EQ(base::intValue(Value::object()), 0);
    // The real number is far beyond 32 bits, where a plain cast would be undefined, so the result
    // is held at the maximum.
    EXPECT_EQ(base::intValue(Value(1e12)), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(base::integerValue(Value(int64_t{1} << 40)), int64_t{1} << 40);
    EXPECT_DOUBLE_EQ(base::doubleValue(Value("1.25")), 1.25);
}

TEST(ValueTest, TruthOfTextsAndValues) {
    struct Case {
        const char* text;
        bool boolValue;
        bool safeBool;
    };
    // boolValue goes by how the text starts, so "Yak" and "T" are true, and "007" is true because
    // the zeros are passed over to reach 7. safeBool is stricter with texts: "001" and " 1.9" have
    // the integer 1 and are true, while "2" and "007" are false.
    const Case cases[] = {
        {"YES", true, true},  {"yes", true, true},   {" true ", true, true}, {"T", true, false},
        {"1", true, true},    {"007", true, false},   {"0", false, false},    {"NO", false, false},
        {"", false, false},   {"-3", true, false},   {"false", false, false}, {"Yak", true, false},
        {"2", true, false},   {" 1.9", true, true},  {"0.5", false, false}, {"001", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::boolValue(c.text), c.boolValue) << c.text;
        EXPECT_EQ(base::safeBool(Value(c.text)), c.safeBool) << c.text;
    }
    // The number 2 is true here although the text "2" is false above, so the stricter rule is for
    // texts.
    EXPECT_TRUE(base::safeBool(Value(2)));
    EXPECT_FALSE(base::safeBool(Value(0.0)));
    EXPECT_FALSE(base::safeBool(Value(nullptr)));
}
