#pragma once

#include "props/screens/PropsContentPane.h"

// The landscape mall's content pane: its pages extend VZPropsRightBaseCell. The logic
// is PropsContentPane's, shared by the four panes. Main queue only.
class VZPropsMallRightBaseController : public PropsContentPane {
public:
    explicit VZPropsMallRightBaseController(const PropsPageRegistry& registry = PropsPageRegistry::standard());
};
