/*
 * Maps the super turntable's texts, draw counts and prizes from keys spelled like the members. The
 * member types set the expected shapes: select_extra_items takes a single record, items a list of
 * them.
 */
#include "props/core/STMenu_Info.h"

#include "props/core/JsonModel.h"

STMenu_Info STMenu_Info::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("title", &STMenu_Info::title),
                          JsonModel::field("rule_content", &STMenu_Info::rule_content),
                          JsonModel::field("super_welfare_nums", &STMenu_Info::super_welfare_nums),
                          JsonModel::field("extra_items_nums", &STMenu_Info::extra_items_nums),
                          JsonModel::field("super_welfare_nums_use", &STMenu_Info::super_welfare_nums_use),
                          JsonModel::field("select_extra_items", &STMenu_Info::select_extra_items),
                          JsonModel::field("items", &STMenu_Info::items));
}
