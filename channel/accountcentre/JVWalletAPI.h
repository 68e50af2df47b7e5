#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// The account centre's wallet and voucher lists, over the plain transport
// (HVJDizNetTool): each request takes the player from the login state (ShareVale)
// at the moment it is built, leaving out a value that was never set, and hands the
// reply as it came (none for an empty body) to success, or runs failure when no
// usable reply arrived. Blocks run once, on the main queue; a missing block is
// skipped.
class JVWalletAPI {
public:
    using Success = std::function<void(const std::optional<base::Value>& reply)>;
    using Failure = std::function<void()>;

    // One page of a wallet ledger at path: username, appid, type "ios", screen (the
    // filter, a number), pagecode (a number).
    static void ledgerPage(std::string_view path, int64_t screen, int64_t pagecode, Success success,
                           Failure failure);
    // The vouchers the player can claim for this game ("Sdkdetailxiao/couponlists"):
    // username, type "ios", cpsId, gid, xiaohao_id; the list comes whole.
    static void couponList(Success success, Failure failure);
    // One page of the player's vouchers of status ("1" usable, "2" used, "0"
    // unusable) ("Sdkhomexiao/mycoupon"): username, gid, cpsId, appid, status,
    // xiaohao_id, pagecode.
    static void myCouponPage(const std::string& status, int64_t pagecode, Success success, Failure failure);
    // The player's sub-accounts with their claim status for voucher cid
    // ("Sdkdetailxiao/record"), or for all vouchers when cid as an integer is 0
    // ("Sdkdetailxiao/allRecord"): username, cid, gid.
    static void subAccountRecords(const std::string& cid, Success success, Failure failure);
};
