/*
 * Maps the welfare turntable's data from JSON. Despite the plural key, rare_items is read as a
 * single prize, while items is a list; welfare_nums starts at 0, meaning no draws left.
 */
#include "props/core/WTMenu_Info.h"

#include "props/core/JsonModel.h"

WTMenu_Info WTMenu_Info::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("title", &WTMenu_Info::title),
                          JsonModel::field("rule_content", &WTMenu_Info::rule_content),
                          JsonModel::field("welfare_nums", &WTMenu_Info::welfare_nums),
                          JsonModel::field("items", &WTMenu_Info::items),
                          JsonModel::field("rare_items", &WTMenu_Info::rare_items));
}
