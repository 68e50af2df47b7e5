/*
 * Reads the page's game settings, left empty when "config" is no object.
 */
#include "props/core/IRMenu_Info.h"

#include "props/core/JsonModel.h"

IRMenu_Info IRMenu_Info::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("config", &IRMenu_Info::config));
}
