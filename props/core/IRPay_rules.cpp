/*
 * Reads one payment rule; total_money is an integer here, so a JSON 99.5 is cut to 99.
 */
#include "props/core/IRPay_rules.h"

#include "props/core/JsonModel.h"

IRPay_rules IRPay_rules::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("total_money", &IRPay_rules::total_money),
                          JsonModel::field("get_nums", &IRPay_rules::get_nums),
                          JsonModel::field("is_get", &IRPay_rules::is_get));
}
