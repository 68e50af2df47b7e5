/*
 * Holds the two tier cells in one shared table.
 */
#include "props/screens/PropsTierCells.h"

#include "props/screens/PropsPlaceholderTierCell.h"

PropsTierCells& PropsTierCells::standard() {
    // Built on the first call with placeholders in both places; setPrivilege() later swaps the
    // privilege one in this same object.
    static PropsTierCells cells(PropsPageRegistry::page<PropsPlaceholderTierCell>("PropsPlaceholderPrivilegeTier"),
                                      PropsPageRegistry::page<PropsPlaceholderTierCell>("PropsPlaceholderChargeTier"));
    return cells;
}

PropsTierCells::PropsTierCells(Page privilege, Page totalCharge)
    : privilege_(std::move(privilege)), totalCharge_(std::move(totalCharge)) {}
