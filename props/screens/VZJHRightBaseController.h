#pragma once

#include "props/screens/PropsContentPane.h"

// The landscape gift-pack and discount screens' content pane: its pages extend
// VZRightViewCell. The logic is PropsContentPane's, shared by the four panes. Main
// queue only.
class VZJHRightBaseController : public PropsContentPane {
public:
    explicit VZJHRightBaseController(const PropsPageRegistry& registry = PropsPageRegistry::standard());
};
