/*
 * Holds one questionnaire step, questions included, after fromJson has read it. Each member is
 * optional, so a reader has to test for a value before using it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/QuestionModel.h"

// The questionnaire's current step as the server gives it.
class VZJHQuestionAireModel {
public:
    static VZJHQuestionAireModel fromJson(const base::Value& json);

    std::optional<std::string> themeId;
    std::optional<std::string> title;
    std::optional<std::string> contents;
    std::optional<std::vector<QuestionModel>> list;  // the questions
    // A text, so it is compared with "1", not with the number 1.
    std::optional<std::string> steps;  // "1", "2" or "3"
    std::optional<std::string> status;  // "1" completed
    std::optional<std::string> rules;
    std::optional<std::string> questionTitle;
    std::optional<std::string> questionContent;
};
