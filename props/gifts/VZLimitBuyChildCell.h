#pragma once

#include "props/gifts/PropsLimitBuyRow.h"

// The landscape row of the limit-buy page (VZJHLimitBuyCell), 465 x 105 design points: name and countdown at the left of the row background, five prizes in view, the buy button at the right.
class VZLimitBuyChildCell : public PropsLimitBuyRow {
public:
    explicit VZLimitBuyChildCell(Style style = Style::Default, std::string reuseIdentifier = {});
};
