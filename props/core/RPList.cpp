/*
 * Fills one activatable entry, with its two prize lists, from a JSON object. Keys and members are
 * spelled alike except id, which fills ID. The flags and counts are plain integers without an
 * absent state, so a 0 does not tell whether the server sent one; the texts and lists are optional
 * and can show that they are missing.
 */
#include "props/core/RPList.h"

#include "props/core/JsonModel.h"

RPList RPList::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("id", &RPList::ID),
                          JsonModel::field("title", &RPList::title),
                          JsonModel::field("rule_content", &RPList::rule_content),
                          JsonModel::field("money", &RPList::money),
                          JsonModel::field("prop_img", &RPList::prop_img),
                          JsonModel::field("game_coin", &RPList::game_coin),
                          JsonModel::field("is_open", &RPList::is_open),
                          JsonModel::field("is_buy", &RPList::is_buy),
                          JsonModel::field("prop_get", &RPList::prop_get),
                          JsonModel::field("free_times", &RPList::free_times),
                          JsonModel::field("welfare_nums", &RPList::welfare_nums),
                          JsonModel::field("super_welfare_nums", &RPList::super_welfare_nums),
                          JsonModel::field("free_items", &RPList::free_items),
                          JsonModel::field("items", &RPList::items));
}
