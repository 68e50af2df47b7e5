#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/base/Value.h"

// The game-service server's state of the props mini-games for its one demo player,
// kept while the devserver runs, so that a demo sees tokens and chances spent and
// earned. Lucky cards (menu 19): platinum and supreme tokens, each kind's streak,
// and the online-time rules that grant platinum tokens; a guess costs a token of
// its kind unless its streak runs, every other guess is right, three right guesses
// in a row win the grand prize and start the streak again, a wrong one ends it.
// Infinite recharge (menu 20): the chances, the round under way and the online-time
// and pay rules that grant chances. Every operation answers with the reply the
// client reads ({code, msg, data}). Thread-safe.
class MiniGameState {
public:
    // Menu data of 19 and 20: the samples with the state applied.
    base::Value luckFlopMenu() const;
    base::Value infiniteRechargeMenu() const;

    // "/getprop/luckflop": remarks "1" platinum, anything else supreme.
    base::Value flop(const std::string& remarks);
    // "/luckflop/get": claims the online-time rule of those minutes.
    base::Value claimTokens(const std::string& minutes);
    // "/infinitebrush/start", "/infinitebrush/end" (the tap count) and
    // "/infinitebrush/getall" (remarks "1" online-time rules, "2" pay rules).
    base::Value startRound();
    base::Value endRound(const std::string& taps);
    base::Value claimChances(const std::string& remarks);

private:
    struct Kind {
        int64_t coins;
        int64_t streak;
    };

    mutable std::mutex mutex_;
    Kind platinum_{3, 0};
    Kind supreme_{1, 0};
    unsigned long guesses_ = 0;
    int64_t tokenRules_[3] = {2, 1, 0};  // is_get of the 30, 60 and 90 minute rules
    int64_t chances_ = 3;
    bool roundOn_ = false;
    int64_t timeRules_[3] = {1, 0, 0};
    int64_t payRules_[3] = {1, 0, 0};
};
