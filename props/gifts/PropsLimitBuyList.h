#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "props/core/List.h"
#include "props/core/VZJHPropsModel.h"
#include "props/screens/PropsPageRegistry.h"

namespace ui {
class ImageView;
class Label;
class TableView;
class View;
}  // namespace ui
class PropsPageCell;

// The logic both limit-buy pages (menu 7) share, built into the page's content
// view: the table of packs (rows PropsLimitBuyRow of the orientation), the label
// for an empty list, the strip under the table, and the packs' countdowns.
//
// A pack that can be bought (is_buy 0) with time left (lost_time 1 or more) counts
// down under its key ("7-<good_id><good_name>xg") in VZJHCountdown and shows
// "HH:MM:SS" on the row bound to it; at the end the page sends event 1 with the
// pack's good_name. A countdown already running for the pack is kept when a row is
// bound to it again (scrolling, a bind of the same data), so it shows the time
// left since the data was loaded; the screen cancels the keys before new data
// comes. Any other pack has its key cancelled and shows no time. Rows forward
// their buys (event 0) through the page's event block. Main queue only.
class PropsLimitBuyList : public ui::TableViewDataSource, public std::enable_shared_from_this<PropsLimitBuyList> {
public:
    static constexpr char kEmptyText[] = "等级尚未达到，无法激活礼包。";

    // Frames in design points of the orientation.
    struct Look {
        bool landscape;
        ui::Rect table;
        double rowHeight;
        PropsPageRegistry::Page row;
        const char* bottomImage;
        ui::Rect bottomTipBg;
        ui::Rect nolistLabel;
    };

    static std::shared_ptr<PropsLimitBuyList> make(const Look& look, const std::shared_ptr<PropsPageCell>& page);

    // Shows the packs of the model (none for a missing model).
    void bind(const std::shared_ptr<VZJHPropsModel>& model);

    const std::vector<List>& listArray() const { return listArray_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& nolistLabel() const { return nolistLabel_; }
    const std::shared_ptr<ui::ImageView>& bottomTipBg() const { return bottomTipBg_; }

    long numberOfRowsInSection(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

private:
    PropsLimitBuyList(const Look& look, const std::shared_ptr<PropsPageCell>& page);
    void drawIt(ui::View& content);
    // Starts, keeps or cancels the pack's countdown.
    void runCountdown(const List& pack);
    // Shows the key's text on the visible row bound to its pack.
    void showCount(const std::string& key);
    void sendEvent(long code, const std::any& datum) const;

    Look look_;
    std::weak_ptr<PropsPageCell> page_;
    std::vector<List> listArray_;
    std::map<std::string, std::string> countTexts_;  // last shown text by countdown key
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::ImageView> bottomTipBg_;
    std::shared_ptr<ui::Label> nolistLabel_;
};
