#pragma once

#include "props/screens/PropsPortraitMenu.h"

// The top menu of the portrait gift-pack and discount screens: a strip of 55 x 36
// items (VZPorGiftMenuCell). No item expands: pages with sub-rows carry them.
class VZPorGiftsMenuView : public PropsPortraitMenu {
public:
    static constexpr ui::Size kItemSize{55, 36};  // design points

    VZPorGiftsMenuView();
};
