#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "props/core/BTList.h"

// The content of the online-time turntable page.
class BTMenu_Info {
public:
    static BTMenu_Info fromJson(const base::Value& json);

    std::optional<BTList> list;
};
