#pragma once

#include <vector>

#include "platform/base/Value.h"
#include "props/core/VZJHMenuItem.h"

// The local menu catalogue, mapped from the property list MenuInfo.plist.
class VZJHMenuInfo {
public:
    // Each of the four arrays becomes menu items; a missing or non-array member
    // gives an empty list.
    static VZJHMenuInfo fromJson(const base::Value& json);

    std::vector<VZJHMenuItem> extraSubmenuInfo;  // extra sub-menus of the daily-welfare menu
    std::vector<VZJHMenuItem> menuGiftInfo;      // gift-pack screen (type "1")
    std::vector<VZJHMenuItem> menuHallInfo;      // mall (type "2")
    std::vector<VZJHMenuItem> discountInfo;      // discount screen (type "3")
};
