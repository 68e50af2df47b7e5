/*
 * Holds the page's one activity; an array under "list" leaves it empty.
 */
#include "props/core/HGMenu_Info.h"

#include "props/core/JsonModel.h"

HGMenu_Info HGMenu_Info::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("list", &HGMenu_Info::list));
}
