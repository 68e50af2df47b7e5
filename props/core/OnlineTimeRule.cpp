/*
 * Builds a time-online rule from JSON; LFTime_rules and IRTime_rules are aliases of this class, so
 * a changed key affects both.
 */
#include "props/core/OnlineTimeRule.h"

#include "props/core/JsonModel.h"

OnlineTimeRule OnlineTimeRule::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("online_times", &OnlineTimeRule::online_times),
                          JsonModel::field("get_nums", &OnlineTimeRule::get_nums),
                          JsonModel::field("is_get", &OnlineTimeRule::is_get));
}
