/*
 * Reads the middle level of the red-dot reply, its "list".
 */
#include "props/core/VZRedlist.h"

#include "props/core/JsonModel.h"

VZRedlist VZRedlist::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("list", &VZRedlist::list));
}
