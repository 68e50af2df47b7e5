#pragma once

class PropsPageRegistry;
class PropsTierCells;

// The privilege family's one registration: the privilege pages (menus 3, 4, 5) and
// the large-bill pages (menu 18) of the gift and discount screens in both
// orientations, and the portrait privilege tier cell among the tier cells.
// Registering again changes nothing.
class PropsPrivilegePages {
public:
    static void registerPages(PropsPageRegistry& registry, PropsTierCells& tierCells);
};
