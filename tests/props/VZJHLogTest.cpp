/*
 * Pins the exact text VZJHLog prints for JSON values.
 */
#include <gtest/gtest.h>

#include "platform/base/Json.h"
#include "props/core/VZJHLog.h"

TEST(VZJHLogTest, CollectionsListTheirElementsWithTextsAsTheyAre) {
    const base::Value value = *base::Json::parse(R"({"msg": "领取成功", "list": [1, "a\"b", null], "on": true})");
    // Nested lists get no deeper indent, true prints as 1, and an object ends with a newline where
    // a list does not.
    EXPECT_EQ(VZJHLog::descriptionWithLocale(value),
              "{\n\tmsg = 领取成功;\n\tlist = (\n\t1,\n\ta\"b,\n\t<null>,\n);\n\ton = 1;\n}\n");
    EXPECT_EQ(VZJHLog::descriptionWithLocale(base::Value::array()), "(\n)");
    EXPECT_EQ(VZJHLog::descriptionWithLocale(base::Value::object()), "{\n}\n");
    EXPECT_EQ(VZJHLog::descriptionWithLocale(base::Value("文本")), "文本");
}
