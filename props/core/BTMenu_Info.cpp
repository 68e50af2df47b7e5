/*
 * Wraps the page's turntable, which stays empty unless "list" is an object.
 */
#include "props/core/BTMenu_Info.h"

#include "props/core/JsonModel.h"

BTMenu_Info BTMenu_Info::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("list", &BTMenu_Info::list));
}
