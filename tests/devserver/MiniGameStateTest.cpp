#include "devserver/MiniGameState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string code(const base::Value& reply) { return base::describeKey(reply, "code"); }

// Guesses spend a token of their kind unless its streak runs; every other guess is
// right; three right in a row win the grand prize; the menu shows what is left.
TEST(MiniGameStateTest, GuessesSpendTokensAndKeepTheStreak) {
    MiniGameState state;
    struct Step {
        const char* remarks;
        const char* code;
        int64_t bj, zz, p, z;  // after the step
    };
    const Step steps[] = {
        {"1", "200", 2, 1, 1, 0},  // right: platinum streak 1
        {"1", "500", 2, 1, 0, 0},  // wrong, free while the streak ran
        {"2", "200", 2, 0, 0, 1},
        {"2", "500", 2, 0, 0, 0},
        {"2", "400", 2, 0, 0, 0},  // no supreme token left
        {"1", "200", 1, 0, 1, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(code(state.flop(s.remarks)), s.code) << s.remarks;
        const base::Value menu = state.luckFlopMenu();
        EXPECT_EQ(menu["menu_info"]["coin"]["bj_coin"], s.bj);
        EXPECT_EQ(menu["menu_info"]["coin"]["zz_coin"], s.zz);
        EXPECT_EQ(menu["menu_info"]["config"]["bj_progress_bar"], s.p);
        EXPECT_EQ(menu["menu_info"]["config"]["zz_progress_bar"], s.z);
    }
    EXPECT_EQ(code(state.claimTokens("60")), "200");
    EXPECT_EQ(code(state.claimTokens("60")), "400") << "once only";
    EXPECT_EQ(code(state.claimTokens("90")), "400") << "not earned";
    EXPECT_EQ(state.luckFlopMenu()["menu_info"]["coin"]["bj_coin"], 3);
}

// A round spends a chance and ends once with a multiplier by the taps; claims add
// the earned chances of their kind.
TEST(MiniGameStateTest, RoundsSpendChancesAndClaimsAddThem) {
    MiniGameState state;
    EXPECT_EQ(code(state.endRound("5")), "400") << "no round under way";
    EXPECT_EQ(code(state.startRound()), "200");
    const base::Value end = state.endRound("23");
    EXPECT_EQ(code(end), "200");
    EXPECT_EQ(base::describeKey(end, "msg"), "3");
    EXPECT_EQ(code(state.endRound("23")), "400");
    EXPECT_EQ(state.infiniteRechargeMenu()["menu_info"]["config"]["nums"], 2);
    EXPECT_EQ(code(state.claimChances("2")), "200");
    EXPECT_EQ(code(state.claimChances("2")), "400");
    EXPECT_EQ(state.infiniteRechargeMenu()["menu_info"]["config"]["nums"], 4);
    EXPECT_EQ(state.infiniteRechargeMenu()["menu_info"]["config"]["pay_rules"][0]["is_get"], 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(code(state.startRound()), "200");
        state.endRound("0");
    }
    EXPECT_EQ(code(state.startRound()), "400") << "no chance left";
}

}  // namespace
