/*
 * Tests that VZJSuperPayModel reads a JSON object into text fields. A number becomes its text, so
 * money 6 reads "6", an empty text stays present, and JSON that is a bare string gives no model.
 */
#include <gtest/gtest.h>

#include "sdkkit/VZJSuperPayModel.h"

TEST(VZJSuperPayModelTest, MapsTheFifteenFields) {
    const auto pay = VZJSuperPayModel::fromJsonText(
        R"({"good_id":"g1","good_name":"60 gems","role_id":"7","superrole_id":"r7","game_order_sn":"sn",
            "package":"p","money":6,"service_id":"1","service_name":"S1","role_name":"A","role_level":"3",
            "platform_id":"256","super_user_id":"u1","remark":"","superOrderID":"o1","power_value":"9"})");
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->good_id, "g1");
    EXPECT_EQ(pay->money, "6");
    EXPECT_EQ(pay->remark, "");
    EXPECT_EQ(pay->superOrderID, "o1");
    EXPECT_EQ(pay->platform_id, "256");
    EXPECT_FALSE(VZJSuperPayModel::fromJsonText("\"text\""));
}
