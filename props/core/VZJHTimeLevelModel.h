#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/VZJHTLFitems.h"

// The data of the "/boot/level" reply: the level-reached offer.
class VZJHTimeLevelModel {
public:
    static VZJHTimeLevelModel fromJson(const base::Value& json);

    std::optional<std::string> money;  // price text
    std::optional<std::string> title;
    std::vector<VZJHTLFitems> items;  // the pop-up shows only when there is one
};
