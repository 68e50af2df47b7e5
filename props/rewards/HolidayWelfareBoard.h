#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/Geometry.h"
#include "props/core/HGProp_List.h"
#include "props/core/VZHolidayGiftModel.h"
#include "props/rewards/PropsRewardClaim.h"

namespace ui {
class CollectionView;
class ImageView;
class Label;
class View;
}  // namespace ui
class PropsPageCell;

// What both holiday welfare pages (menu 10) share, built into the page's content
// view: the two decorations, the activity's theme, subtitle and time lines
// ("活动时间 <start_time>-<end_time>", as the server sent them) and the grid of
// tier cards (VZHolidayChildCell, 155 x 230 design points). Without tiers the
// lines, the grid and the left decoration are hidden. A card's claim posts
// "/getprop/holiday" with good_id = the activity's id and remarks = the tier's id,
// one claim at a time; success shows "领取成功" and sends the page's reload event
// with the menu id. Main queue only.
class HolidayWelfareBoard : public ui::CollectionViewDataSource, public std::enable_shared_from_this<HolidayWelfareBoard> {
public:
    static constexpr char kClaimPath[] = "/getprop/holiday";

    // Frames in design points of the orientation.
    struct Look {
        bool landscape;
        ui::Rect leftBg, rightBg, themeLabel, subtitleLabel, timeLabel;
        double themeFontSize, timeFontSize;
        int timeLines;
        ui::Rect contentBg;
        ui::Rect collectionInset;  // the grid inside contentBg, as insets x, y, right, bottom
    };

    static std::shared_ptr<HolidayWelfareBoard> make(const Look& look, const std::shared_ptr<PropsPageCell>& page);

    // Shows the model's activity; tells whether it has tiers.
    bool bind(const std::shared_ptr<VZHolidayGiftModel>& model);

    const std::vector<HGProp_List>& dataArrM() const { return dataArrM_; }
    const std::shared_ptr<ui::Label>& themeLabel() const { return themeLabel_; }
    const std::shared_ptr<ui::Label>& subtitleLabel() const { return subtitleLabel_; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<ui::ImageView>& contentBg() const { return contentBg_; }
    const std::shared_ptr<ui::ImageView>& leftBg() const { return leftBg_; }
    const std::shared_ptr<ui::ImageView>& rightBg() const { return rightBg_; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

    long numberOfItemsInSection(ui::CollectionView&, long) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) override;

private:
    HolidayWelfareBoard(const Look& look, const std::shared_ptr<PropsPageCell>& page) : look_(look), page_(page) {}
    void drawIt(ui::View& content);
    void claim(const HGProp_List& tier);

    Look look_;
    std::weak_ptr<PropsPageCell> page_;
    std::shared_ptr<VZHolidayGiftModel> hgmodel_;
    std::vector<HGProp_List> dataArrM_;
    std::shared_ptr<ui::ImageView> leftBg_;
    std::shared_ptr<ui::ImageView> rightBg_;
    std::shared_ptr<ui::Label> themeLabel_;
    std::shared_ptr<ui::Label> subtitleLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<ui::ImageView> contentBg_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<PropsRewardClaim> claim_ = std::make_shared<PropsRewardClaim>();
};
