/*
 * Reads the game's settings, amounts and both rule lists from one object.
 */
#include "props/core/IRConfig.h"

#include "props/core/JsonModel.h"

IRConfig IRConfig::fromJson(const base::Value& json) {
    // money_list holds texts but select_money is an integer: [10, 20] and 20 give "10", "20" and
    // 20, so finding the selected amount needs a conversion.
    return JsonModel::map(json,
                          JsonModel::field("title", &IRConfig::title),
                          JsonModel::field("content", &IRConfig::content),
                          JsonModel::field("rules", &IRConfig::rules),
                          JsonModel::field("money_list", &IRConfig::money_list),
                          JsonModel::field("select_money", &IRConfig::select_money),
                          JsonModel::field("online_time_rules", &IRConfig::online_time_rules),
                          JsonModel::field("pay_rules", &IRConfig::pay_rules),
                          JsonModel::field("nums", &IRConfig::nums));
}
