/*
 * Adds six entries to the page table it is handed: a landscape and a portrait cell class for each
 * of menus 7, 2 and 9. The flag is true for landscape, so swapping it within a pair would put a
 * page laid out for one orientation on the other.
 */
#include "props/gifts/PropsGiftPages.h"

#include "props/gifts/VZDayWelfareCell.h"
#include "props/gifts/VZJHLimitBuyCell.h"
#include "props/gifts/VZLimiltTimeGiftCell.h"
#include "props/gifts/VZPorDayWelfareCell.h"
#include "props/gifts/VZPorJHLimitBuyCell.h"
#include "props/gifts/VZPorLimiltTimeGiftCell.h"
#include "props/screens/PropsPageRegistry.h"

void PropsGiftPages::registerPages(PropsPageRegistry& registry) {
    using Kind = PropsPageRegistry::Kind;
    registry.add(Kind::Gifts, true, {7}, PropsPageRegistry::page<VZJHLimitBuyCell>("VZJHLimitBuyCell"));
    registry.add(Kind::Gifts, false, {7}, PropsPageRegistry::page<VZPorJHLimitBuyCell>("VZPorJHLimitBuyCell"));
    registry.add(Kind::Gifts, true, {2}, PropsPageRegistry::page<VZLimiltTimeGiftCell>("VZLimiltTimeGiftCell"));
    registry.add(Kind::Gifts, false, {2},
                 PropsPageRegistry::page<VZPorLimiltTimeGiftCell>("VZPorLimiltTimeGiftCell"));
    registry.add(Kind::Gifts, true, {9}, PropsPageRegistry::page<VZDayWelfareCell>("VZDayWelfareCell"));
    registry.add(Kind::Gifts, false, {9}, PropsPageRegistry::page<VZPorDayWelfareCell>("VZPorDayWelfareCell"));
}
