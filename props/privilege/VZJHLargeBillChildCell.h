#pragma once

#include "props/privilege/PropsLargeBillRow.h"

// The landscape row of the large-bill page (VZJHLargeBillCell), 465 x 130 design points: the title strip on top, five prizes in view, the buy button at the right.
class VZJHLargeBillChildCell : public PropsLargeBillRow {
public:
    explicit VZJHLargeBillChildCell(Style style = Style::Default, std::string reuseIdentifier = {});
};
