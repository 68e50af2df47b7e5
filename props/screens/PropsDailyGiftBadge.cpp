/*
 * Switches one button between its two looks and runs the claim behind it. Images, frames and the
 * rules that differ come from a Look, so gift and mall pages share the same code. Both bindLater
 * and a claim that grants items reach applyLook on the main queue. A claim is bracketed by
 * PropsTapRequest's begin and end, and checks the page and the login again before it shows
 * anything.
 */
#include "props/screens/PropsDailyGiftBadge.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "props/core/PropsLogin.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsTapRequest.h"
#include "props/screens/VZCommonGiftView.h"

// Filled by position: the unclaimed and claimed frames for landscape, then the same pair for
// portrait, so a new field in Look must be added at the same place in both tables.
const PropsDailyGiftBadge::Look PropsDailyGiftBadge::kGiftPages = {
    kUnclaimedImage, kClaimedImage, {483, 307, 62, 60}, {478, 305, 68, 55}, {313, 465, 62, 60}, {305, 470, 68, 55},
    true,            false};

const PropsDailyGiftBadge::Look PropsDailyGiftBadge::kMallPages = {
    kMallUnclaimedImage, kClaimedImage, {456, 305, 52, 55}, {440, 305, 68, 55}, {313, 390, 52, 55}, {307, 390, 68, 55},
    false,               true};

ui::Rect PropsDailyGiftBadge::frameOf(bool claimed, bool landscape, const Look& look) {
    if (landscape) return ui::DesignScale::L(claimed ? look.claimedLandscape : look.unclaimedLandscape);
    return ui::DesignScale::P(claimed ? look.claimedPortrait : look.unclaimedPortrait);
}

void PropsDailyGiftBadge::applyLook(ui::Button& badge, bool claimed, bool landscape, const Look& look) {
    badge.setBackgroundImage(ui::Image::named(claimed ? look.claimedImage : look.unclaimedImage));
    badge.setUserInteractionEnabled(!claimed);
    badge.setFrame(frameOf(claimed, landscape, look));
    // In portrait the unclaimed badge is raised on gift pages but not on mall pages; in landscape
    // it keeps its place on both.
    const bool inFront = claimed || (!landscape && look.unclaimedInFrontInPortrait);
    if (inFront && badge.superview()) badge.superview()->bringSubviewToFront(&badge);
}

void PropsDailyGiftBadge::bindLater(const std::shared_ptr<ui::Button>& badge, int64_t dayGiftGet, bool landscape,
                                    const Look& look) {
    // The Look is captured by address, so it must outlive the queued call, which a temporary would
    // not. Any non-zero value counts as claimed, negative ones included.
    base::Dispatch::main().async(
        [weak = std::weak_ptr<ui::Button>(badge), claimed = dayGiftGet != 0, landscape, look = &look] {
            if (auto badge = weak.lock()) applyLook(*badge, claimed, landscape, *look);
        });
}

void PropsDailyGiftBadge::claim(const std::shared_ptr<PropsPageCell>& page, const std::shared_ptr<ui::Button>& badge,
                                const std::string& menuId, bool landscape, const Look& look) {
    // A tap that begin refuses sends no request.
    if (!PropsTapRequest::begin(*badge)) return;
    std::weak_ptr<PropsPageCell> weakPage = page;
    std::weak_ptr<ui::Button> weakBadge = badge;
    // PropsLogin is created as the request goes out, not when the answer arrives, so that a logout
    // in between can be noticed.
    page->viewModel()->dayGiftImageGetByMenuID(
        menuId, page->userInfo(),
        [weakPage, weakBadge, menuId, landscape, look = &look, login = PropsLogin()](const std::vector<Items>& granted) {
            base::Dispatch::main().async([weakPage, weakBadge, menuId, landscape, look, login, granted] {
                // Comes before the checks, so that their early returns cannot leave the badge's
                // request open.
                PropsTapRequest::end(weakBadge);
                // A page gone meanwhile (its screen closed), or whose role has logged
                // out, shows nothing.
                auto page = weakPage.lock();
                if (!page || login.ended()) return;
                // With nothing granted, gift pages stop here, while mall pages skip the look and
                // the pop-up and go on to the reload.
                if (granted.empty() && !look->reloadsWhenNothingIsGranted) return;
                if (!granted.empty()) {
                    if (auto badge = weakBadge.lock()) applyLook(*badge, true, landscape, *look);
                    auto popUp = std::make_shared<VZCommonGiftView>();
                    popUp->binData(granted);
                    popUp->show();
                }
                // The datum is a std::any that holds the menu id as a std::string.
                if (page->eventHandlerBlock()) page->eventHandlerBlock()(PropsEventReload, menuId);
            });
        },
        PropsTapRequest::failure(page, badge, menuId));
}
