#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/accountcentre/JVSuCouponClaim.h"
#include "platform/base/Value.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class CollectionView;
}  // namespace ui

// A panel that claims a voucher, or every voucher of the game, for one sub-account
// the player picks: it lists the player's sub-accounts with their claim status and
// sends the claim for the chosen one. Nib "JVSuCouponSubView"; an opener places it
// on a cover view (closing removes the cover too), sets cid and calls loadData.
// Main queue.
class JVSuCouponSubView : public ui::View, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    static constexpr char kChooseFirst[] = "请选择要领取的小号";

    // The nib's set-up: the grid's layout and cell, an empty list.
    void awakeFromNib();
    // Asks for the sub-accounts and their claim status ("Sdkdetailxiao/record", or
    // "Sdkdetailxiao/allRecord" for all vouchers).
    void loadData();
    // Claims for the chosen sub-account; a toast asks for a choice first. A claim
    // under way takes no second tap.
    void doGet();
    // Removes the cover and the panel and forgets the list and the choice.
    void doClose();

    long numberOfItemsInSection(ui::CollectionView& collectionView, long section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

    // The voucher; as an integer 0 (also empty) means every voucher of the game.
    std::string cid;
    std::shared_ptr<ui::CollectionView> collectionView;
    std::shared_ptr<ui::Button> getBtn;
    std::shared_ptr<ui::Button> closeBtn;
    std::vector<base::Value> dataSource;       // rows: "id", "nickname", "status"
    std::optional<base::Value> selectDic;      // the chosen row

private:
    std::shared_ptr<JVSuCouponSubView> self();

    JVSuCouponClaim claim_;
};
