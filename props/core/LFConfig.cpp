/*
 * Reads the game's settings, with platinum (bj) and supreme (zz) data in matching pairs.
 */
#include "props/core/LFConfig.h"

#include "props/core/JsonModel.h"

LFConfig LFConfig::fromJson(const base::Value& json) {
    // The item lists need arrays and the two _curr prizes an object; another shape leaves them
    // empty. Progress is not clamped, so a 5 stays 5.
    return JsonModel::map(json,
                          JsonModel::field("rules", &LFConfig::rules),
                          JsonModel::field("bj_progress_bar", &LFConfig::bj_progress_bar),
                          JsonModel::field("zz_progress_bar", &LFConfig::zz_progress_bar),
                          JsonModel::field("bj_items", &LFConfig::bj_items),
                          JsonModel::field("zz_items", &LFConfig::zz_items),
                          JsonModel::field("bj_items_curr", &LFConfig::bj_items_curr),
                          JsonModel::field("zz_items_curr", &LFConfig::zz_items_curr),
                          JsonModel::field("online_time_rules", &LFConfig::online_time_rules));
}
