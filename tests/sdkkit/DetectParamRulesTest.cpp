/*
 * Checks how DetectParamRules rejects incomplete roles and orders and fills in defaults for
 * optional fields. Each test starts from a complete role or order and changes the fields in
 * question, so the outcome can be put down to those fields. The rejection tests also read the
 * overlay's messages and compare their number, which shows that a refusal produces one message and
 * a pass none.
 */
#include <gtest/gtest.h>

#include "platform/ui/MessageOverlay.h"
#include "sdkkit/DetectParamRules.h"
#include "tests/sdkkit/support/LayerTest.h"

namespace {

// Fills the fields that the role check looks at and leaves power_value, experience, describe and
// money unset. A new required field has to be given a value here, or the passing cases will fail.
VZJSuperRoleModel fullRole() {
    VZJSuperRoleModel role;
    role.super_user_id = "u1";
    role.service_id = "1";
    role.service_name = "S1";
    role.role_name = "A";
    role.role_level = "3";
    role.game_id = "1001";
    role.role_id = "7";
    role.platform_id = "256";
    return role;
}

// Passes the order check as it stands; remark and package stay unset because the check does not
// need them.
VZJSuperPayModel fullOrder() {
    VZJSuperPayModel pay;
    pay.role_id = "7";
    pay.superrole_id = "r7";
    pay.super_user_id = "u1";
    pay.good_id = "g1";
    pay.good_name = "60 gems";
    pay.platform_id = "256";
    pay.game_order_sn = "sn1";
    pay.money = "6";
    pay.service_id = "1";
    pay.service_name = "S1";
    pay.role_name = "A";
    return pay;
}

}  // namespace

// Ties the rules under test to an overlay whose messages the tests can read back.
class DetectParamRulesTest : public testsupport::LayerTest {
protected:
    // Overlays live for the process, as each layer's own does.
    static ui::MessageOverlay& overlay() {
        // Made at first use and deliberately not deleted, so the reference stays valid for as long
        // as the process runs, across tests.
        static ui::MessageOverlay* overlay = new ui::MessageOverlay();
        return *overlay;
    }
    void SetUp() override {
        LayerTest::SetUp();
        watch(overlay());
    }
    // Built before SetUp() runs, which works because overlay() creates the object on demand.
    DetectParamRules detect_{overlay()};
};

// The case with both service_id and role_name blank expects the message for service_id alone,
// which fixes that the service id is looked at first and that checking stops there.
TEST_F(DetectParamRulesTest, RoleCheckStopsAtTheFirstBlankField) {
    using Field = std::optional<std::string> VZJSuperRoleModel::*;
    struct Case {
        std::vector<Field> blank;
        const char* message;  // nullptr: passes
    };
    const Case cases[] = {
        {{}, nullptr},
        {{&VZJSuperRoleModel::super_user_id}, "未检测到您的登录信息"},
        {{&VZJSuperRoleModel::service_id, &VZJSuperRoleModel::role_name}, "区服ID为空"},
        {{&VZJSuperRoleModel::service_name}, "区服名称为空"},
        {{&VZJSuperRoleModel::role_name}, "角色名为空"},
        {{&VZJSuperRoleModel::role_level}, "角色等级为空"},
        {{&VZJSuperRoleModel::game_id}, "填入的游戏ID有误"},
        {{&VZJSuperRoleModel::role_id}, "角色ID为空"},
        {{&VZJSuperRoleModel::platform_id}, "未检测到您的初始化信息"},
        // Optional fields are not checked.
        {{&VZJSuperRoleModel::power_value, &VZJSuperRoleModel::money}, nullptr},
    };
    // Five forms of blank, each tried on every case. The null pointer stands for a field with no
    // value and is turned into nullopt below, since a string cannot be made from a null pointer.
    const char* blanks[] = {nullptr, "", " ", "(null)", "NULL"};
    // Running count of expected messages. Eight failing cases with five blanks each bring it to 40
    // by the end.
    size_t shown = 0;
    for (const Case& c : cases) {
        for (const char* blank : blanks) {
            VZJSuperRoleModel role = fullRole();
            for (Field field : c.blank) role.*field = blank ? std::optional<std::string>(blank) : std::nullopt;
            EXPECT_EQ(detect_.vz_detectContainsEmptyString(role), c.message != nullptr) << (c.message ? c.message : "");
            // Pending work runs before the messages are read, so one shown a little later is still
            // counted.
            drain();
            const std::vector<std::string> messages = messagesOf(overlay());
            if (c.message) {
                // Has to stop the test on a mismatch, because back() on an empty list is
                // undefined.
                ASSERT_EQ(messages.size(), shown + 1);
                EXPECT_EQ(messages.back(), c.message);
                ++shown;
            } else {
                EXPECT_EQ(messages.size(), shown);
            }
        }
    }
}

