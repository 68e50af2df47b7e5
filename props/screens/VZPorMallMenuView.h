#pragma once

#include "props/screens/PropsPortraitMenu.h"

// The top menu of the portrait mall screen: a strip of 96 x 41 items
// (VZPorMallMenuCell).
class VZPorMallMenuView : public PropsPortraitMenu {
public:
    static constexpr ui::Size kItemSize{96, 41};  // design points

    VZPorMallMenuView();
};
