/*
 * Reads the red-dot reply from its top level, the key "data".
 */
#include "props/core/VZRedlistData.h"

#include "props/core/JsonModel.h"

VZRedlistData VZRedlistData::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("data", &VZRedlistData::data));
}
