/*
 * Maps an option's text and chosen flag from JSON keys spelled exactly like the members.
 */
#include "props/core/QuestionOptionModel.h"

#include "props/core/JsonModel.h"

QuestionOptionModel QuestionOptionModel::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("content", &QuestionOptionModel::content),
                          JsonModel::field("isSelected", &QuestionOptionModel::isSelected));
}
