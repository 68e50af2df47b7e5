/*
 * Maps one sign-in stage from its JSON object. gift_status starts at 0, so a stage whose status is
 * not filled in reads as not yet reachable.
 */
#include "props/core/VZJHShopCoinModel.h"

#include "props/core/JsonModel.h"

VZJHShopCoinModel VZJHShopCoinModel::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("gift_id", &VZJHShopCoinModel::gift_id),
                          JsonModel::field("gift_status", &VZJHShopCoinModel::gift_status),
                          JsonModel::field("gift_title", &VZJHShopCoinModel::gift_title),
                          JsonModel::field("gift_desc", &VZJHShopCoinModel::gift_desc));
}
