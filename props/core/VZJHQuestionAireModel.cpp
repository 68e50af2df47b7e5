/*
 * Fills the questionnaire's current step from parsed JSON: a table pairs each key with a member,
 * and JsonModel::map builds the object from it. Only keys named in the table are read here, so a
 * new member stays unset until it gets its own row.
 */
#include "props/core/VZJHQuestionAireModel.h"

#include "props/core/JsonModel.h"

VZJHQuestionAireModel VZJHQuestionAireModel::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("themeId", &VZJHQuestionAireModel::themeId),
                          JsonModel::field("title", &VZJHQuestionAireModel::title),
                          JsonModel::field("contents", &VZJHQuestionAireModel::contents),
                          JsonModel::field("list", &VZJHQuestionAireModel::list),
                          JsonModel::field("steps", &VZJHQuestionAireModel::steps),
                          JsonModel::field("status", &VZJHQuestionAireModel::status),
                          JsonModel::field("rules", &VZJHQuestionAireModel::rules),
                          JsonModel::field("questionTitle", &VZJHQuestionAireModel::questionTitle),
                          JsonModel::field("questionContent", &VZJHQuestionAireModel::questionContent));
}
