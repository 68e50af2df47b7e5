/*
 * Turns JSON into an order record, using one small helper that looks up a key and converts its
 * value to optional text. The text entry point parses first and then hands the object to fromJson.
 * Blank fields are not rejected here.
 */
#include "sdkkit/VZJSuperPayModel.h"

#include "platform/base/Json.h"

VZJSuperPayModel VZJSuperPayModel::fromJson(const base::Value& json) {
    auto text = [&json](const char* key) { return base::Json::text(base::find(json, key)); };
    VZJSuperPayModel model;
    model.good_id = text("good_id");
    model.good_name = text("good_name");
    model.role_id = text("role_id");
    model.superrole_id = text("superrole_id");
    model.game_order_sn = text("game_order_sn");
    model.package = text("package");
    model.money = text("money");
    model.service_id = text("service_id");
    model.service_name = text("service_name");
    model.role_name = text("role_name");
    model.role_level = text("role_level");
    model.platform_id = text("platform_id");
    model.super_user_id = text("super_user_id");
    model.remark = text("remark");
    model.superOrderID = text("superOrderID");
    return model;
}

std::optional<VZJSuperPayModel> VZJSuperPayModel::fromJsonText(std::string_view text) {
    std::optional<base::Value> json = base::Json::parse(text);
    // Valid JSON of another kind, such as [1], is refused as well as text that does not parse.
    if (!json || !json->is_object()) return std::nullopt;
    return fromJson(*json);
}
