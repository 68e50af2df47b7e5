/*
 * Outermost of three nested levels: data holds a VZRedlist, whose list holds the VZRedlistItem
 * entries.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "props/core/VZRedlist.h"

// The whole red-dot reply.
class VZRedlistData {
public:
    static VZRedlistData fromJson(const base::Value& json);

    std::optional<VZRedlist> data;
};
