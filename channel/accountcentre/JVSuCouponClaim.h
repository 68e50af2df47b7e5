#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Claims vouchers for one of the player's sub-accounts over the scrambled transport:
// one voucher ("Sdkdetailxiao/getcoupon") or every voucher of the game
// ("Sdkdetailxiao/getcouponall"). One claim at a time: until the reply of a claim
// (or its failure) has arrived, a further claim is not sent, so that a second tap
// cannot claim twice. Owned by the screen or panel that claims; main queue.
//
// Each call returns true when it sent its claim; false, sending nothing, while a
// claim is under way. A missing value leaves its field out.
class JVSuCouponClaim {
public:
    enum class Outcome { Claimed, Refused, Failed };
    // message: the reply's "b" (Claimed: none when the reply has none; Refused:
    // "服务器错误" when it has none or did not decode) or "服务器错误" (Failed).
    using Done = std::function<void(Outcome outcome, const std::optional<std::string>& message)>;

    static constexpr char kServerError[] = "服务器错误";

    // One voucher, whatever its id holds (an empty one too): "Sdkdetailxiao/getcoupon"
    // with cid, username, xiaohao_id.
    bool claimOne(const std::string& cid, const std::optional<std::string>& xiaohaoId, Done done);
    // Every voucher of the game: "Sdkdetailxiao/getcouponall" with gid, username,
    // xiaohao_id.
    bool claimAll(const std::optional<std::string>& xiaohaoId, Done done);
    // The sub-account panel's rule: a cid whose integer is not 0 claims that voucher
    // (as claimOne); 0 or an empty text claims them all with cid, username,
    // xiaohao_id, gid.
    bool claim(const std::string& cid, const std::optional<std::string>& xiaohaoId, Done done);
    bool isClaiming() const { return *claiming_; }

private:
    using Fields = std::vector<std::pair<std::string_view, std::optional<std::string>>>;
    bool send(const char* path, const Fields& fields, Done done);

    // Shared with the reply block, which clears it also when the owner has gone.
    std::shared_ptr<bool> claiming_ = std::make_shared<bool>(false);
};
