// The channel screens' one reading of a reply value for the screen: what each kind
// makes of a value that is missing, null, out of range or of the wrong type.
#include "channel/base/ReplyValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using base::Value;

namespace {

// A value of each shape a reply can hold under a key; none: the key is missing.
struct Shape {
    const char* name;
    std::optional<Value> value;
};

const Value* at(const Shape& shape) { return shape.value ? &*shape.value : nullptr; }

}  // namespace

TEST(ReplyValueTest, EachKindReadsEveryShape) {
    struct Case {
        Shape shape;
        const char* text;
        std::optional<double> amount;
        const char* amountText;
        double factor;
        int64_t count;
    };
    const double noDiscount = 1;
    const Case cases[] = {
        {{"missing", std::nullopt}, "", std::nullopt, "", noDiscount, 0},
        {{"null", Value(nullptr)}, "", std::nullopt, "", noDiscount, 0},
        {{"true", Value(true)}, "", std::nullopt, "", noDiscount, 0},
        {{"object", Value{{"a", 1}}}, "", std::nullopt, "", noDiscount, 0},
        {{"list", Value::array({1})}, "", std::nullopt, "", noDiscount, 0},
        {{"text", Value("星海")}, "星海", std::nullopt, "", noDiscount, 0},
        {{"text with a unit", Value("5元")}, "5元", std::nullopt, "", noDiscount, 0},
        {{"text in exponent form", Value("1e39")}, "1e39", std::nullopt, "", noDiscount, 0},
        {{"whole number", Value(12)}, "12", 12, "12", noDiscount, 12},
        {{"numeral text", Value("12")}, "12", 12, "12", noDiscount, 12},
        {{"decimal text", Value("0.85")}, "0.85", 0.85, "0.85", double(0.85f), 0},
        {{"real", Value(0.9)}, "0.9", 0.9, "0.9", double(0.9f), 0},
        {{"real with a whole part", Value(7.6)}, "7.6", 7.6, "7.6", noDiscount, 7},
        {{"negative text", Value("-0.3")}, "-0.3", -0.3, "-0.3", noDiscount, 0},
        {{"negative zero", Value(-0.0)}, "0", -0.0, "0", noDiscount, 0},
        {{"one", Value(1)}, "1", 1, "1", 1, 1},
        {{"zero", Value(0)}, "0", 0, "0", noDiscount, 0},
        {{"beyond any amount", Value(1e39)}, "1e+39", std::nullopt, "", noDiscount, 0},
        {{"below any amount", Value(-1e39)}, "-1e+39", std::nullopt, "", noDiscount, 0},
        {{"too small for single precision", Value(1e-50)}, "1e-50", 1e-50, "", noDiscount, 0},
    };
    for (const Case& c : cases) {
        const Value* value = at(c.shape);
        EXPECT_EQ(ReplyValue::text(value), c.text) << c.shape.name;
        EXPECT_EQ(ReplyValue::amount(value), c.amount) << c.shape.name;
        EXPECT_EQ(ReplyValue::amountText(value), c.amountText) << c.shape.name;
        EXPECT_EQ(ReplyValue::factor(value), c.factor) << c.shape.name;
        EXPECT_EQ(ReplyValue::count(value), c.count) << c.shape.name;
    }
}

TEST(ReplyValueTest, TheKeyFormsReadTheDictionarysMember) {
    const Value reply = {{"name", "星海"}, {"ttb", "1200"}, {"discount", 0.5}, {"count", 3}};
    EXPECT_EQ(ReplyValue::text(reply, "name"), "星海");
    EXPECT_EQ(ReplyValue::amount(reply, "ttb"), 1200);
    EXPECT_EQ(ReplyValue::amountText(reply, "ttb"), "1200");
    EXPECT_EQ(ReplyValue::factor(reply, "discount"), 0.5);
    EXPECT_EQ(ReplyValue::count(reply, "count"), 3);
    EXPECT_EQ(ReplyValue::text(reply, "missing"), "");
    EXPECT_EQ(ReplyValue::text(Value::array({"星海"}), "name"), "") << "no dictionary";
}

TEST(ReplyValueTest, AWholeAmountIsNeverMinusZero) {
    const std::pair<double, const char*> cases[] = {{1200, "1200"}, {7.6, "8"},  {-0.4, "0"}, {-0.0, "0"},
                                                    {0.5, "0"},     {-2.5, "-2"}, {-7, "-7"}, {1e15, "1000000000000000"}};
    for (const auto& [amount, shown] : cases) EXPECT_EQ(ReplyValue::whole(amount), shown) << amount;
}
