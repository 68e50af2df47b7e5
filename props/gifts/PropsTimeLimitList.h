#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/TableViewDataSource.h"
#include "props/core/VZTimeLimitGiftModel.h"

namespace ui {
class Label;
class TableView;
class View;
}  // namespace ui
class PropsPageCell;

// The logic both time-limited gift pages (menu 2) share, built into the page's
// content view: the countdown label and the table of packs (VZTimeLimitChildCell
// rows, 100 design points high).
//
// A bind with packs hides the page's notice and shows the table; when refresh_time
// (read as a number) is above 1 it starts the countdown "<menu id>-timeLimit", keyed
// by the page's own menu id (the model's may be missing, and a key that does not
// begin with the menu's id outlives the menu), shown as "倒计时：..."
// (PropsGiftLooks::countdownText), whose end sends event 1 with the menu id. A
// bind without packs shows the notice and hides the table. A bind that starts no
// countdown cancels the key and clears the label. A row's new
// slot map is kept on its pack (in the page model) and every row is bound again;
// rows' buys go up through the page's event block. Main queue only.
class PropsTimeLimitList : public ui::TableViewDataSource, public std::enable_shared_from_this<PropsTimeLimitList> {
public:
    static constexpr double kRowHeight = 100;  // design points

    // table in points; countLabel in design points of the orientation.
    static std::shared_ptr<PropsTimeLimitList> make(bool landscape, ui::Rect table, ui::Rect countLabel,
                                                    const std::shared_ptr<PropsPageCell>& page,
                                                    std::shared_ptr<ui::Label> notice);

    // The countdown key of the menu.
    static std::string countdownKey(const std::string& menuId);

    // menuId: the page's own menu id, as the pane bound it.
    void bind(const std::string& menuId, const std::shared_ptr<VZTimeLimitGiftModel>& model);

    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }

    long numberOfRowsInSection(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

private:
    PropsTimeLimitList(const std::shared_ptr<PropsPageCell>& page, std::shared_ptr<ui::Label> notice);
    void drawIt(ui::View& content, bool landscape, ui::Rect table, ui::Rect countLabel);
    std::vector<TLList>* packs() const;
    void sendEvent(long code, const std::any& datum) const;

    std::weak_ptr<PropsPageCell> page_;
    std::shared_ptr<ui::Label> notice_;
    std::shared_ptr<VZTimeLimitGiftModel> model_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<ui::TableView> tableView_;
};
