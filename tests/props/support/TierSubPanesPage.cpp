/*
 * Joins the tier list and the tier pane so that a tap in one rebinds the other, without the rest
 * of the page. bind() picks the model for a menu and fills both; later taps reuse that stored
 * model and type, and the outcome is kept in public fields for tests to read.
 */
#include "tests/props/support/TierSubPanesPage.h"

#include "platform/base/Value.h"
#include "platform/ui/DesignScale.h"
#include "props/core/VZJHPropsModel.h"
#include "props/core/VZTotalChargeModel.h"

namespace testsupport {

namespace {

// False for a null header, a header of another model type, or a missing or empty list, so a caller
// needs no checks of its own.
template <typename Model>
bool hasRows(const std::shared_ptr<const PropsPageHeader>& header) {
    auto model = std::dynamic_pointer_cast<const Model>(header);
    return model && model->menu_info && model->menu_info->list && !model->menu_info->list->empty();
}

}  // namespace

TierSubPanesPage::TierSubPanesPage(const PropsTierCells& tierCells)
    : list(std::make_shared<VZPorPrivilegeMenuController>()), pane(std::make_shared<VZPorPrivilegeRightVc>(tierCells)) {
    // The block captures this page's address, so the page must stay where it was built while the
    // list can still call it.
    list->setSelectBlock([this](long row) {
        currentIndex = row;
        pane->bindViewWithPropsModel(model_, type_, row);
        selectedRows.push_back(row);
    });
    pane->setEventHandlerBlock([this](long code, const std::any& datum) { events.emplace_back(code, datum); });
    addSubview(list->tableView());
    addSubview(pane->tableView());
}

void TierSubPanesPage::bind(const std::string& menuId, const PropsPageCell::MenuModels& data, long subViewIndex,
                            const VZJSuperRoleModel& role) {
    auto it = data.find(menuId);
    model_ = it == data.end() ? nullptr : it->second;
    type_ = base::integerValue(menuId);
    const bool totalCharge = type_ == 6;
    // By now model_ and type_ are replaced, while currentIndex, the frames and what the list and
    // pane show stay as the last full bind left them.
    if (totalCharge ? !hasRows<VZTotalChargeModel>(model_) : !hasRows<VZJHPropsModel>(model_)) return;
    currentIndex = subViewIndex;
    list->tableView()->setFrame(ui::DesignScale::P({0, 0, 43, 378}));
    // Both variants end at design x 320: 45 + 275 and 50 + 270.
    pane->tableView()->setFrame(ui::DesignScale::P(totalCharge ? ui::Rect{45, 0, 275, 378} : ui::Rect{50, 0, 270, 378}));
    list->setDataType(type_);
    if (totalCharge) {
        list->setTotalChargeModel(std::dynamic_pointer_cast<const VZTotalChargeModel>(model_), subViewIndex);
    } else {
        list->setPropsModel(std::dynamic_pointer_cast<const VZJHPropsModel>(model_), subViewIndex);
    }
    // The role goes in before the bind, so the pane already has it while building its rows.
    pane->setUserInfo(role);
    pane->bindViewWithPropsModel(model_, type_, subViewIndex);
}

}  // namespace testsupport
