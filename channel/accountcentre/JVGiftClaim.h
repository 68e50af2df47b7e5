#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Claims a gift pack for the player's sub-account of this login over the scrambled
// transport ("Card1/receive": cardid, username, xiaohao_id). One claim at a time:
// until the reply of a claim (or its failure) has arrived, a further claim is not
// sent, so that a second tap cannot claim twice. Shared by the gift list and its
// rows; an answer that comes after they have all gone is dropped. Main queue.
class JVGiftClaim {
public:
    static constexpr char kServerError[] = "服务器错误";

    // refresh: the list may show the pack wrongly now: the reply's "a" as an integer
    // is not 0 (the pack is now the player's), or the request was lost on its way
    // (the server may have taken the claim). message: the reply's "b" (none when a
    // taken claim's reply has none; "服务器错误" when a refusal's has none or did not
    // decode), or "服务器错误" when the request failed.
    using Done = std::function<void(bool refresh, const std::optional<std::string>& message)>;

    // Sends a claim and returns true; false, sending nothing, while one is under way.
    bool claim(const std::string& cardId, Done done);
    bool isClaiming() const { return *claiming_; }

private:
    // Seen by the reply block, which does nothing once the claim has gone.
    std::shared_ptr<bool> claiming_ = std::make_shared<bool>(false);
};
