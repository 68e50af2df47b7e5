/*
 * Builds a Menu_Info by pairing each JSON key with the member that takes its value; JsonModel does
 * the reading.
 */
#include "props/core/Menu_Info.h"

#include "props/core/JsonModel.h"

Menu_Info Menu_Info::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("get_nums", &Menu_Info::get_nums),
                          JsonModel::field("total_money", &Menu_Info::total_money),
                          JsonModel::field("list", &Menu_Info::list));
}
