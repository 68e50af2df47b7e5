#pragma once

#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "props/core/VZJHQuestionAireModel.h"

// The answers of one questionnaire step as the submit sends them: one record per
// question, in list order, {"questionId": id, "answer": [texts]}. A single-choice or
// free-text question sends its answer, a multiple-choice question its chosen texts
// in option order; on step 3 (the form) every question sends its field's text,
// whatever its type. A missing id is sent as null, a missing answer as the empty
// text. Stateless.
class QuestionnaireAnswers {
public:
    // fieldTexts: the form's field texts by question index (step 3 only; a question
    // without one sends the empty text).
    static base::Value answerArray(const VZJHQuestionAireModel& model, const std::vector<std::string>& fieldTexts);
    // The submit parameters: "themeId", "steps" (the step text as the model holds
    // it) and the compact JSON text of the answer array under "answers" (step 1),
    // "answers2" (2) or "answers3" (3); any other step carries no answers.
    static base::Value submitParams(const VZJHQuestionAireModel& model, const std::vector<std::string>& fieldTexts);
    // The step as a number: its leading digits, 0 when missing or not a number.
    static long number(const std::optional<std::string>& text);
};
