/*
 * Builds one grid row, cells included, from JSON. Its online_times is in minutes while the grid's
 * is in seconds, so a row of "30" compares with 1800 there.
 */
#include "props/core/OTMenu_InfoList.h"

#include "props/core/JsonModel.h"

OTMenu_InfoList OTMenu_InfoList::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("tid", &OTMenu_InfoList::tid),
                          JsonModel::field("title", &OTMenu_InfoList::title),
                          JsonModel::field("contents", &OTMenu_InfoList::contents),
                          JsonModel::field("online_times", &OTMenu_InfoList::online_times),
                          JsonModel::field("pay_rules", &OTMenu_InfoList::pay_rules));
}
