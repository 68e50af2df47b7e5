/*
 * Sends a reward page's claim through the page's view model and uses pending_ to refuse a second
 * one meanwhile.
 */
#include "props/rewards/PropsRewardClaim.h"

#include "platform/base/Dispatch.h"
#include "props/screens/PropsPageCell.h"
#include "props/screens/PropsTapRequest.h"

bool PropsRewardClaim::send(const std::shared_ptr<PropsPageCell>& page, const Request& request) {
    if (pending_ || !page) return false;
    pending_ = true;
    std::weak_ptr<PropsRewardClaim> weakSelf = weak_from_this();
    const std::string menuId = request.menuId;
    page->viewModel()->getpropWithMenuID(
        request.menuId, request.goodId, request.remark, page->userInfo(), request.path,
        PropsTapRequest::success(page, {}, kClaimed, menuId), PropsTapRequest::failure(page, {}, menuId),
        [weakSelf] {
            // Clearing goes through the main queue, where send reads the flag; the weak reference
            // tolerates a claim object already destroyed.
            base::Dispatch::main().async([weakSelf] {
                if (auto self = weakSelf.lock()) self->pending_ = false;
            });
        });
    return true;
}
