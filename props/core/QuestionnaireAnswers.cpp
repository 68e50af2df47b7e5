/*
 * Turns one questionnaire step and the player's input into submit parameters. submitParams picks
 * the parameter name by step number and stores under it the JSON text of what answerArray builds.
 * Both read the step through number(), because the model holds steps and question types as texts.
 */
#include "props/core/QuestionnaireAnswers.h"

#include "platform/base/Json.h"

namespace {

constexpr long kFormStep = 3;
constexpr long kMultipleChoice = 2;

}  // namespace

long QuestionnaireAnswers::number(const std::optional<std::string>& text) {
    if (!text) return 0;
    const base::Value value(*text);
    return static_cast<long>(base::Json::integer(&value));
}

base::Value QuestionnaireAnswers::answerArray(const VZJHQuestionAireModel& model,
                                              const std::vector<std::string>& fieldTexts) {
    base::Value records = base::Value::array();
    if (!model.list) return records;
    // The step decides for the whole list: on step 3 the question types are not looked at, and
    // texts are matched by index, so fieldTexts must be in list order.
    const bool form = number(model.steps) == kFormStep;
    for (size_t i = 0; i < model.list->size(); ++i) {
        const QuestionModel& question = (*model.list)[i];
        base::Value answer = base::Value::array();
        if (form) {
            answer.push_back(i < fieldTexts.size() ? fieldTexts[i] : std::string());
        } else if (number(question.types) == kMultipleChoice) {
            // With nothing chosen the loop adds nothing and the answer is an empty array, whereas
            // the other two branches push exactly one text, which may be empty.
            for (const std::string& text : question.answerArr.value_or(std::vector<std::string>{})) answer.push_back(text);
        } else {
            answer.push_back(question.answer.value_or(""));
        }
        base::Value record = base::Value::object();
        record["questionId"] = question.ID ? base::Value(*question.ID) : base::Value();
        record["answer"] = std::move(answer);
        records.push_back(std::move(record));
    }
    return records;
}

base::Value QuestionnaireAnswers::submitParams(const VZJHQuestionAireModel& model,
                                               const std::vector<std::string>& fieldTexts) {
    base::Value params = base::Value::object();
    if (model.themeId) params["themeId"] = *model.themeId;
    if (model.steps) params["steps"] = *model.steps;
    static const char* const keys[] = {"answers", "answers2", "answers3"};
    const long step = number(model.steps);
    // The range check guards the array index: step 2 reads keys[1], "answers2", while a missing
    // step counts as 0 and adds no answers. The value is a JSON text, not a nested array.
    if (step >= 1 && step <= 3) params[keys[step - 1]] = base::Json::writeCompact(answerArray(model, fieldTexts));
    return params;
}
