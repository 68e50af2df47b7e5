/*
 * Reads the boot reply's menus and level ranges, appending entry by entry so that both lists keep
 * the reply's order.
 */
#include "props/core/VZJHBootIndex.h"

#include "platform/base/Json.h"

VZJHBootIndex VZJHBootIndex::fromJson(const base::Value& json) {
    VZJHBootIndex index;
    for (const base::Value& entry : base::Json::array(json, "menu_list")) {
        index.menu_list.push_back(VZJHMenu_list::fromJson(entry));
    }
    for (const base::Value& entry : base::Json::array(json, "level_list")) {
        index.level_list.push_back(base::describe(entry));
    }
    return index;
}
