#pragma once

class PropsPageRegistry;
class PropsTierCells;

// The privilege family's one registration: the privilege pages (menus 3, 4, 5), the
// large-bill pages (menu 18) and the questionnaire pages (menu 9's second sub-page)
// of the gift and discount screens in both orientations, and the portrait privilege
// tier cell among the tier cells. Registering again changes nothing.
class PropsPrivilegePages {
public:
    static void registerPages(PropsPageRegistry& registry, PropsTierCells& tierCells);
};
