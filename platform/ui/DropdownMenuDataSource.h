#pragma once

#include <memory>
#include <string>

namespace ui {

class DropdownMenu;
class Image;

// Where a drop-down menu gets its options; read again each time the menu opens.
class DropdownMenuDataSource {
public:
    virtual ~DropdownMenuDataSource() = default;
    virtual long numberOfOptionsInDropdownMenu(DropdownMenu& menu) = 0;
    virtual double heightForOptionAtIndex(DropdownMenu& menu, long index) = 0;
    virtual std::string titleForOptionAtIndex(DropdownMenu& menu, long index) = 0;
    // An image shown before the title at the menu's option icon size; none by default.
    virtual std::shared_ptr<const Image> iconForOptionAtIndex(DropdownMenu&, long) { return nullptr; }
};

}  // namespace ui
