/*
 * Checks that the ZYRSafe readers give a usable value of their own kind whatever a reply holds.
 * Most tests read one shared JSON reply by key path and compare text, number, container and truth
 * results with tables of expected values. The shared reply is constant, so the tests don't depend
 * on their order. The last test covers helpers that work on a whole dictionary instead of a path.
 */
#include <gtest/gtest.h>

#include "platform/base/Json.h"
#include "props/core/ZYRSafe.h"

namespace {

// A reply as hostile as servers send them: wrong kinds, nulls, nested arrays.
const base::Value& hostile() {
    // Parsed once, on the first call. The result is dereferenced unchecked, so an edit here must
    // stay valid JSON. "@count" and "a.b" are plain keys of the reply, which shows how a reader
    // treats these signs in a path.
    static const base::Value reply = *base::Json::parse(R"({
        "code": 200, "msg": null, "blank": " \n ", "text": "12.5abc", "num": 7.9, "neg": -3, "yes": true,
        "data": {"inner": {"n": 42, "s": "深"}, "list": [{"a": 1}, "x", 3, [{"b": 2}], null, {"c": 3}],
                 "arr": [[1, 2], [3]], "nul": null, "obj": {}},
        "@count": 5, "a.b": "flat", "t1": " TRUE ", "t2": "Yes", "t3": "1", "t4": "2", "t5": "01", "t6": "no",
        "t7": "", "t8": 0.5, "t9": [1], "t10": {"x": 1}
    })");
    return reply;
}

}  // namespace

TEST(ZYRSafeTest, TextsComeOnlyFromTextsAndNumbers) {
    struct Case {
        const char* path;
        const char* text;
        const char* origin;
    };
    // Dots walk into objects: "data.inner.n" reaches 42. The origin reader gives back values that
    // are texts already, so the number 200 reads "200" in the second column and "" in the third. A
    // step into a number ("code.inner") or an empty step ("data..inner") ends in "".
    const Case cases[] = {
        {"code", "200", ""},
        {"text", "12.5abc", "12.5abc"},
        {"num", "7.9", ""},
        {"yes", "1", ""},
        {"msg", "", ""},
        {"data", "", ""},
        {"data.inner.n", "42", ""},
        {"data.inner.s", "深", "深"},
        {"code.inner", "", ""},
        {"data.list", "", ""},
        {"missing.key", "", ""},
        {"", "", ""},
        {"  ", "", ""},
        {"@count", "", ""},
        {"data..inner", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZYRSafe::zyr_safeStringForKeyPath(hostile(), c.path), c.text) << c.path;
        EXPECT_EQ(ZYRSafe::zyr_safeOriginStringForKeyPath(hostile(), c.path), c.origin) << c.path;
    }
    // The receiver itself may be of the wrong kind, not just the value under the key.
    for (const base::Value& receiver :
         {base::Value(), base::Value::array({1}), base::Value("x"), base::Value::object()}) {
        EXPECT_EQ(ZYRSafe::zyr_safeStringForKeyPath(receiver, "code"), "") << receiver.dump();
    }
    // Both ends are trimmed, while the space inside stays.
    EXPECT_EQ(ZYRSafe::zyr_safeStringTrim(base::Value({{"k", "  a b \r\n"}}), "k"), "a b");
}

