#pragma once

#include "props/screens/PropsPageRegistry.h"

// Which tier cell the portrait sub-pane shows: the privilege tier for the privilege
// menus (3, 4, 5), the total-charge tier for every other menu. Each is given as its
// class name (the table's reuse identifier) and factory; the tier cells of the
// privilege and total-charge pages register in standard() at start, until then
// PropsPlaceholderTierCell stands in for both.
class PropsTierCells {
public:
    using Page = PropsPageRegistry::Page;

    // The table the props screens use.
    static PropsTierCells& standard();

    PropsTierCells(Page privilege, Page totalCharge);

    static bool isPrivilegeMenu(long type) { return type == 3 || type == 4 || type == 5; }

    // The privilege tier cell, replacing the one set before.
    void setPrivilege(Page privilege) { privilege_ = std::move(privilege); }

    const Page& privilege() const { return privilege_; }
    const Page& totalCharge() const { return totalCharge_; }
    // The tier cell of the menu id.
    const Page& forType(long type) const { return isPrivilegeMenu(type) ? privilege_ : totalCharge_; }

private:
    Page privilege_;
    Page totalCharge_;
};
