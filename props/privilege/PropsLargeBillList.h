#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "props/core/List.h"
#include "props/core/VZJHPropsModel.h"
#include "props/screens/PropsPageRegistry.h"

namespace ui {
class Label;
class TableView;
class View;
}  // namespace ui
class PropsPageCell;

// The logic both large-bill pages (menu 18) share, built into the page's content
// view: the table of packs (rows PropsLargeBillRow of the orientation) and the
// label "暂无礼包。" shown exactly while there are none. Rows send their buys
// (event 0) through the page's event block. No countdowns. Main queue only.
class PropsLargeBillList : public ui::TableViewDataSource, public std::enable_shared_from_this<PropsLargeBillList> {
public:
    static constexpr char kEmptyText[] = "暂无礼包。";

    // Frames in design points of the orientation.
    struct Look {
        bool landscape;
        ui::Rect table;
        double rowHeight;
        PropsPageRegistry::Page row;
        ui::Rect nolistLabel;
    };

    static std::shared_ptr<PropsLargeBillList> make(const Look& look, const std::shared_ptr<PropsPageCell>& page);

    // Shows the packs of the model (none for a missing model).
    void bind(const std::shared_ptr<VZJHPropsModel>& model);

    const std::vector<List>& listArray() const { return listArray_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& nolistLabel() const { return nolistLabel_; }

    long numberOfRowsInSection(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

private:
    PropsLargeBillList(const Look& look, const std::shared_ptr<PropsPageCell>& page);
    void drawIt(ui::View& content);

    Look look_;
    std::weak_ptr<PropsPageCell> page_;
    std::vector<List> listArray_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Label> nolistLabel_;
};
