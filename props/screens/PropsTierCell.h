#pragma once

#include <memory>
#include <string>

#include "props/core/PropsPageHeader.h"
#include "props/screens/PropsPageCell.h"

// A tier of a portrait page that lists its tiers on the left and shows the chosen
// one on the right (the privilege pages 3, 4, 5 and the total-charge page 6): the one
// row of VZPorPrivilegeRightVc. The sub-pane configures it, on every reload, in this
// order: setUserInfo(role), bindViewWithPropsModel(model, index), then
// setEventHandlerBlock(block). The model is the page model of the page's menu
// (VZJHPropsModel for the privilege pages, VZTotalChargeModel for total charge);
// index is the tier to show, a row of the model's menu_info list, and always within
// that list when it has rows. A tier reports its events (PropsEventType: 1 reload,
// 8 buy the row, 9 recharge) through its event block like a page; the page bind
// calls of PropsPageCell are not used. Main queue only.
class PropsTierCell : public PropsPageCell {
public:
    using PropsPageCell::PropsPageCell;

    // Empty here; each tier cell shows the tier of its own model kind.
    virtual void bindViewWithPropsModel(const std::shared_ptr<const PropsPageHeader>& model, long index);
};
