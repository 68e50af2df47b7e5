#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "devserver/ApiServer.h"
#include "devserver/MiniGameState.h"

// The props SDK's endpoints of the local game-service server, with deterministic
// sample data: menus of every kind ("/newmenu/index"), red dots, the day-welfare
// coin shop ("/shop/", "/plat/"), claims and draws ("/getprop/"), orders
// ("/neworder/index"), the two mini-games ("/luckflop/get", "/infinitebrush/"),
// the recommended games' download log, the questionnaire (its open step moves on
// with each accepted answer), the sponsor privileges and crash reports ("/crash/index").
// Signed requests are checked as the real server checks them, with the sign key
// the endpoints were made with; a missing field or a wrong sign is refused with
// code 403. Endpoints run on the server's threads; the state here is guarded.
class PropsEndpoints {
public:
    // Installs the endpoints on server, checking signs with signKey. This object
    // must outlive the server's serving (the server's owner stops it first).
    PropsEndpoints(ApiServer& server, std::string signKey);
    PropsEndpoints(const PropsEndpoints&) = delete;
    PropsEndpoints& operator=(const PropsEndpoints&) = delete;

private:
    using Recorded = ApiServer::Recorded;

    // A refusal when a signed form lacks a field or its sign is wrong; none when it
    // is sound. withOperation: the long form, with menu_id and good_id.
    std::optional<base::Value> checkSigned(const Recorded& request, bool withOperation) const;
    std::optional<base::Value> checkCrashReport(const Recorded& request) const;

    base::Value menu(const Recorded& request) const;
    base::Value redDots(const Recorded& request) const;
    base::Value shop(const Recorded& request) const;
    base::Value games(const Recorded& request) const;
    base::Value claim(const Recorded& request);
    base::Value order(const Recorded& request);
    base::Value miniGame(const Recorded& request);
    base::Value questions(const Recorded& request);
    base::Value answer(const Recorded& request);
    base::Value downloadLog(const Recorded& request) const;
    base::Value privileges(const Recorded& request) const;
    base::Value crash(const Recorded& request) const;

    const std::string signKey_;
    std::mutex mutex_;
    unsigned long orders_ = 0;
    unsigned long draws_ = 0;
    int questionStep_ = 1;  // the open step; past 3 the questionnaire is completed
    static constexpr unsigned long kEmptyDrawEvery = 4;
    MiniGameState miniGames_;
};