TEST(ZYRSafeTest, NumbersReadLeadingDigitsAndDefaultToZero) {
    struct Case {
        const char* key;
        int32_t integer;
        double real;
        const char* twoDecimals;
    };
    // Text is read up to its first unfit character: "12.5abc" gives 12, 12.5 and "12.50". Integers
    // drop the fraction, so 7.9 gives 7 and isn't rounded to 8. "@count" reads 5 here although the
    // text readers above give "" for it. "a.b" is taken as a path, and as there is no "a" it reads
    // 0 even though that very key exists.
    const Case cases[] = {
        {"code", 200, 200, "200.00"},   {"text", 12, 12.5, "12.50"},
        {"num", 7, 7.9, "7.90"},        {"neg", -3, -3, "-3.00"},
        {"msg", 0, 0, "0.00"},          {"blank", 0, 0, "0.00"},
        {"data", 0, 0, "0.00"},         {"data.inner.n", 42, 42, "42.00"},
        {"data.inner.s", 0, 0, "0.00"}, {"@count", 5, 5, "5.00"},
        {"a.b", 0, 0, "0.00"},          {"", 0, 0, "0.00"},
        {"t9", 0, 0, "0.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZYRSafe::zyr_safeIntForKeyPath(hostile(), c.key), c.integer) << c.key;
        EXPECT_DOUBLE_EQ(ZYRSafe::zyr_safeDoubleForKeyPath(hostile(), c.key), c.real) << c.key;
        EXPECT_FLOAT_EQ(ZYRSafe::zyr_safeFloatForKeyPath(hostile(), c.key), static_cast<float>(c.real)) << c.key;
        // Two decimals are written even for a missing value, so a label shows "0.00" and not an
        // empty text.
        EXPECT_EQ(ZYRSafe::zyr_safeFloatString2DecimalForKeyPath(hostile(), c.key), c.twoDecimals) << c.key;
    }
}

TEST(ZYRSafeTest, ContainersOfTheWrongKindReadEmpty) {
    EXPECT_EQ(ZYRSafe::zyr_safeDictionaryForKeyPath(hostile(), "data.inner"), base::Value({{"n", 42}, {"s", "深"}}));
    // The result is an empty object and not null, so a caller can read on from it without a check.
    for (const char* key : {"data.nul", "data.list", "code", "missing", "", "data.inner.n"}) {
        EXPECT_EQ(ZYRSafe::zyr_safeDictionaryForKeyPath(hostile(), key), base::Value::object()) << key;
    }
    EXPECT_EQ(ZYRSafe::zyr_safeArrayForKeyPath(hostile(), "data.arr"), base::Value::parse("[[1,2],[3]]"));
    // An object isn't wrapped into an array of one; it reads as empty like the other wrong kinds.
    for (const char* key : {"data.nul", "data.inner", "text", "missing", " "}) {
        EXPECT_EQ(ZYRSafe::zyr_safeArrayForKeyPath(hostile(), key), base::Value::array()) << key;
    }
}

TEST(ZYRSafeTest, DictionaryElementsOnlyKeepsTheObjectsInOrder) {
    // Two of the six elements are objects. The nested [{"b": 2}] is dropped whole, as the filter
    // doesn't look inside arrays.
    EXPECT_EQ(ZYRSafe::zyr_safeMutableArrayAllKey(hostile(), "data.list"), base::Value::parse(R"([{"a":1},{"c":3}])"));
    // The elements of this list are arrays, so nothing is left.
    EXPECT_EQ(ZYRSafe::zyr_safeMutableArrayAllKey(hostile(), "data.arr"), base::Value::array());
    EXPECT_EQ(ZYRSafe::zyr_safeMutableArrayAllKey(hostile(), "data.inner"), base::Value::array());
    EXPECT_EQ(ZYRSafe::zyr_safeMutableArrayAllKey(base::Value::array(), "x"), base::Value::array());
}

TEST(ZYRSafeTest, TruthsAreForgivingAndBlankReadsTheDefault) {
    struct Case {
        const char* key;
        bool withFalse;
        bool withTrue;
    };
    // The default counts only where the columns differ: for blank text, null, a missing key and
    // containers. Other values decide for themselves. Text is read without regard to case and
    // outer spaces, so " TRUE " is true. The text "2" is false though "01" is true, while numbers
    // are true when not zero, such as 0.5 and -3.
    const Case cases[] = {
        {"t1", true, true},  {"t2", true, true},   {"t3", true, true},     {"t4", false, false},
        {"t5", true, true},  {"t6", false, false}, {"t7", false, true},    {"t8", true, true},
        {"neg", true, true}, {"yes", true, true},  {"msg", false, true},   {"missing", false, true},
        {"t9", false, true}, {"t10", false, true}, {"blank", false, true}, {"", false, true},
    };
    for (const Case& c : cases) {
        // Leaving out the third argument acts as a default of false.
        EXPECT_EQ(ZYRSafe::zyr_safeBoolForKeyPath(hostile(), c.key), c.withFalse) << c.key;
        EXPECT_EQ(ZYRSafe::zyr_safeBoolForKeyPath(hostile(), c.key, true), c.withTrue) << c.key;
    }
}

TEST(ZYRSafeTest, DictionaryHelpers) {
    const base::Value dict = *base::Json::parse(R"({"n": 1, "z": null, "e": " ", "s": "v", "a": [], "o": {}})");
    // Null and blank text count as empty here, but an empty array or object stays.
    EXPECT_EQ(ZYRSafe::zyr_deleteEmptyValue(dict), base::Value::parse(R"({"n":1,"s":"v","a":[],"o":{}})"));
    // "n" is first as written; sorted keys would give "a". The helper therefore relies on the
    // dictionary keeping its written order.
    EXPECT_EQ(ZYRSafe::zyr_firstKey(dict), "n");
    EXPECT_EQ(ZYRSafe::zyr_firstValue(dict), "1");
    // A container as the first value has no text and reads "".
    EXPECT_EQ(ZYRSafe::zyr_firstValue(base::Value({{"k", base::Value::array()}})), "");
    EXPECT_EQ(ZYRSafe::zyr_firstKey(base::Value::object()), "");
    EXPECT_EQ(ZYRSafe::zyr_firstValue(base::Value("text")), "");
    // A key that holds null is still contained, unlike in zyr_deleteEmptyValue, which drops it.
    EXPECT_TRUE(ZYRSafe::zyr_containsObjectForKey(dict, "z"));
    EXPECT_FALSE(ZYRSafe::zyr_containsObjectForKey(dict, "missing"));
    EXPECT_FALSE(ZYRSafe::zyr_containsObjectForKey(base::Value::array(), "n"));
}
