#pragma once

#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/VZJHMenu_list.h"

// The data of the "/report/boot" reply.
class VZJHBootIndex {
public:
    static VZJHBootIndex fromJson(const base::Value& json);

    std::vector<VZJHMenu_list> menu_list;  // in the server's order
    // Level ranges of the level-reached offer: "lowest,highest". Entries that are
    // not texts keep their text form.
    std::vector<std::string> level_list;
};
