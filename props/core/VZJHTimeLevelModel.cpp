/*
 * Builds the level-reached offer from its price, title and items.
 */
#include "props/core/VZJHTimeLevelModel.h"

#include "platform/base/Json.h"

VZJHTimeLevelModel VZJHTimeLevelModel::fromJson(const base::Value& json) {
    VZJHTimeLevelModel model;
    model.money = base::Json::text(base::find(json, "money"));
    model.title = base::Json::text(base::find(json, "title"));
    // Items keep the array's order, which is the order a reader sees.
    for (const base::Value& entry : base::Json::array(json, "items")) model.items.push_back(VZJHTLFitems::fromJson(entry));
    return model;
}
