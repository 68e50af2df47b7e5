/*
 * Reads one rule row; BTList makes one for each object in its rules array.
 */
#include "props/core/BTRules.h"

#include "props/core/JsonModel.h"

BTRules BTRules::fromJson(const base::Value& json) {
    // online_times stays text, so a JSON number 30 becomes "30".
    return JsonModel::map(json,
                          JsonModel::field("id", &BTRules::ID),
                          JsonModel::field("online_times", &BTRules::online_times),
                          JsonModel::field("get_nums", &BTRules::get_nums),
                          JsonModel::field("is_open", &BTRules::is_open),
                          JsonModel::field("is_get", &BTRules::is_get));
}
