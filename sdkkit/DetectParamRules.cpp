/*
 * Checks role and order records for blank fields and fills in defaults for optional ones. Each
 * check pairs pointers to its fields with messages, and the order of that list decides which
 * message is shown when several fields are blank. The checks leave the record as it is and return
 * true for a problem, while the default methods write into the caller's record and show nothing.
 */
#include "sdkkit/DetectParamRules.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/Value.h"
#include "sdkkit/DataFormatRules.h"

namespace {

using Field = std::pair<const std::optional<std::string>*, const char*>;

// The message of the first blank field, if any.
const char* firstBlank(std::initializer_list<Field> fields) {
    for (const auto& [value, message] : fields) {
        if (DataFormatRules::isBlankString(*value)) return message;
    }
    return nullptr;
}

// Blank, or a text whose leading integer is 0 ("0", "金币").
bool blankOrZero(const std::optional<std::string>& text) {
    // The blank test comes first, so a blank field is never dereferenced on the right.
    return DataFormatRules::isBlankString(text) || base::integerValue(*text) == 0;
}

}  // namespace

bool DetectParamRules::vz_detectContainsEmptyString(const VZJSuperRoleModel& role) const {
    // A role lacking both super_user_id and role_id reports only the login message, as that pair
    // stands earlier.
    const char* message = firstBlank({
        {&role.super_user_id, "未检测到您的登录信息"},
        {&role.service_id, "区服ID为空"},
        {&role.service_name, "区服名称为空"},
        {&role.role_name, "角色名为空"},
        {&role.role_level, "角色等级为空"},
        {&role.game_id, "填入的游戏ID有误"},
        {&role.role_id, "角色ID为空"},
        {&role.platform_id, "未检测到您的初始化信息"},
    });
    if (!message) return false;
    overlay_.showError(message);
    return true;
}

VZJSuperRoleModel& DetectParamRules::vz_handleRoleParam(VZJSuperRoleModel& role) const {
    if (DataFormatRules::isBlankString(role.power_value)) role.power_value = "1";
    // Zero counts as missing here but not for power_value: an experience of "0" becomes "1", a
    // power_value of "0" stays.
    if (blankOrZero(role.experience)) role.experience = "1";
    if (DataFormatRules::isBlankString(role.describe)) role.describe = "";
    if (blankOrZero(role.money)) role.money = "1";
    return role;
}

bool DetectParamRules::vz_detectPayContainsEmptyString(const VZJSuperPayModel& pay) const {
    const char* message = firstBlank({
        {&pay.role_id, "role_id为空"},
        {&pay.superrole_id, "未检测到您的角色信息"},
        {&pay.super_user_id, "未检测到您的登录信息"},
        {&pay.good_id, "商品ID为空"},
        {&pay.good_name, "商品名称为空"},
        {&pay.platform_id, "未检测到您的初始化信息"},
        {&pay.game_order_sn, "订单号为空"},
        {&pay.money, "支付金额为空"},
        {&pay.service_id, "区服id为空"},
        {&pay.service_name, "区服名称为空"},
        {&pay.role_name, "角色名为空"},
    });
    if (!message) return false;
    overlay_.showError(message);
    return true;
}

VZJSuperPayModel& DetectParamRules::vz_handlePayParam(VZJSuperPayModel& pay, const VZJSuperRoleModel&) const {
    if (DataFormatRules::isBlankString(pay.remark)) pay.remark = "";
    return pay;
}
