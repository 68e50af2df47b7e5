#pragma once

#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/Geometry.h"

// One entry of the local menu catalogue (MenuInfo.plist).
class VZJHMenuItem {
public:
    // The entry's "id" goes to ID; the other members to the fields of their name.
    static VZJHMenuItem fromJson(const base::Value& json);
    // The entry as it is kept among the extra sub-menus: "id", "title", "menu_id"
    // and "menu_name" (absent fields left out).
    base::Value toJson() const;

    std::optional<std::string> ID;  // "id"; the extra sub-menus are matched by it
    std::optional<std::string> title;
    std::optional<std::string> menu_id;  // the menu (event) id that selects the page
    std::optional<std::string> menu_name;
    // Set by the landscape gift menu for the selected entry: the row's frame in the
    // container, and the expand mark.
    ui::Rect touchRect;
    bool isExpand = false;
};
