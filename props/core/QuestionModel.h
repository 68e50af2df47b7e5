#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/QuestionOptionModel.h"

// One question of the questionnaire.
class QuestionModel {
public:
    static QuestionModel fromJson(const base::Value& json);

    std::optional<std::string> ID;  // "id"; sent back as questionId
    std::optional<std::string> title;
    std::optional<std::string> contents;  // JSON text of the option texts
    std::optional<std::vector<QuestionOptionModel>> options;  // built from contents when the reply is read
    std::optional<std::string> types;  // "1" single, "2" multiple choice, "3" form field, "4" free text
    std::optional<std::string> answer;  // set by the page
    std::optional<std::vector<std::string>> answerArr;  // set by the page
    std::optional<std::string> gameId;
    std::optional<std::string> openStatus;
};
