#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "props/core/IRConfig.h"

// The content of the infinite-recharge page.
class IRMenu_Info {
public:
    static IRMenu_Info fromJson(const base::Value& json);

    std::optional<IRConfig> config;
};
