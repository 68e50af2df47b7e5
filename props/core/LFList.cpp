/*
 * Reads one token pack and its items.
 */
#include "props/core/LFList.h"

#include "props/core/JsonModel.h"

LFList LFList::fromJson(const base::Value& json) {
    // money stays text, so it needs converting before any arithmetic, unlike the integer balances
    // of LFCoin.
    return JsonModel::map(json,
                          JsonModel::field("id", &LFList::ID),
                          JsonModel::field("money", &LFList::money),
                          JsonModel::field("title", &LFList::title),
                          JsonModel::field("content", &LFList::content),
                          JsonModel::field("items", &LFList::items));
}
