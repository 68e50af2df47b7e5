/*
 * Maps one menu's flag from JSON; red_status starts at 0, which means nothing new.
 */
#include "props/core/VZRedlistItem.h"

#include "props/core/JsonModel.h"

VZRedlistItem VZRedlistItem::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("menu_id", &VZRedlistItem::menu_id),
                          JsonModel::field("red_status", &VZRedlistItem::red_status));
}
