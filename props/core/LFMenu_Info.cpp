/*
 * Reads packs, balances and settings from one object; a missing part does not affect the other
 * two.
 */
#include "props/core/LFMenu_Info.h"

#include "props/core/JsonModel.h"

LFMenu_Info LFMenu_Info::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("list", &LFMenu_Info::list),
                          JsonModel::field("coin", &LFMenu_Info::coin),
                          JsonModel::field("config", &LFMenu_Info::config));
}
