/*
 * Reads the shared header fields from the same JSON object that holds the page's "menu_info".
 */
#include "props/core/PropsPageHeader.h"

#include "props/core/JsonModel.h"

// Uses fill on the existing object, not map, because the header is the base part of a model
// already being built: PropsPageModel::fromJson calls this first and adds menu_info afterwards.
void PropsPageHeader::readHeader(const base::Value& json) {
    JsonModel::fill(*this, json, JsonModel::field("rule_1", &PropsPageHeader::rule_1),
                    JsonModel::field("rule_2", &PropsPageHeader::rule_2),
                    JsonModel::field("rule_3", &PropsPageHeader::rule_3), JsonModel::field("id", &PropsPageHeader::ID),
                    JsonModel::field("game_id", &PropsPageHeader::game_id),
                    JsonModel::field("title", &PropsPageHeader::title),
                    JsonModel::field("role_id", &PropsPageHeader::role_id),
                    JsonModel::field("day_gift_get", &PropsPageHeader::day_gift_get),
                    JsonModel::field("menu_id", &PropsPageHeader::menu_id),
                    JsonModel::field("server_id", &PropsPageHeader::server_id));
}
