/*
 * Turns JSON into a role record, one optional text per field, through a shared lookup helper. For
 * example, {"role_id":7} gives a role_id of "7" and leaves the other fields absent. fromJsonText
 * adds the parsing step in front of fromJson.
 */
#include "sdkkit/VZJSuperRoleModel.h"

#include "platform/base/Json.h"

VZJSuperRoleModel VZJSuperRoleModel::fromJson(const base::Value& json) {
    auto text = [&json](const char* key) { return base::Json::text(base::find(json, key)); };
    VZJSuperRoleModel model;
    model.power_value = text("power_value");
    model.super_user_id = text("super_user_id");
    model.role_id = text("role_id");
    model.superrole_id = text("superrole_id");
    model.game_id = text("game_id");
    model.service_id = text("service_id");
    model.service_name = text("service_name");
    model.role_name = text("role_name");
    model.role_level = text("role_level");
    model.describe = text("describe");
    model.money = text("money");
    model.experience = text("experience");
    model.platform_id = text("platform_id");
    return model;
}

std::optional<VZJSuperRoleModel> VZJSuperRoleModel::fromJsonText(std::string_view text) {
    std::optional<base::Value> json = base::Json::parse(text);
    // The first test guards the second, which dereferences json; an array or a bare number ends
    // here too.
    if (!json || !json->is_object()) return std::nullopt;
    return fromJson(*json);
}
