#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "channel/accountcentre/JVRefreshViewController.h"
#include "platform/base/Value.h"

// The account centre's wallet and voucher lists, all over the plain transport.
// Each takes the player from the login state (ShareVale) at the moment it is
// built, leaving out a value that was never set. The paged lists are page requests
// for the paging list base, which adds "pagecode" last.
class JVWalletAPI {
public:
    using Success = std::function<void(const std::optional<base::Value>& reply)>;
    using Failure = std::function<void()>;

    // A wallet ledger at path: username, appid, type "ios", screen (the filter, a
    // number); rows under "c" of an {"a", "b", "c"} reply.
    static JVRefreshViewController::PageRequest ledger(std::string_view path, int64_t screen);
    // The vouchers the player can claim for this game ("Sdkdetailxiao/couponlists"):
    // username, type "ios", cpsId, gid, xiaohao_id. The list comes whole, without a
    // page number: the rows are "c"."data" and it is page 1 of 1.
    static JVRefreshViewController::PageRequest couponList();
    // The player's vouchers of status ("1" usable, "2" used, "0" unusable)
    // ("Sdkhomexiao/mycoupon"): username, gid, cpsId, appid, status, xiaohao_id; the
    // reply is a page object without status.
    static JVRefreshViewController::PageRequest myCoupons(const std::string& status);
    // The player's sub-accounts with their claim status for voucher cid
    // ("Sdkdetailxiao/record"), or for all vouchers when cid as an integer is 0
    // ("Sdkdetailxiao/allRecord"): username, cid, gid. success gets the reply as it
    // came (none for an empty body), failure runs when none arrived; on the main
    // queue, a missing block is skipped.
    static void subAccountRecords(const std::string& cid, Success success, Failure failure);

    // The claim list's reply: accepted when "a" is 1, rows "c"."data".
    static JVRefreshViewController::PageReply readCouponList(const base::Value& reply);
};
