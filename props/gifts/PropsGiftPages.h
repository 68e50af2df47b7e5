#pragma once

class PropsPageRegistry;

// The purchasable gift pages' one registration with the page table: the limit-buy
// pages (menu 7), the time-limited gift pages (menu 2) and the day-welfare pages
// (menu 9; the questionnaire beside them is the privilege family's) of the gift and
// discount screens, in both orientations. Registering again changes nothing.
class PropsGiftPages {
public:
    static void registerPages(PropsPageRegistry& registry);
};
