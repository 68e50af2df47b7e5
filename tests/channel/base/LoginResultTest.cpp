/*
 * Checks how the short keys of a login reply become the fields of LoginResult. Values are kept as
 * text whether they arrive as numbers or strings, except "frz", which becomes a bool.
 */
#include <gtest/gtest.h>

#include "channel/base/LoginResult.h"

using base::Value;

TEST(LoginResultTest, ReadsTheLetterKeys) {
    const Value reply = {{"z", 1},     {"b", 1234},  {"c", "pw"},   {"d", "sign"}, {"e", 1780000000},
                         {"x", "ok"},  {"sid", "s1"}, {"rz", "1"},  {"ic", "0"},   {"isck", "2"},
                         {"frz", "1"}, {"nrz", "3"}, {"lmit", "60"}};
    const LoginResult result = LoginResult::responseWithDic(reply);
    EXPECT_EQ(result.code, "1");
    EXPECT_EQ(result.userName, "1234");  // a number keeps its text form
    EXPECT_EQ(result.urserPwd, "pw");
    EXPECT_EQ(result.sign, "sign");
    EXPECT_EQ(result.sinceTime, "1780000000");
    EXPECT_EQ(result.mesage, "ok");
    EXPECT_EQ(result.sid, "s1");
    EXPECT_EQ(result.rz, "1");
    EXPECT_EQ(result.isCancel, "0");
    EXPECT_EQ(result.isck, "2");
    EXPECT_TRUE(result.isMustRZ);
    EXPECT_EQ(result.rzStatus, "3");
    EXPECT_EQ(result.lmitTime, "60");
}

TEST(LoginResultTest, MustRealName) {
    // Both 1 and "1" mean true. 0, "0", a missing key and a reply that is not a dictionary all
    // mean false, so a malformed reply does not demand the real name step.
    const std::pair<Value, bool> cases[] = {
        {Value{{"frz", 1}}, true}, {Value{{"frz", "1"}}, true}, {Value{{"frz", 0}}, false},
        {Value{{"frz", "0"}}, false}, {Value::object(), false}, {Value("not a dictionary"), false},
    };
    for (const auto& [reply, expected] : cases) EXPECT_EQ(LoginResult::responseWithDic(reply).isMustRZ, expected) << reply;
    // A missing key leaves its field without a value, which callers can tell from an empty text.
    const LoginResult empty = LoginResult::responseWithDic(Value::object());
    EXPECT_EQ(empty.userName, std::nullopt);
    EXPECT_EQ(empty.code, std::nullopt);
}
