#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/TableViewDataSource.h"
#include "props/core/OTMenu_InfoList.h"
#include "props/core/VZOnlineTimeModel.h"
#include "props/rewards/PropsRewardClaim.h"
#include "props/screens/PropsPageRegistry.h"

namespace ui {
class ImageView;
class Label;
class TableView;
class View;
}  // namespace ui
class PropsPageCell;
class VZOWMenuView;

// What both online-time welfare pages (menu 8) share, built into the page's content
// view: the header of recharge levels (a caption column and at most five level
// columns), the money line "累计充值：<total_money>元", the online line
// "累计在线：<minutes>分钟" and the table of online-time rows. Each bind takes the
// model's rows and columns afresh; without level titles the grid is empty. A row's
// claim posts "/getprop/online" with its tid as good_id and remarks, one claim at a
// time; success shows "领取成功" and sends the page's reload event with the menu id.
// Main queue only.
class OnlineWelfareGrid : public ui::TableViewDataSource, public std::enable_shared_from_this<OnlineWelfareGrid> {
public:
    static constexpr char kClaimPath[] = "/getprop/online";
    static constexpr char kCaption[] = "累计充值：";
    static constexpr char kOnlinePrefix[] = "累计在线：";
    static constexpr char kCaptionColumn[] = "累充(元)";
    static constexpr size_t kColumns = 5;

    // Frames in design points of the orientation.
    struct Look {
        bool landscape;
        ui::Rect header;
        ui::Size headerContent;  // points, not scaled; empty: no scrolling holder
        double captionWidth;
        double columnWidth;
        ui::Rect moneyBg, countBg, lineLabel;
        double moneyFontSize;
        double tableHeight;
        PropsPageRegistry::Page row;
    };

    static std::shared_ptr<OnlineWelfareGrid> make(const Look& look, const std::shared_ptr<PropsPageCell>& page);

    // Shows the model's grid (nothing for a missing model or one without rows).
    void bind(const std::shared_ptr<VZOnlineTimeModel>& model);
    // Whole minutes of a text of seconds ("0" below a minute or for no number).
    static std::string minutesText(const std::optional<std::string>& seconds);

    const std::vector<OTMenu_InfoList>& listArray() const { return listArray_; }
    const std::vector<std::shared_ptr<VZOWMenuView>>& menuArray() const { return menuArray_; }
    const std::shared_ptr<ui::View>& header() const { return header_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }

    long numberOfRowsInSection(ui::TableView&, long) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) override;

private:
    OnlineWelfareGrid(const Look& look, const std::shared_ptr<PropsPageCell>& page) : look_(look), page_(page) {}
    void drawIt(ui::View& content);
    void claim(const OTMenu_InfoList& row);
    void setHidden(bool hidden);
    double s(double v) const;
    ui::Rect s(const ui::Rect& r) const;

    Look look_;
    std::weak_ptr<PropsPageCell> page_;
    std::shared_ptr<VZOnlineTimeModel> otmodel_;
    std::vector<OTMenu_InfoList> listArray_;
    std::vector<std::shared_ptr<VZOWMenuView>> menuArray_;
    std::shared_ptr<ui::View> header_;
    std::shared_ptr<ui::View> whiteLine_;
    std::shared_ptr<ui::ImageView> moneyBg_;
    std::shared_ptr<ui::ImageView> countBg_;
    std::shared_ptr<ui::Label> moneyLabel_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<PropsRewardClaim> claim_ = std::make_shared<PropsRewardClaim>();
};
