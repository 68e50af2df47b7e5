#pragma once

#include "props/privilege/PropsLargeBillRow.h"

// The portrait row of the large-bill page (VZJHPorLargeBillCell), 330 x 128 design points: the title strip on top, the prizes in a narrower strip, the buy button at the right.
class VZJHPorLargeBillChildCell : public PropsLargeBillRow {
public:
    explicit VZJHPorLargeBillChildCell(Style style = Style::Default, std::string reuseIdentifier = {});
};
