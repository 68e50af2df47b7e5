/*
 * Adds four page classes to the registry's gifts kind. Menus 19 and 20 each get two entries, told
 * apart by the flag: true for the landscape class, false for the portrait one.
 */
#include "props/games/GamePages.h"

#include "props/games/InfiniteRecharge.h"
#include "props/games/LuckyCard.h"
#include "props/screens/PropsPageRegistry.h"

void registerGamePages(PropsPageRegistry& registry) {
    using Kind = PropsPageRegistry::Kind;
    using Registry = PropsPageRegistry;
    registry.add(Kind::Gifts, true, {19}, Registry::page<VZJHLuckyCardCell>("VZJHLuckyCardCell"));
    registry.add(Kind::Gifts, false, {19}, Registry::page<VZJHPorLuckyCardCell>("VZJHPorLuckyCardCell"));
    registry.add(Kind::Gifts, true, {20}, Registry::page<VZJHInfiniteRechargeCell>("VZJHInfiniteRechargeCell"));
    registry.add(Kind::Gifts, false, {20},
                 Registry::page<VZJHPorInfiniteRechargeCell>("VZJHPorInfiniteRechargeCell"));
}
