/*
 * Maps one activity and its nested tiers from JSON, with keys spelled like the members except id,
 * which fills ID. total_money stays a text, while refresh_time and day_nums become integers.
 */
#include "props/core/TCList.h"

#include "props/core/JsonModel.h"

TCList TCList::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("id", &TCList::ID),
                          JsonModel::field("title", &TCList::title),
                          JsonModel::field("content", &TCList::content),
                          JsonModel::field("total_money", &TCList::total_money),
                          JsonModel::field("refresh_time", &TCList::refresh_time),
                          JsonModel::field("day_nums", &TCList::day_nums),
                          JsonModel::field("list", &TCList::list));
}
