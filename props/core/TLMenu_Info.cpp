/*
 * Maps the current offer and its packs from keys spelled like the members. refresh_time is an
 * optional text here, unlike the integer of the same name in TCList, so it must be converted
 * before it can be counted down.
 */
#include "props/core/TLMenu_Info.h"

#include "props/core/JsonModel.h"

TLMenu_Info TLMenu_Info::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("gift_no_name", &TLMenu_Info::gift_no_name),
                          JsonModel::field("day", &TLMenu_Info::day),
                          JsonModel::field("gift_no", &TLMenu_Info::gift_no),
                          JsonModel::field("name", &TLMenu_Info::name),
                          JsonModel::field("cache", &TLMenu_Info::cache),
                          JsonModel::field("refresh_time", &TLMenu_Info::refresh_time),
                          JsonModel::field("list", &TLMenu_Info::list));
}
