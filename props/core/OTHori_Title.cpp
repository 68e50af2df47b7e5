/*
 * Builds one grid column from JSON through JsonModel's key-to-member pairs; the key "id" fills ID,
 * the one pair whose spellings differ.
 */
#include "props/core/OTHori_Title.h"

#include "props/core/JsonModel.h"

OTHori_Title OTHori_Title::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("id", &OTHori_Title::ID),
                          JsonModel::field("title", &OTHori_Title::title),
                          JsonModel::field("contents", &OTHori_Title::contents),
                          JsonModel::field("total_money", &OTHori_Title::total_money));
}
