#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Claims vouchers for one of the player's sub-accounts over the scrambled transport:
// one voucher ("Sdkdetailxiao/getcoupon") or every voucher of the game
// ("Sdkdetailxiao/getcouponall"). One claim at a time: until the reply of a claim
// (or its failure) has arrived, a further claim is not sent, so that a second tap
// cannot claim twice. Owned by the screen or panel that claims; main queue.
class JVSuCouponClaim {
public:
    enum class Outcome { Claimed, Refused, Failed };
    // message: the reply's "b" (Claimed, Refused; none when the reply has none or did
    // not decode) or "服务器错误" (Failed).
    using Done = std::function<void(Outcome outcome, const std::optional<std::string>& message)>;

    static constexpr char kServerError[] = "服务器错误";

    // Sends a claim and returns true; false, sending nothing, while a claim is under
    // way. cid: the voucher; no value, or a text whose integer is 0, claims them all
    // (with gid). Fields, in order: cid (when given), username, xiaohao_id, gid (all).
    bool claim(const std::optional<std::string>& cid, const std::optional<std::string>& xiaohaoId, Done done);
    bool isClaiming() const { return *claiming_; }

private:
    // Shared with the reply block, which clears it also when the owner has gone.
    std::shared_ptr<bool> claiming_ = std::make_shared<bool>(false);
};
