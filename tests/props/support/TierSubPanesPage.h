#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/View.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/VZPorPrivilegeMenuController.h"
#include "props/screens/VZPorPrivilegeRightVc.h"

namespace testsupport {

// The part of the portrait privilege page (menus 3, 4, 5) and total-charge page (6)
// that drives the tier list and the tier pane, wired as those pages wire them: a
// bind with a non-empty list sets the list's type and model at the sub index, then
// the pane's role and model; a row chosen in the list becomes the current index,
// rebinds the pane and is reported to the container (selectedRows); the pane's
// events go on unchanged (events). The list and the pane sit where the page puts
// them, in portrait design points.
class TierSubPanesPage : public ui::View {
public:
    explicit TierSubPanesPage(const PropsTierCells& tierCells = PropsTierCells::standard());

    void bind(const std::string& menuId, const PropsPageCell::MenuModels& data, long subViewIndex,
              const VZJSuperRoleModel& role);

    std::shared_ptr<VZPorPrivilegeMenuController> list;
    std::shared_ptr<VZPorPrivilegeRightVc> pane;
    long currentIndex = 0;
    std::vector<long> selectedRows;
    std::vector<std::pair<long, std::any>> events;

private:
    std::shared_ptr<const PropsPageHeader> model_;
    long type_ = 0;
};

}  // namespace testsupport
