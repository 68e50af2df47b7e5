#pragma once

#include <string>

namespace ui {

class DropdownMenu;

// What a drop-down menu tells its delegate: the player chose an option (the menu
// has closed and shows its title by then).
class DropdownMenuDelegate {
public:
    virtual ~DropdownMenuDelegate() = default;
    virtual void didSelectOptionAtIndex(DropdownMenu& menu, long index, const std::string& optionTitle) = 0;
};

}  // namespace ui
