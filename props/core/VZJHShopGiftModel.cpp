/*
 * Maps one coin-shop gift and its prizes from JSON. The key "id" goes to the member ID, while the
 * other keys match their members' names; status starts at 0, so it reads as not exchanged until
 * filled.
 */
#include "props/core/VZJHShopGiftModel.h"

#include "props/core/JsonModel.h"

VZJHShopGiftModel VZJHShopGiftModel::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("id", &VZJHShopGiftModel::ID),
                          JsonModel::field("status", &VZJHShopGiftModel::status),
                          JsonModel::field("title", &VZJHShopGiftModel::title),
                          JsonModel::field("contents", &VZJHShopGiftModel::contents),
                          JsonModel::field("coins", &VZJHShopGiftModel::coins),
                          JsonModel::field("items", &VZJHShopGiftModel::items));
}
