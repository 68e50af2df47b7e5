#pragma once

#include "props/gifts/PropsLimitBuyRow.h"

// The portrait row of the limit-buy page (VZPorJHLimitBuyCell), 330 x 98 design points: the name centred on top, the countdown at the right above the buy button, prizes in the portrait layout.
class VZPorLimitBuyChildCell : public PropsLimitBuyRow {
public:
    explicit VZPorLimitBuyChildCell(Style style = Style::Default, std::string reuseIdentifier = {});
};
