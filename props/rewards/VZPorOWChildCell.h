#pragma once

#include "props/rewards/OnlineWelfareRow.h"

// The portrait online-time row (325 x 78 design points): five slots a 50-point
// column apart and a narrow "一键\n领取" at the right.
class VZPorOWChildCell : public OnlineWelfareRow {
public:
    explicit VZPorOWChildCell(Style style = Style::Default, std::string reuseIdentifier = {});
};
