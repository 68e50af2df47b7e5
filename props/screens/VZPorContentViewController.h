#pragma once

#include "props/screens/PropsContentPane.h"

// The portrait gift-pack and discount screens' content pane: its pages extend
// VZPorContentGiftCell. The logic is PropsContentPane's, shared by the four panes. Main
// queue only.
class VZPorContentViewController : public PropsContentPane {
public:
    explicit VZPorContentViewController(const PropsPageRegistry& registry = PropsPageRegistry::standard());
};
