#pragma once

#include <memory>

#include "platform/ui/TableViewController.h"
#include "props/core/VZJHPropsModel.h"
#include "props/core/VZTotalChargeModel.h"
#include "props/screens/PropsTierCell.h"
#include "props/screens/PropsTierCells.h"
#include "sdkkit/VZJSuperRoleModel.h"

// The right pane of the portrait privilege pages (menus 3, 4, 5) and of the portrait
// total-charge page (6): a table with exactly one 378-point row, the tier cell of the
// page's kind (PropsTierCells) showing the tier chosen in the page's list. Each bind
// stores the model, the type and the tier, then reloads the row, which configures
// the tier cell again: the role, its bind, then an event block that holds the pane
// weakly and passes every (code, datum) unchanged to the pane's own block (set by
// the page). The pane makes no requests and does not change queues: its page's
// content pane moves events to the main queue. Main queue only.
class VZPorPrivilegeRightVc : public ui::TableViewController {
public:
    using EventHandlerBlock = PropsPageCell::EventHandlerBlock;

    static constexpr double kRowHeight = 378;  // design points

    explicit VZPorPrivilegeRightVc(const PropsTierCells& tierCells = PropsTierCells::standard());

    void setUserInfo(const VZJSuperRoleModel& role) { userInfo_ = role; }
    // model is the page model of the page's menu: VZJHPropsModel for the types 3,
    // 4 and 5, VZTotalChargeModel for any other. index is the tier to show; one
    // outside the model's rows shows the first.
    void bindViewWithPropsModel(const std::shared_ptr<const PropsPageHeader>& model, long type, long index);
    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }

    long type() const { return type_; }
    long currentindex() const { return currentindex_; }
    const std::shared_ptr<const VZJHPropsModel>& propsmodel() const { return propsmodel_; }
    const std::shared_ptr<const VZTotalChargeModel>& tcmodel() const { return tcmodel_; }

    void viewDidLoad() override;
    long numberOfRowsInSection(ui::TableView&, long) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

private:
    const PropsTierCells& tierCells_;
    VZJSuperRoleModel userInfo_;
    long type_ = 0;
    std::shared_ptr<const VZJHPropsModel> propsmodel_;
    std::shared_ptr<const VZTotalChargeModel> tcmodel_;
    long currentindex_ = 0;
    EventHandlerBlock eventHandlerBlock_;
};
