#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// An order record of fifteen texts. The aggregation core's order model has the same
// fields and builds on this one; a field the JSON lacks stays absent.
class VZJSuperPayModel {
public:
    // Members go to the fields of the same name; a number becomes its decimal text;
    // unknown members are ignored.
    static VZJSuperPayModel fromJson(const base::Value& json);
    // No value when the text is not a JSON object.
    static std::optional<VZJSuperPayModel> fromJsonText(std::string_view text);

    std::optional<std::string> good_id;
    std::optional<std::string> good_name;
    std::optional<std::string> role_id;
    std::optional<std::string> superrole_id;
    std::optional<std::string> game_order_sn;  // the game's own order number
    std::optional<std::string> package;
    std::optional<std::string> money;
    std::optional<std::string> service_id;
    std::optional<std::string> service_name;
    std::optional<std::string> role_name;
    std::optional<std::string> role_level;
    std::optional<std::string> platform_id;
    std::optional<std::string> super_user_id;
    std::optional<std::string> remark;
    std::optional<std::string> superOrderID;  // the aggregation server's order id
};
