/*
 * Maps one menu entry member by member; the times are taken as converted, with no range check
 * here.
 */
#include "props/core/VZJHMenu_list.h"

#include "platform/base/Json.h"

VZJHMenu_list VZJHMenu_list::fromJson(const base::Value& json) {
    VZJHMenu_list menu;
    menu.menu_id = base::Json::text(base::find(json, "menu_id"));
    menu.first_times = base::Json::integer(base::find(json, "first_times"));
    menu.extend_time = base::Json::integer(base::find(json, "extend_time"));
    return menu;
}
