#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/OTHori_Title.h"
#include "props/core/OTMenu_InfoList.h"

// The online-time welfare grid.
class OTMenu_Info {
public:
    static OTMenu_Info fromJson(const base::Value& json);

    std::optional<std::vector<OTMenu_InfoList>> list;  // rows, top to bottom
    std::optional<std::string> online_times;  // the player's online time in seconds
    std::optional<std::string> total_money;
    std::optional<std::vector<OTHori_Title>> horizontal_title;  // columns, left to right
};
