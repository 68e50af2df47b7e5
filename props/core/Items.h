#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// One prize item of a props page: what it is, how many, and its picture. The page kinds
// name it in their own way (the aliases below); every item button and item tip takes it.
class Items {
public:
    static Items fromJson(const base::Value& json);

    int64_t amount = 0;  // number of pieces
    std::optional<std::string> desc;  // shown in the item's tip
    std::optional<std::string> mid;  // prop id
    int64_t bind = 0;
    int64_t type = 0;
    std::optional<std::string> name;
    std::optional<std::string> icon;  // address of the image
};

// The same item under the names its pages give it.
using RPFree_Items = Items;
using RPItems = Items;
using WTItems = Items;
using WTRareItems = Items;
using STItems = Items;
using Select_Extra_Items = Items;
using BTItems = Items;
using BTRareItems = Items;
using OTItems = Items;
using HGItems = Items;
using VZJHGiftItems = Items;
using LFItems = Items;
using VZJHQGitems = Items;
