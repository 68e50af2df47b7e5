/*
 * Runs the sub-account chooser as data source and delegate of its own grid. loadData fills
 * dataSource from the reply, the grid draws its cells from it, a tap puts a row in selectDic, and
 * doGet sends that row's id with the claim. cid must be set before loadData and doGet, since both
 * send it. The answers hold the panel weakly, so one that comes after the panel is gone does
 * nothing.
 */
#include "channel/accountcentre/JVSuCouponSubView.h"

#include "channel/accountcentre/JVSuCouponSubViewCol.h"
#include "channel/accountcentre/JVWalletAPI.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/ReplyEnvelope.h"
#include "platform/base/Json.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/SceneFactory.h"

std::shared_ptr<JVSuCouponSubView> JVSuCouponSubView::self() {
    return std::static_pointer_cast<JVSuCouponSubView>(shared_from_this());
}

void JVSuCouponSubView::awakeFromNib() {
    const auto& layout = collectionView->collectionViewLayout();
    layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::Vertical);
    layout->setMinimumInteritemSpacing(20);
    layout->setMinimumLineSpacing(10);
    layout->setItemSize({125, 50});
    collectionView->setShowsVerticalScrollIndicator(false);
    // The cell has to be registered before the grid first dequeues one. The maker loads it from
    // its scene, which knows nothing of the grid, so the frame is set by hand.
    collectionView->registerClass(
        [](const ui::Rect& frame) {
            auto cell = ui::SceneFactory::load<JVSuCouponSubViewCol>(JVSuCouponSubViewCol::kReuseIdentifier);
            cell->setFrame(frame);
            return cell;
        },
        JVSuCouponSubViewCol::kReuseIdentifier);
    collectionView->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self()));
    collectionView->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self()));
    dataSource.clear();
}

void JVSuCouponSubView::loadData() {
    std::weak_ptr<ui::View> weak = weak_from_this();
    JVWalletAPI::subAccountRecords(
        cid,
        [weak](const std::optional<base::Value>& reply) {
            auto panel = std::static_pointer_cast<JVSuCouponSubView>(weak.lock());
            if (!panel) return;
            if (!ReplyEnvelope::succeeded(reply, ReplyEnvelope::kAccountStatus)) {
                HVJMessage::showMessage(ReplyEnvelope::refusalText(reply, "b"), panel);
                return;
            }
            // Old rows go only once a reply has succeeded, so a refusal leaves the shown list
            // alone. A success whose "c" is missing or no array gives an empty grid.
            panel->dataSource.clear();
            const base::Value* rows = ReplyEnvelope::field(reply, "c");
            if (rows && rows->is_array()) panel->dataSource.assign(rows->begin(), rows->end());
            panel->collectionView->reloadData();
        },
        [weak] {
            if (auto panel = weak.lock()) HVJMessage::showMessage(std::string(JVSuCouponClaim::kServerError), panel);
        });
}

void JVSuCouponSubView::doGet() {
    if (!selectDic) {
        HVJMessage::showMessage(std::string(kChooseFirst), self());
        return;
    }
    std::weak_ptr<ui::View> weak = weak_from_this();
    claim_.claim(cid, base::Json::text(base::find(*selectDic, "id")),
                 [weak](JVSuCouponClaim::Outcome outcome, const std::optional<std::string>& message) {
                     // An answer after the panel went shows nothing.
                     auto panel = std::static_pointer_cast<JVSuCouponSubView>(weak.lock());
                     if (!panel) return;
                     if (outcome == JVSuCouponClaim::Outcome::Failed) {
                         // The server may have taken it: the rows show what it holds.
                         HVJMessage::showMessage(message, panel);
                         panel->loadData();
                         return;
                     }
                     // Shown without the panel as its host, because a claim closes the panel on
                     // the next line. An outcome other than Claimed leaves the panel open and the
                     // choice in place.
                     HVJMessage::showMessage(message);
                     if (outcome == JVSuCouponClaim::Outcome::Claimed) panel->doClose();
                 });
}

void JVSuCouponSubView::doClose() {
    // The superview may hold the last reference to the panel, so keep holds it until the members
    // below have been reset.
    auto keep = self();
    // The cover goes first: once the panel itself is removed, superview() no longer leads to it.
    if (auto cover = superview()) cover->removeFromSuperview();
    removeFromSuperview();
    selectDic.reset();
    dataSource.clear();
    collectionView->reloadData();
}

long JVSuCouponSubView::numberOfItemsInSection(ui::CollectionView&, long) {
    return static_cast<long>(dataSource.size());
}

std::shared_ptr<ui::CollectionViewCell> JVSuCouponSubView::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                                  const ui::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<JVSuCouponSubViewCol>(
        view.dequeueReusableCell(JVSuCouponSubViewCol::kReuseIdentifier, indexPath));
    cell->setDic(dataSource[static_cast<size_t>(indexPath.item())]);
    return cell;
}

// The index fits as long as the grid's count matches dataSource, which is why loadData and doClose
// reload the grid after changing the rows.
void JVSuCouponSubView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
    selectDic = dataSource[static_cast<size_t>(indexPath.item())];
}
