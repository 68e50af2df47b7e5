/*
 * Supplies the portrait measures and the strip image to PropsLargeBillRow, which does the rest.
 */
#include "props/privilege/VZJHPorLargeBillChildCell.h"

// The area at x 5 ends at 5 + 255 = 260, exactly where the next begins, so widening it would
// overlap.
VZJHPorLargeBillChildCell::VZJHPorLargeBillChildCell(Style style, std::string reuseIdentifier)
    : PropsLargeBillRow(style, std::move(reuseIdentifier),
                        Look{false,
                             "VADUVIVO.bundle/portrait/largebill_titlebg",
                             {0, 14, 330, 105},
                             {12, 0, 306, 35},
                             {12, 0, 306, 28},
                             {5, 40, 255, 65},
                             {260, 50, 60, 25},
                             48,
                             45,
                             5}) {}