// "<null>" counts as text here, in line with isBlankString(), so the role passes.
TEST_F(DetectParamRulesTest, NullTextIsPresent) {
    VZJSuperRoleModel role = fullRole();
    role.role_level = "<null>";
    EXPECT_FALSE(detect_.vz_detectContainsEmptyString(role));
}

// Blanks one required field at a time, so this fixes the message for each field but not the order
// in which they are checked.
TEST_F(DetectParamRulesTest, OrderCheckStopsAtTheFirstBlankField) {
    using Field = std::optional<std::string> VZJSuperPayModel::*;
    struct Case {
        Field blank;
        const char* message;
    };
    const Case cases[] = {
        {&VZJSuperPayModel::role_id, "role_id为空"},
        {&VZJSuperPayModel::superrole_id, "未检测到您的角色信息"},
        {&VZJSuperPayModel::super_user_id, "未检测到您的登录信息"},
        {&VZJSuperPayModel::good_id, "商品ID为空"},
        {&VZJSuperPayModel::good_name, "商品名称为空"},
        {&VZJSuperPayModel::platform_id, "未检测到您的初始化信息"},
        {&VZJSuperPayModel::game_order_sn, "订单号为空"},
        {&VZJSuperPayModel::money, "支付金额为空"},
        {&VZJSuperPayModel::service_id, "区服id为空"},
        {&VZJSuperPayModel::service_name, "区服名称为空"},
        {&VZJSuperPayModel::role_name, "角色名为空"},
    };
    EXPECT_FALSE(detect_.vz_detectPayContainsEmptyString(fullOrder()));
    for (const Case& c : cases) {
        VZJSuperPayModel pay = fullOrder();
        pay.*c.blank = std::nullopt;
        pay.remark = std::nullopt;  // optional
        EXPECT_TRUE(detect_.vz_detectPayContainsEmptyString(pay));
        drain();
        EXPECT_EQ(messagesOf(overlay()).back(), c.message);
    }
    // One message for each of the 11 cases and no more, which also proves that the complete order
    // above showed nothing.
    EXPECT_EQ(messagesOf(overlay()).size(), std::size(cases));
}

// Experience and money are judged by the number at the start of the text: "金币" has none and counts
// as zero, so it becomes "1", while " 12abc" reads as 12 and is kept exactly, space included.
// power_value is replaced only when blank, so it keeps "0".
TEST_F(DetectParamRulesTest, RoleDefaults) {
    struct Case {
        std::optional<std::string> in;
        const char* power;       // power_value: blank becomes "1"
        const char* experience;  // blank or zero becomes "1"
        const char* describe;    // blank becomes ""
        const char* money;       // blank or zero becomes "1"
    };
    const Case cases[] = {
        {std::nullopt, "1", "1", "", "1"},
        {"(null)", "1", "1", "", "1"},
        {"金币", "金币", "1", "金币", "1"},
        {"0", "0", "1", "0", "1"},
        {"6", "6", "6", "6", "6"},
        {" 12abc", " 12abc", " 12abc", " 12abc", " 12abc"},
    };
    for (const Case& c : cases) {
        VZJSuperRoleModel role = fullRole();
        role.power_value = role.experience = role.describe = role.money = c.in;
        VZJSuperRoleModel& result = detect_.vz_handleRoleParam(role);
        // The role is changed in place and the same object is returned, so callers may use either
        // one.
        EXPECT_EQ(&result, &role);
        EXPECT_EQ(role.power_value, c.power) << c.in.value_or("nil");
        EXPECT_EQ(role.experience, c.experience) << c.in.value_or("nil");
        EXPECT_EQ(role.describe, c.describe) << c.in.value_or("nil");
        EXPECT_EQ(role.money, c.money) << c.in.value_or("nil");
        EXPECT_EQ(role.role_name, "A");
    }
}

// A remark of spaces becomes "", and a real remark is kept. A missing package stays missing, so
// code that reads it later must still handle that.
TEST_F(DetectParamRulesTest, OrderDefaultsOnlyTheRemark) {
    VZJSuperPayModel pay = fullOrder();
    pay.remark = "   ";
    pay.package = std::nullopt;
    VZJSuperPayModel& result = detect_.vz_handlePayParam(pay, fullRole());
    EXPECT_EQ(&result, &pay);
    EXPECT_EQ(pay.remark, "");
    EXPECT_FALSE(pay.package);
    EXPECT_EQ(pay.good_name, "60 gems");
    pay.remark = "note";
    detect_.vz_handlePayParam(pay, fullRole());
    EXPECT_EQ(pay.remark, "note");
}
