/*
 * Reads one tier together with its reward items.
 */
#include "props/core/HGProp_List.h"

#include "props/core/JsonModel.h"

HGProp_List HGProp_List::fromJson(const base::Value& json) {
    // The flags are integers, so true reads as 1 and a missing one as 0, while total_money stays
    // text: 100 becomes "100".
    return JsonModel::map(json,
                          JsonModel::field("id", &HGProp_List::ID),
                          JsonModel::field("contents", &HGProp_List::contents),
                          JsonModel::field("title", &HGProp_List::title),
                          JsonModel::field("total_money", &HGProp_List::total_money),
                          JsonModel::field("is_open", &HGProp_List::is_open),
                          JsonModel::field("is_get", &HGProp_List::is_get),
                          JsonModel::field("items", &HGProp_List::items));
}
