#pragma once

class PropsPageRegistry;
class PropsTierCells;

// The cumulative reward pages' one registration: the total-charge pages (menu 6)
// with the portrait tier cell among the tier cells, the online-time welfare pages
// (menu 8) and the holiday welfare pages (menu 10) of the gift and discount
// screens, in both orientations. Registering again changes nothing.
class RewardPages {
public:
    static void registerPages(PropsPageRegistry& registry, PropsTierCells& tierCells);
};
