/*
 * Reads the questionnaire's gift list by hand, one key at a time.
 */
#include "props/core/VZJHQuestionGiftModel.h"

#include "platform/base/Json.h"

VZJHQuestionGiftModel VZJHQuestionGiftModel::fromJson(const base::Value& json) {
    VZJHQuestionGiftModel model;
    model.theme_id = base::Json::text(base::find(json, "theme_id"));
    for (const base::Value& entry : base::Json::array(json, "list")) {
        // Entries of other kinds are dropped, so list can be shorter than the array.
        if (entry.is_object()) model.list.push_back(VZJHQGitems::fromJson(entry));
    }
    return model;
}
