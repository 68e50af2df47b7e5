/*
 * Builds one grid cell from JSON; the key "items" is plural but fills a single OTItems, not a list
 * of them.
 */
#include "props/core/OTPay_Rules.h"

#include "props/core/JsonModel.h"

OTPay_Rules OTPay_Rules::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("pid", &OTPay_Rules::pid),
                          JsonModel::field("is_open", &OTPay_Rules::is_open),
                          JsonModel::field("is_get", &OTPay_Rules::is_get),
                          JsonModel::field("items", &OTPay_Rules::items));
}
