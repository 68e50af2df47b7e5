#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "props/core/Menu_Info.h"
#include "props/core/VZJHMenuItem.h"

// The sub-menu the landscape gift and discount screens open under an expanded menu
// row: one 30-point row per sub-row of that menu's page model. A tap selects the
// sub-row and tells the container which one to show (selectBlock). The table is
// its own data source and delegate. Main queue only.
class VZJHMenuSubView : public ui::TableView, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using SelectBlock = std::function<void(long row)>;

    static constexpr double kRowHeight = 30;  // design points

    static std::shared_ptr<VZJHMenuSubView> make(ui::Rect frame = {});
    explicit VZJHMenuSubView(ui::Rect frame = {});

    // Shows the sub-rows of the menu and, on the main queue, selects the one at
    // index (out of range: the first), scrolled to the top, without calling the
    // block. A model without sub-rows changes nothing.
    void setMenuInfoModel(const Menu_Info& menuInfo, std::shared_ptr<VZJHMenuItem> item, long index);
    void setSelectBlock(SelectBlock block) { selectBlock_ = std::move(block); }

    const std::optional<ui::IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }

    // The table's own queries beside the data source's answers.
    using ui::TableView::cellForRowAtIndexPath;
    using ui::TableView::numberOfRowsInSection;
    long numberOfRowsInSection(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;

private:
    std::vector<List> rows() const;

    Menu_Info menuInfo_;
    std::shared_ptr<VZJHMenuItem> item_;
    std::optional<ui::IndexPath> selectedIndexPath_;
    SelectBlock selectBlock_;
};
