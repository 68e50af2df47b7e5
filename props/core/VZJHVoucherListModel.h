#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// One game the platform recommends ("/plat/<platform>/<game>").
class VZJHVoucherListModel {
public:
    static VZJHVoucherListModel fromJson(const base::Value& json);

    std::optional<std::string> ID;  // "id"; sent as targetGameId
    std::optional<std::string> game_name;
    std::optional<std::string> game_bigico;  // icon address
    std::optional<std::string> game_introduction;
    std::optional<std::string> ios_down_url;  // none or empty: no download button
};
