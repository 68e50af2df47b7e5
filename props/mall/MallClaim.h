#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "props/core/VZResourcesPropsModel.h"

class PropsPageCell;

// One claim of a mall page at a time: a claim's tap while another is in flight
// sends nothing. Whatever the outcome the page shows again what the server holds
// (reload), since a claim whose answer was lost may have been granted all the same,
// and a failure says why in the props message overlay. The owner keeps it as a
// member: a failure after the owner has gone changes nothing. A claim belongs to
// the login it was sent under (PropsLogin): an answer after a logout frees the
// claim and does nothing else. Main queue only.
class MallClaim {
public:
    using Answered = std::function<void()>;
    using Failed = std::function<void(const std::optional<std::string>& text)>;
    // Sends the request; its owner's blocks call answered or failed (from any queue).
    using Request = std::function<void(Answered answered, Failed failed)>;
    // What a page that tells of a granted claim says.
    static constexpr char kGranted[] = "领取成功";

    // Sends unless a claim is in flight; on the main queue, once it has answered or
    // failed, reload runs. grantedText, when given, tells the player of an answered
    // claim, also after the owner has gone (the claim was granted all the same).
    void send(const Request& request, std::function<void()> reload,
              std::optional<std::string> grantedText = std::nullopt);
    // Sends the claim of a mall entry (getpropInfiniteWithMenuID at path) for the
    // page's role under its menu: an answered claim says kGranted, and the page, while
    // still there, asks for its menu again (the reload event with menuId).
    void sendEntry(const std::shared_ptr<PropsPageCell>& page, const std::string& menuId, const RPList& entry,
                   const std::string& path);

private:
    std::shared_ptr<bool> inFlight_ = std::make_shared<bool>(false);
};
