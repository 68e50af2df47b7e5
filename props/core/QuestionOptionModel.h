#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Value.h"

// One option of a questionnaire question.
class QuestionOptionModel {
public:
    static QuestionOptionModel fromJson(const base::Value& json);

    std::optional<std::string> content;
    bool isSelected = false;  // chosen by the player
};
