#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "props/core/HGList.h"

// The content of the holiday welfare page.
class HGMenu_Info {
public:
    static HGMenu_Info fromJson(const base::Value& json);

    std::optional<HGList> list;
};
