/*
 * Pins how a reply that may be absent or of the wrong shape is reduced to a status number, a yes
 * or no, an optional text and a message for the player. Each call names the key it reads, so the
 * keys used here are arbitrary. A message that is missing or blank counts as none, and only the
 * refusal text replaces it with a fixed wording.
 */
#include <gtest/gtest.h>

#include "channel/base/ReplyEnvelope.h"

using base::Value;

TEST(ReplyEnvelopeTest, StatusReadings) {
    // One reply with its three expected readings. No reply at all is a case too, and it reads like
    // a reply without the key.
    struct Case {
        const char* name;
        std::optional<Value> reply;
        int32_t status;
        bool succeeded;
        bool succeededAsText;
    };
    // The two success readings part ways at "1ok": its leading digit gives status 1, so the
    // numeric one succeeds, but the whole text is not "1". A value with no number to read gives
    // status 0, which is no success.
    const Case cases[] = {
        {"number 1", Value{{"z", 1}}, 1, true, true},
        {"text 1", Value{{"z", "1"}}, 1, true, true},
        {"real 1.0", Value{{"z", 1.0}}, 1, true, true},
        {"leading number", Value{{"z", "1ok"}}, 1, true, false},
        {"true", Value{{"z", true}}, 1, true, true},
        {"zero", Value{{"z", 0}}, 0, false, false},
        {"minus two", Value{{"z", -2}}, -2, false, false},
        {"missing", Value{{"x", 1}}, 0, false, false},
        {"null", Value{{"z", nullptr}}, 0, false, false},
        {"not a dictionary", Value::array({1}), 0, false, false},
        {"no reply", std::nullopt, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplyEnvelope::status(c.reply, "z"), c.status) << c.name;
        EXPECT_EQ(ReplyEnvelope::succeeded(c.reply, "z"), c.succeeded) << c.name;
        EXPECT_EQ(ReplyEnvelope::succeededAsText(c.reply, "z"), c.succeededAsText) << c.name;
    }
}

TEST(ReplyEnvelopeTest, TextsAndFlags) {
    const Value reply = {{"s", "text"}, {"n", 12}, {"r", 0.5}, {"null", nullptr}, {"list", {1}},
                         {"one", "1"}, {"yes", "YES"}, {"zero", "0"}, {"t", true}, {"f", 0}};
    EXPECT_EQ(ReplyEnvelope::text(&reply, "s"), "text");
    EXPECT_EQ(ReplyEnvelope::text(&reply, "n"), "12");
    EXPECT_EQ(ReplyEnvelope::text(&reply, "r"), "0.5");
    EXPECT_EQ(ReplyEnvelope::text(&reply, "null"), std::nullopt);
    // A list has no text form, so it reads like a missing key, unlike the numbers above.
    EXPECT_EQ(ReplyEnvelope::text(&reply, "list"), std::nullopt);
    EXPECT_EQ(ReplyEnvelope::text(&reply, "missing"), std::nullopt);
    EXPECT_EQ(ReplyEnvelope::text(nullptr, "s"), std::nullopt);
    // The 0.5 under "r" counts as set although its whole part is 0, so a fraction is not cut off
    // before the test. The text "0" counts as unset.
    const std::pair<const char*, bool> flags[] = {{"one", true}, {"yes", true}, {"zero", false}, {"t", true},
                                                  {"f", false},  {"r", true},   {"missing", false}, {"null", false}};
    for (const auto& [key, expected] : flags) EXPECT_EQ(ReplyEnvelope::flag(reply, key), expected) << key;
}

TEST(ReplyEnvelopeTest, ARefusalAlwaysSaysSomething) {
    EXPECT_EQ(ReplyEnvelope::refusalText(Value{{"a", 0}, {"b", "验证码错误"}}, "b"), "验证码错误");
    EXPECT_EQ(ReplyEnvelope::refusalText(Value{{"a", 0}}, "b"), "服务器错误");
    EXPECT_EQ(ReplyEnvelope::refusalText(Value{{"a", 0}, {"b", nullptr}}, "b"), "服务器错误");
    EXPECT_EQ(ReplyEnvelope::refusalText(std::nullopt, "b"), "服务器错误") << "a reply that did not decode";
    EXPECT_EQ(ReplyEnvelope::refusalText(Value{{"a", 0}, {"b", ""}}, "b"), "服务器错误") << "an empty message";
    EXPECT_EQ(ReplyEnvelope::refusalText(Value{{"a", 0}, {"b", " \n"}}, "b"), "服务器错误") << "a blank message";
    EXPECT_EQ(ReplyEnvelope::refusalText(Value{{"a", 0}, {"b", 7}}, "b"), "7");
    EXPECT_EQ(ReplyEnvelope::refusalText(Value{{"a", 0}, {"b", {{"reason", "login"}}}}, "b"), "服务器错误")
        << "an object says nothing";
    // Blanks decide only whether there is a message: one with other characters keeps its
    // surrounding spaces.
    EXPECT_EQ(ReplyEnvelope::message(Value{{"b", " 余额不足 "}}, "b"), " 余额不足 ");
    EXPECT_EQ(ReplyEnvelope::message(Value{{"b", " "}}, "b"), std::nullopt);
    // The same rule for a message already read.
    EXPECT_EQ(ReplyEnvelope::refusalText(std::optional<std::string>("余额不足")), "余额不足");
    for (const std::optional<std::string>& none : {std::optional<std::string>(), std::optional<std::string>(""),
                                                  std::optional<std::string>("\t ")}) {
        EXPECT_EQ(ReplyEnvelope::refusalText(none), "服务器错误") << none.value_or("(nil)");
    }
}
