#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/TableViewController.h"
#include "props/core/VZJHPropsModel.h"
#include "props/core/VZTotalChargeModel.h"

// The left list of the portrait privilege pages (menus 3, 4, 5) and of the portrait
// total-charge page (6): one 50-point row per tier of the page model, the tier on
// show selected. Its page binds it with the model and the tier the page shows; a
// tap selects a tier and tells the page (selectBlock), which then shows that tier in
// its VZPorPrivilegeRightVc. It makes no requests. Main queue only.
class VZPorPrivilegeMenuController : public ui::TableViewController {
public:
    using SelectBlock = std::function<void(long row)>;

    static constexpr double kRowHeight = 50;  // design points

    // The page's menu id: 3, 4 and 5 list the privilege model's rows, 6 the
    // total-charge model's tabs; any other lists nothing.
    void setDataType(long type) { type_ = type; }
    // Store the model and, on the main queue after the caller's own steps, show its
    // rows and select the one at index (out of range: the first), scrolled to the
    // top, without calling selectBlock (the page shows that tier already). A model
    // without rows changes nothing.
    void setPropsModel(std::shared_ptr<const VZJHPropsModel> model, long index);
    void setTotalChargeModel(std::shared_ptr<const VZTotalChargeModel> model, long index);
    void setSelectBlock(SelectBlock block) { selectBlock_ = std::move(block); }

    long type() const { return type_; }
    const std::shared_ptr<const VZJHPropsModel>& propsmodel() const { return propsmodel_; }
    const std::shared_ptr<const VZTotalChargeModel>& tcmodel() const { return tcmodel_; }
    const std::optional<ui::IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }

    void viewDidLoad() override;
    long numberOfRowsInSection(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath&) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

private:
    // Shows the rows and selects the one at index (a list of count rows).
    void selectAfterBind(long index, long count);

    long type_ = 0;
    std::shared_ptr<const VZJHPropsModel> propsmodel_;
    std::shared_ptr<const VZTotalChargeModel> tcmodel_;
    std::optional<ui::IndexPath> selectedIndexPath_;
    SelectBlock selectBlock_;
};
