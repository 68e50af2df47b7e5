/*
 * Dresses the scheduled pop-up's shared views for the limit-buy offer. The constructor hands the
 * art and frames to the base, and drawIt then places the plates and the strip. Prizes are
 * converted to the base's item type before it lays them out, and the forward tap goes out through
 * the base's leave.
 */
#include "props/gifts/VZJHLimitBuyPopView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "props/core/PropsPopQueue.h"

namespace {

// Copies field by field, as showPrizes takes Items; a field added to both types reaches the pop-up
// only if it is added here too.
Items itemOf(const VZJHTLFitems& prize) {
    Items item;
    item.amount = prize.amount;
    item.desc = prize.desc;
    item.mid = prize.mid;
    item.bind = prize.bind;
    item.type = prize.type;
    item.name = prize.name;
    item.icon = prize.icon;
    return item;
}

}  // namespace

VZJHLimitBuyPopView::VZJHLimitBuyPopView()
    : PropsScheduledPopUp(ui::DesignScale::statusBarIsLandscape() ? "VADUVIVO.bundle/gifts/pop_limitbuy_bg"
                                                                  : "VADUVIVO.bundle/portrait/pop_limitbuy_bg",
                          Look{"VZJHLimitBuyPopView",
                               {327, 0, 175, 48},
                               {284, 194, 75, 26},
                               {160, 0, 175, 48},
                               {150, 230, 75, 26}}) {
    drawIt();
}

void VZJHLimitBuyPopView::drawIt() {
    const std::string folder = landscape() ? "VADUVIVO.bundle/gifts/" : "VADUVIVO.bundle/portrait/";
    titleBg()->setImage(ui::Image::named(folder + "pop_limitbuytitle_bg"));
    const ui::Rect content = landscape() ? ui::Rect{98, 58, 354, 54} : ui::Rect{60, 60, 280, 54};
    contentBg()->setFrame(s(content));
    contentBg()->setImage(ui::Image::named(folder + "pop_limitconten_bg"));
    // In landscape the strip hangs 10 points under the content plate: 58 + 54 + 10 puts it at y
    // 122. In portrait its place is fixed at 144, 30 under the plate's end at 114.
    scrollView()->setFrame(
        s(landscape() ? ui::Rect{content.x(), content.maxY() + 10, content.width(), 65} : ui::Rect{60, 144, 280, 65}));
}

void VZJHLimitBuyPopView::binData(const std::vector<VZJHTLFitems>& items) {
    std::vector<Items> prizes;
    for (const VZJHTLFitems& item : items) prizes.push_back(itemOf(item));
    showPrizes(prizes, true, s(65));
}

void VZJHLimitBuyPopView::toLimitBuyViewClick() {
    leave(true);
}

void VZJHLimitBuyPopView::leaveQueue() {
    PropsPopQueue::removeAll(kQueueEntry);
}
