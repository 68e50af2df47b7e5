/*
 * Ties menu ids 6, 8 and 10 to the cell classes that draw them, one per orientation, and hands the
 * portrait total-charge tier cell to the tier cells.
 */
#include "props/rewards/RewardPages.h"

#include "props/rewards/VZHolidayWelfareCell.h"
#include "props/rewards/VZOnlineWelfareCell.h"
#include "props/rewards/VZPorHolidayWelfareCell.h"
#include "props/rewards/VZPorOnlineWelfareCell.h"
#include "props/rewards/VZPorTotalChargeCell.h"
#include "props/rewards/VZPorTotalChargeRightCell.h"
#include "props/rewards/VZTotalChargeCell.h"
#include "props/screens/PropsPageRegistry.h"
#include "props/screens/PropsTierCells.h"

void RewardPages::registerPages(PropsPageRegistry& registry, PropsTierCells& tierCells) {
    using Kind = PropsPageRegistry::Kind;
    using Registry = PropsPageRegistry;
    // The bool is the orientation, true for landscape. Each menu needs both entries, and the
    // string beside a class must match it, as it is passed separately from the type.
    registry.add(Kind::Gifts, true, {6}, Registry::page<VZTotalChargeCell>("VZTotalChargeCell"));
    registry.add(Kind::Gifts, false, {6}, Registry::page<VZPorTotalChargeCell>("VZPorTotalChargeCell"));
    registry.add(Kind::Gifts, true, {8}, Registry::page<VZOnlineWelfareCell>("VZOnlineWelfareCell"));
    registry.add(Kind::Gifts, false, {8}, Registry::page<VZPorOnlineWelfareCell>("VZPorOnlineWelfareCell"));
    registry.add(Kind::Gifts, true, {10}, Registry::page<VZHolidayWelfareCell>("VZHolidayWelfareCell"));
    registry.add(Kind::Gifts, false, {10}, Registry::page<VZPorHolidayWelfareCell>("VZPorHolidayWelfareCell"));
    // This cell goes to tierCells rather than the registry, since it has no menu id of its own.
    tierCells.setTotalCharge(Registry::page<VZPorTotalChargeRightCell>("VZPorTotalChargeRightCell"));
}
