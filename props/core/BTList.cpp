/*
 * Builds the turntable from JSON, leaving nested rules and prizes to their own fromJson.
 */
#include "props/core/BTList.h"

#include "props/core/JsonModel.h"

BTList BTList::fromJson(const base::Value& json) {
    // A missing "items" leaves the optional empty, while [] gives a present list with no prizes.
    return JsonModel::map(json,
                          JsonModel::field("id", &BTList::ID),
                          JsonModel::field("title", &BTList::title),
                          JsonModel::field("content", &BTList::content),
                          JsonModel::field("bugs_nums", &BTList::bugs_nums),
                          JsonModel::field("rules", &BTList::rules),
                          JsonModel::field("items", &BTList::items),
                          JsonModel::field("rare_items", &BTList::rare_items));
}
