/*
 * Reads the page's entries from one key, list, as RPList records.
 */
#include "props/core/RPMenu_Info.h"

#include "props/core/JsonModel.h"

RPMenu_Info RPMenu_Info::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("list", &RPMenu_Info::list));
}
