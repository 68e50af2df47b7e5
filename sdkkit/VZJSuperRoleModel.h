#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// The role of the last accepted role report. The aggregation core builds it from the
// page's role JSON and then sets super_user_id, game_id, platform_id and, once the
// server accepted the role, superrole_id; the props SDK carries it into every
// request. A field the JSON lacks stays absent.
class VZJSuperRoleModel {
public:
    // Members go to the fields of the same name; a number becomes its decimal text;
    // unknown members are ignored.
    static VZJSuperRoleModel fromJson(const base::Value& json);
    // No value when the text is not a JSON object.
    static std::optional<VZJSuperRoleModel> fromJsonText(std::string_view text);

    std::optional<std::string> power_value;
    std::optional<std::string> super_user_id;
    std::optional<std::string> role_id;       // the game's own role id
    std::optional<std::string> superrole_id;  // the platform's role id
    std::optional<std::string> game_id;
    std::optional<std::string> service_id;
    std::optional<std::string> service_name;
    std::optional<std::string> role_name;
    std::optional<std::string> role_level;
    std::optional<std::string> describe;
    std::optional<std::string> money;
    std::optional<std::string> experience;
    std::optional<std::string> platform_id;
};
