/*
 * Reads the activity and its tiers, each tier built by HGProp_List.
 */
#include "props/core/HGList.h"

#include "props/core/JsonModel.h"

HGList HGList::fromJson(const base::Value& json) {
    // The times stay text and are not parsed or compared here; a numeric 0 becomes "0".
    return JsonModel::map(json,
                          JsonModel::field("prop_list", &HGList::prop_list),
                          JsonModel::field("id", &HGList::ID),
                          JsonModel::field("contents", &HGList::contents),
                          JsonModel::field("title", &HGList::title),
                          JsonModel::field("start_time", &HGList::start_time),
                          JsonModel::field("end_time", &HGList::end_time));
}
