/*
 * Pins down how JSON text is read strictly and leniently, how values are written back, and how
 * loosely typed fields are looked up. The two readings share one nesting limit but differ on bytes
 * that are not UTF-8: the strict one refuses the text, the lenient one puts U+FFFD in their place.
 * Lookups hand back pointers, so a missing key travels as null into the conversions, which must
 * cope with it.
 */
#include <gtest/gtest.h>

#include "platform/base/Json.h"

using base::Json;
using base::Value;

TEST(JsonTest, ParsesObjectsAndArraysOnlyUnlessFragmentsAreAllowed) {
    EXPECT_TRUE(Json::parse(R"({"a":1})"));
    EXPECT_TRUE(Json::parse("[1,2]"));
    EXPECT_FALSE(Json::parse("\"text\""));
    EXPECT_TRUE(Json::parse("\"text\"", true));
    EXPECT_FALSE(Json::parse("not json"));
    EXPECT_FALSE(Json::parse(""));
    EXPECT_FALSE(Json::parse(R"({"a":1} trailing)"));
}

TEST(JsonTest, NestingDeeperThanTheLimitIsRefusedByEveryReading) {
    // Puts depth openers before a 1 and depth closers after it, so nested(2, "[", "]") gives
    // "[[1]]".
    auto nested = [](size_t depth, const char* open, const char* close) {
        std::string json;
        for (size_t i = 0; i < depth; ++i) json += open;
        json += "1";
        for (size_t i = 0; i < depth; ++i) json += close;
        return json;
    };
    const size_t limit = Json::kMaxNestingDepth;
    struct Case {
        std::string text;
        bool readable;
    };
    const Case cases[] = {
        {nested(limit, "[", "]"), true},
        {nested(limit + 1, "[", "]"), false},
        {nested(limit, "{\"a\":", "}"), true},
        {nested(limit + 1, "{\"a\":", "}"), false},
        {nested(80'000, "[", "]"), false},
        {nested(80'000, "{\"a\":", "}"), false},
        // Brackets inside texts (escaped quotes included) do not count.
        {"[\"\\\"" + std::string(1000, '[') + "\"]", true},
    };
    for (const Case& c : cases) {
        for (bool fragments : {false, true}) {
            EXPECT_EQ(Json::parse(c.text, fragments).has_value(), c.readable) << c.text.substr(0, 40);
            EXPECT_EQ(Json::parseLenient(c.text, fragments).has_value(), c.readable) << c.text.substr(0, 40);
            // The stray byte stands after the end of the document, so replacing it does not help:
            // the replacement character is still trailing text.
            EXPECT_EQ(Json::parseLenient(c.text + "\xff", fragments).has_value(), false);
        }
    }
}

TEST(JsonTest, InvalidUtf8FailsStrictParseButIsReplacedInLenientParse) {
    // The literal is split after \xff because a hexadecimal escape swallows every hex digit that
    // follows, and "b" is one.
    const std::string text = "{\"name\":\"a\xff" "b\"}";
    EXPECT_FALSE(Json::parse(text));
    auto lenient = Json::parseLenient(text);
    ASSERT_TRUE(lenient);
    EXPECT_EQ((*lenient)["name"], "a\xEF\xBF\xBD" "b");
}

TEST(JsonTest, WritersKeepUtf8AndNeverThrow) {
    EXPECT_EQ(Json::writeCompact(Value::object()), "{}");
    EXPECT_EQ(Json::writeCompact(Value{{"名", "值"}}), "{\"名\":\"值\"}");
    const Value bad = {{"k", std::string("a\xff")}};
    EXPECT_EQ(Json::writeCompact(bad), "{\"k\":\"a\xEF\xBF\xBD\"}");
    EXPECT_EQ(Json::writePretty(Value{{"a", 1}}), "{\n  \"a\": 1\n}");
}

TEST(JsonTest, KeyPathsAndModelReadings) {
    const Value root = {{"a", {{"b", 5}}}, {"@a.b", "plain"}, {"n", nullptr}, {"t", "12x"}, {"f", false}};
    EXPECT_EQ(*Json::atPath(root, "a.b"), 5);
    EXPECT_EQ(*Json::atPath(root, "@a.b"), "plain");  // the whole key, "@" included
    EXPECT_EQ(Json::atPath(root, "@a"), nullptr);
    EXPECT_EQ(Json::atPath(root, "a.c"), nullptr);
    // The path cannot go on into a text, so this ends in null and not in an error.
    EXPECT_EQ(Json::atPath(root, "t.x"), nullptr);

    EXPECT_EQ(Json::text(Json::atPath(root, "a.b")), "5");
    EXPECT_EQ(Json::text(base::find(root, "f")), "0");
    EXPECT_EQ(Json::text(base::find(root, "n")), std::nullopt);
    EXPECT_EQ(Json::text(base::find(root, "missing")), std::nullopt);
    EXPECT_EQ(Json::text(base::find(root, "a")), std::nullopt);
    // Only the leading digits count: "12x" reads as 12.
    EXPECT_EQ(Json::integer(base::find(root, "t")), 12);
    EXPECT_EQ(Json::integer(nullptr), 0);
    EXPECT_TRUE(Json::object(root, "a").contains("b"));
    // A field of the wrong kind, here an object, reads as an empty array.
    EXPECT_TRUE(Json::array(root, "a").empty());
}
