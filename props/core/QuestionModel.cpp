/*
 * Builds a question from JSON by pairing each key with the member it fills, while JsonModel::map
 * does the reading. Keys and members are spelled alike except id, which fills ID. A new member
 * stays at its default until it gets a pair here.
 */
#include "props/core/QuestionModel.h"

#include "props/core/JsonModel.h"

QuestionModel QuestionModel::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("id", &QuestionModel::ID),
                          JsonModel::field("title", &QuestionModel::title),
                          JsonModel::field("contents", &QuestionModel::contents),
                          JsonModel::field("options", &QuestionModel::options),
                          JsonModel::field("types", &QuestionModel::types),
                          JsonModel::field("answer", &QuestionModel::answer),
                          JsonModel::field("answerArr", &QuestionModel::answerArr),
                          JsonModel::field("gameId", &QuestionModel::gameId),
                          JsonModel::field("openStatus", &QuestionModel::openStatus));
}
