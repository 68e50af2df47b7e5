#pragma once

#include <atomic>
#include <initializer_list>
#include <optional>
#include <string>

#include "devserver/ApiServer.h"

// The props SDK's boot and pop-up endpoints of the local game-service server:
// "/report/boot", "/report/online", "/boot/level", "/boot/luck" and
// "/question/index", answering BootSamples. The online report and the level check
// are signed over their own fields, the lucky-gift claim is a signed long form, all
// with the sign key the endpoints were made with; a missing field or a wrong sign
// is refused with code 403. The online report offers
// its pop-ups (a screen on menu 20, the questionnaire), in every reply or in as
// many as it is told; nothing else is kept. Endpoints run on the server's threads.
class BootEndpoints {
public:
    // Installs the endpoints on server, checking signs with signKey. This object
    // must outlive the server's serving (the server's owner stops it first).
    BootEndpoints(ApiServer& server, std::string signKey);

    static constexpr int kEveryOnlineReport = -1;

    // How many of the accepted online reports from now on offer the pop-ups (the
    // first count of them, kEveryOnlineReport for all, as at first); the others
    // offer none. Any thread.
    void setOnlinePopUpOffers(int count) { onlinePopUpOffers_ = count; }

private:
    using Recorded = ApiServer::Recorded;

    static base::Value boot(const Recorded& request);
    base::Value online(const Recorded& request);
    base::Value level(const Recorded& request) const;
    base::Value luck(const Recorded& request) const;
    static base::Value question(const Recorded& request);
    // A refusal when a field is missing or the sign over the fields (in order, then
    // the random and the key) is wrong.
    std::optional<base::Value> checkSign(const Recorded& request, std::initializer_list<const char*> fields) const;

    const std::string signKey_;
    std::atomic<int> onlinePopUpOffers_{kEveryOnlineReport};  // the offers left
};
