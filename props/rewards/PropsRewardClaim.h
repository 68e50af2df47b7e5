#pragma once

#include <memory>
#include <string>

class PropsPageCell;

// The claim of a reward page (total charge, online time, holiday): the signed
// claim request through the page's own view model, one at a time. A tap while a
// claim of the page is on its way sends nothing, so one tap makes one request until
// its reply. An accepted reply shows "领取成功" and then sends the page's reload
// event (1) with the menu id, both on the main queue; any other answer is told and
// reloads the menu as well (PropsTapRequest::failure). A page gone when its reply
// comes hears nothing. Main queue only.
class PropsRewardClaim : public std::enable_shared_from_this<PropsRewardClaim> {
public:
    static constexpr char kClaimed[] = "领取成功";

    struct Request {
        std::string menuId;
        std::string goodId;
        std::string remark;
        std::string path;
    };

    // Sends the claim for page (its role and view model); false, sending nothing,
    // while an earlier claim is on its way.
    bool send(const std::shared_ptr<PropsPageCell>& page, const Request& request);
    bool pending() const { return pending_; }

private:
    bool pending_ = false;
};
