// The channel screens' one reading of a reply value for the screen: what each kind
// makes of a value that is missing, null, out of range or of the wrong type, and
// what the voucher cards of the pay centre and the account centre show of it.
#include "channel/base/ReplyValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "channel/accountcentre/JVSuCouponCell.h"
#include "channel/accountcentre/JVSuCouponModel.h"
#include "channel/accountcentre/JVSuMyCouponCell.h"
#include "channel/accountcentre/JVWalletNibs.h"
#include "channel/pay/JVCouponsCell.h"
#include "channel/pay/JVCouponsModel.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "tests/channel/support/ChannelUiTest.h"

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
        {{"decimal text with a whole part", Value("2.5")}, "2.5", 2.5, "2.5", noDiscount, 0},
        {{"negative text", Value("-0.3")}, "-0.3", -0.3, "", noDiscount, 0},
        {{"negative number", Value(-5)}, "-5", -5, "", noDiscount, 0},
        {{"negative zero", Value(-0.0)}, "0", -0.0, "0", noDiscount, 0},
        {{"negative zero text", Value("-0.00")}, "-0.00", -0.0, "0", noDiscount, 0},
        {{"signed text with zeros", Value("+05.50")}, "+05.50", 5.5, "5.5", noDiscount, 0},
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

class ReplyValueCardsTest : public testsupport::ChannelUiTest {
protected:
    // The amount texts of the three voucher cards bound to one reply voucher: the
    // pay centre's picker card, the account centre's claim card and held card.
    static std::vector<std::string> cardTexts(const Value& voucher) {
        auto picker = std::make_shared<JVCouponsCell>(JVCouponsCell::Style::Default, JVCouponsCell::kReuseIdentifier);
        picker->setModel(JVCouponsModel::initWithDictionary(voucher));
        auto claim = JVWalletNibs::JVSuCouponCell();
        claim->setModel(JVSuCouponModel::initWithDictionary(voucher));
        auto held = JVWalletNibs::JVSuMyCouponCell();
        held->setModel(JVSuCouponModel::initWithDictionary(voucher));
        return {picker->couponsL->text(), picker->moneyL->text(), claim->moneyL->text(), claim->manL->text(),
                held->moneyL->attributedText()->string(), held->manL->text(), held->showL->text()};
    }
    // What the cards show for a threshold and a value read as these texts ("": the
    // card's look of a missing amount).
    static std::vector<std::string> shown(const std::string& pay, const std::string& value) {
        return {value.empty() ? "" : value + "元", pay.empty() ? "" : "满" + pay + "元可用",
                value,                             "满" + pay + "元可用",
                "¥" + value,                       "满" + pay + "可用",
                "满" + pay + "减" + value};
    }
};

// A voucher's threshold and value show on every card as a number the player can
// read: never "-0", a sign or stray zeros; a negative one shows as the card shows a
// missing one.
TEST_F(ReplyValueCardsTest, VoucherCardsShowAmountsAPlayerCanRead) {
    struct Case {
        const char* name;
        std::optional<Value> pay, value;  // none: left out
        const char* payShown;
        const char* valueShown;
    };
    const Case cases[] = {
        {"plain", Value("30"), Value(5), "30", "5"},
        {"minus zero threshold", Value("-0"), Value("5"), "0", "5"},
        {"minus zero texts", Value("-0.00"), Value("-0"), "0", "0"},
        {"minus zero numbers", Value(-0.0), Value(-0.0), "0", "0"},
        {"negative threshold", Value("-1"), Value("5"), "", "5"},
        {"negative value", Value("30"), Value(-5), "30", ""},
        {"negative fractions", Value("-0.5"), Value("-0.01"), "", ""},
        {"signs and zeros", Value("+030.50"), Value("05.0"), "30.5", "5"},
        {"fractions", Value(30.5), Value("5.25"), "30.5", "5.25"},
        {"missing", std::nullopt, std::nullopt, "", ""},
        {"no amounts", Value("满30"), Value("5元"), "", ""},
    };
    for (const Case& c : cases) {
        Value voucher = {{"cid", 601}, {"coupon_name", "满减券"}, {"gamename", "演示游戏"}, {"av", "1"}, {"gid", 0}};
        if (c.pay) voucher["pay_money"] = *c.pay;
        if (c.value) voucher["coupon_money"] = *c.value;
        EXPECT_EQ(cardTexts(voucher), shown(c.payShown, c.valueShown)) << c.name;
    }
}
