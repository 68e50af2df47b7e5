/*
 * Tests how VZJSuperRoleModel reads JSON text: numbers become text, so 7 reads "7" and 12.5 reads
 * "12.5", unknown keys are ignored, and both a null and a missing key leave the field absent.
 */
#include <gtest/gtest.h>

#include "sdkkit/VZJSuperRoleModel.h"

TEST(VZJSuperRoleModelTest, MapsTextsAndNumbersAndLeavesMissingFieldsAbsent) {
    const auto role = VZJSuperRoleModel::fromJsonText(
        R"({"role_id":7,"service_id":"1","service_name":"S1","role_name":"A","role_level":"3",
            "power_value":12.5,"unknown":"x","super_user_id":null})");
    ASSERT_TRUE(role);
    EXPECT_EQ(role->role_id, "7");
    EXPECT_EQ(role->power_value, "12.5");
    EXPECT_EQ(role->role_name, "A");
    EXPECT_FALSE(role->super_user_id);
    EXPECT_FALSE(role->describe);
    EXPECT_FALSE(role->money);
    EXPECT_FALSE(role->experience);
    EXPECT_FALSE(role->superrole_id);
}

// Covers valid JSON of another kind, text that is no JSON, and empty input.
TEST(VZJSuperRoleModelTest, TextThatIsNoObjectGivesNoRole) {
    EXPECT_FALSE(VZJSuperRoleModel::fromJsonText("[1]"));
    EXPECT_FALSE(VZJSuperRoleModel::fromJsonText("role"));
    EXPECT_FALSE(VZJSuperRoleModel::fromJsonText(""));
}
