/*
 * Builds the whole welfare grid from one JSON object: list brings the rows, each with its own
 * cells in pay_rules, and horizontal_title the columns.
 */
#include "props/core/OTMenu_Info.h"

#include "props/core/JsonModel.h"

OTMenu_Info OTMenu_Info::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("list", &OTMenu_Info::list),
                          JsonModel::field("online_times", &OTMenu_Info::online_times),
                          JsonModel::field("total_money", &OTMenu_Info::total_money),
                          JsonModel::field("horizontal_title", &OTMenu_Info::horizontal_title));
}
