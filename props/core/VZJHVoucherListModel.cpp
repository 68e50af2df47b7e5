/*
 * Maps one recommended game from its JSON object. The key "id" fills the member ID; for the other
 * rows the key and the member share a name, so renaming a member must leave the key text alone.
 */
#include "props/core/VZJHVoucherListModel.h"

#include "props/core/JsonModel.h"

VZJHVoucherListModel VZJHVoucherListModel::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("id", &VZJHVoucherListModel::ID),
                          JsonModel::field("game_name", &VZJHVoucherListModel::game_name),
                          JsonModel::field("game_bigico", &VZJHVoucherListModel::game_bigico),
                          JsonModel::field("game_introduction", &VZJHVoucherListModel::game_introduction),
                          JsonModel::field("ios_down_url", &VZJHVoucherListModel::ios_down_url));
}
