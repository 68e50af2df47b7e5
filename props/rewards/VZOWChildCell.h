#pragma once

#include "props/rewards/OnlineWelfareRow.h"

// The landscape online-time row (458 x 78 design points): five slots a 64-point
// column apart and "一键领取" at the right.
class VZOWChildCell : public OnlineWelfareRow {
public:
    explicit VZOWChildCell(Style style = Style::Default, std::string reuseIdentifier = {});
};
