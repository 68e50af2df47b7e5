/*
 * Maps the total_money text and the list of activities from keys spelled like the members.
 */
#include "props/core/TCMenu_Info.h"

#include "props/core/JsonModel.h"

TCMenu_Info TCMenu_Info::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("total_money", &TCMenu_Info::total_money),
                          JsonModel::field("list", &TCMenu_Info::list));
}
