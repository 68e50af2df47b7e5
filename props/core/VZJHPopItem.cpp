/*
 * Maps one reply entry member by member; is_status is stored whatever its value, leaving the
 * decision to the reader.
 */
#include "props/core/VZJHPopItem.h"

#include "platform/base/Json.h"

VZJHPopItem VZJHPopItem::fromJson(const base::Value& json) {
    VZJHPopItem item;
    item.menu_id = base::Json::text(base::find(json, "menu_id"));
    item.is_status = base::Json::integer(base::find(json, "is_status"));
    item.theme_id = base::Json::text(base::find(json, "theme_id"));
    return item;
}
