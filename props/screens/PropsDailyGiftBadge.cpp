#include "props/screens/PropsDailyGiftBadge.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsTapRequest.h"
#include "props/screens/VZCommonGiftView.h"

ui::Rect PropsDailyGiftBadge::frameOf(bool claimed, bool landscape) {
    if (landscape) return ui::DesignScale::L(claimed ? ui::Rect{478, 305, 68, 55} : ui::Rect{483, 307, 62, 60});
    return ui::DesignScale::P(claimed ? ui::Rect{305, 470, 68, 55} : ui::Rect{313, 465, 62, 60});
}

void PropsDailyGiftBadge::applyLook(ui::Button& badge, bool claimed, bool landscape) {
    badge.setBackgroundImage(ui::Image::named(claimed ? kClaimedImage : kUnclaimedImage));
    badge.setUserInteractionEnabled(!claimed);
    badge.setFrame(frameOf(claimed, landscape));
    if ((claimed || !landscape) && badge.superview()) badge.superview()->bringSubviewToFront(&badge);
}

void PropsDailyGiftBadge::bindLater(const std::shared_ptr<ui::Button>& badge, int64_t dayGiftGet, bool landscape) {
    base::Dispatch::main().async([weak = std::weak_ptr<ui::Button>(badge), claimed = dayGiftGet != 0, landscape] {
        if (auto badge = weak.lock()) applyLook(*badge, claimed, landscape);
    });
}

void PropsDailyGiftBadge::claim(const std::shared_ptr<PropsPageCell>& page, const std::shared_ptr<ui::Button>& badge,
                                const std::string& menuId, bool landscape) {
    if (!PropsTapRequest::begin(*badge)) return;
    std::weak_ptr<PropsPageCell> weakPage = page;
    std::weak_ptr<ui::Button> weakBadge = badge;
    page->viewModel()->dayGiftImageGetByMenuID(
        menuId, page->userInfo(),
        [weakPage, weakBadge, menuId, landscape](const std::vector<Items>& granted) {
            base::Dispatch::main().async([weakPage, weakBadge, menuId, landscape, granted] {
                PropsTapRequest::end(weakBadge);
                // An accepted reply without items grants nothing; a page gone
                // meanwhile (its screen closed) shows nothing.
                auto page = weakPage.lock();
                if (granted.empty() || !page) return;
                if (auto badge = weakBadge.lock()) applyLook(*badge, true, landscape);
                auto popUp = std::make_shared<VZCommonGiftView>();
                popUp->binData(granted);
                popUp->show();
                if (page->eventHandlerBlock()) page->eventHandlerBlock()(PropsEventReload, menuId);
            });
        },
        PropsTapRequest::failure(page, badge, menuId));
}
