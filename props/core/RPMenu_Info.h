#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/RPList.h"

// The entries of the resource-cabinet and sponsor-props pages.
class RPMenu_Info {
public:
    static RPMenu_Info fromJson(const base::Value& json);

    std::optional<std::vector<RPList>> list;  // in server order
};
