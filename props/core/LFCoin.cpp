/*
 * Reads the two token balances; one missing from the JSON counts as 0.
 */
#include "props/core/LFCoin.h"

#include "props/core/JsonModel.h"

LFCoin LFCoin::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("bj_coin", &LFCoin::bj_coin),
                          JsonModel::field("zz_coin", &LFCoin::zz_coin));
}
