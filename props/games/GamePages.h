#pragma once

class PropsPageRegistry;

// The mini-game pages' one registration with the page table: the lucky-card page
// (menu 19) and the infinite-recharge page (menu 20) of the gift and discount
// screens, in both orientations.
void registerGamePages(PropsPageRegistry& registry);
