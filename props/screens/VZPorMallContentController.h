#pragma once

#include "props/screens/PropsContentPane.h"

// The portrait mall's content pane: its pages extend VZPorContentMallCell. The logic is
// PropsContentPane's, shared by the four panes. Main queue only.
class VZPorMallContentController : public PropsContentPane {
public:
    explicit VZPorMallContentController(const PropsPageRegistry& registry = PropsPageRegistry::standard());
};
