/*
 * Wraps the array of menu flags so that VZRedlistData can hold it as one object.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/VZRedlistItem.h"

// The red-dot list.
class VZRedlist {
public:
    static VZRedlist fromJson(const base::Value& json);

    std::optional<std::vector<VZRedlistItem>> list;
};
