/*
 * Maps one tier and its prizes from keys spelled like the members. sendertitle is not among them,
 * so a freshly read tier has no caption and the page has to set it again after each read.
 */
#include "props/core/TCSBList.h"

#include "props/core/JsonModel.h"

TCSBList TCSBList::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("full_id", &TCSBList::full_id),
                          JsonModel::field("title", &TCSBList::title),
                          JsonModel::field("total_money", &TCSBList::total_money),
                          JsonModel::field("content", &TCSBList::content),
                          JsonModel::field("is_open", &TCSBList::is_open),
                          JsonModel::field("is_get", &TCSBList::is_get),
                          JsonModel::field("items", &TCSBList::items));
}
