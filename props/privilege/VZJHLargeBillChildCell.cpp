/*
 * Supplies the landscape measures and the strip image; the row's behaviour comes from
 * PropsLargeBillRow.
 */
#include "props/privilege/VZJHLargeBillChildCell.h"

// The area at x 30 ends at 30 + 330 = 360, 15 points before the one at 375.
VZJHLargeBillChildCell::VZJHLargeBillChildCell(Style style, std::string reuseIdentifier)
    : PropsLargeBillRow(style, std::move(reuseIdentifier),
                        Look{true,
                             "VADUVIVO.bundle/gifts/largebill_titlebg",
                             {0, 14, 465, 105},
                             {12, 0, 440, 35},
                             {12, 0, 440, 28},
                             {30, 40, 330, 65},
                             {375, 54, 75, 30},
                             60,
                             56,
                             0}) {}
