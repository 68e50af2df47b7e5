/*
 * Checks how the answers of a questionnaire become request parameters. submitParams picks the
 * answers key by the model's step and sends the answers as JSON text; answerArray gives such a
 * list before it is turned into text, and number reads a step from its string. The cases pair
 * inputs with exact expected output and need no page or server.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "props/core/QuestionnaireAnswers.h"

namespace {

// A null id leaves ID unset rather than empty, which is what makes the request carry a null
// questionId.
QuestionModel question(const char* id, const char* types, std::optional<std::string> answer = std::nullopt,
                       std::optional<std::vector<std::string>> answerArr = std::nullopt) {
    QuestionModel q;
    if (id) q.ID = id;
    q.types = types;
    q.answer = std::move(answer);
    q.answerArr = std::move(answerArr);
    return q;
}

TEST(QuestionnaireAnswersTest, EachStepSendsItsAnswersUnderItsOwnKey) {
    struct Case {
        const char* steps;
        std::vector<QuestionModel> questions;
        std::vector<std::string> fields;
        const char* key;      // nullptr: no answers key
        const char* answers;  // the JSON text sent
    };
    // Steps 1, 2 and 3 use answers, answers2 and answers3; steps 5 and x get no such key. In steps
    // 1 and 2, type 2 sends its answerArr, while types 1 and 4 wrap their single answer in an
    // array. In step 3 fields are matched by position: with two questions and one field, the
    // second question sends an empty text.
    const Case cases[] = {
        {"1", {question("11", "1", "A"), question("12", "2", std::nullopt, std::vector<std::string>{"x", "y"})},
         {}, "answers", R"([{"questionId":"11","answer":["A"]},{"questionId":"12","answer":["x","y"]}])"},
        {"2", {question("11", "1", "A"), question("12", "2", std::nullopt, std::vector<std::string>{"x", "y"})},
         {}, "answers2", R"([{"questionId":"11","answer":["A"]},{"questionId":"12","answer":["x","y"]}])"},
        {"2", {question("21", "4", "自由文字")}, {}, "answers2", R"([{"questionId":"21","answer":["自由文字"]}])"},
        // The form: every question sends its field's text, whatever its type.
        {"3", {question("31", "3"), question("32", "1", "ignored"), question("33", "2")},
         {"张三", "138", "北京"}, "answers3",
         R"([{"questionId":"31","answer":["张三"]},{"questionId":"32","answer":["138"]},{"questionId":"33","answer":["北京"]}])"},
        {"3", {question("31", "3"), question("32", "3")}, {"only one"}, "answers3",
         R"([{"questionId":"31","answer":["only one"]},{"questionId":"32","answer":[""]}])"},
        {"5", {question("11", "1", "A")}, {}, nullptr, nullptr},
        {"x", {question("11", "1", "A")}, {}, nullptr, nullptr},
        // A question without id or answer: null id, empty text.
        {"1", {question(nullptr, "1")}, {}, "answers", R"([{"questionId":null,"answer":[""]}])"},
        {"1", {}, {}, "answers", "[]"},
        // Quotes and backslashes are escaped by the JSON writer.
        {"1", {question("1\"", "1", "a\"b\\c")}, {}, "answers", R"([{"questionId":"1\"","answer":["a\"b\\c"]}])"},
    };
    for (const Case& c : cases) {
        VZJHQuestionAireModel model;
        model.themeId = "7";
        model.steps = c.steps;
        model.list = c.questions;
        const base::Value params = QuestionnaireAnswers::submitParams(model, c.fields);
        // The whole object is compared, so for steps 5 and x this also proves that no answers key
        // was added. The answers are compared as one string, not as an array.
        base::Value expected = {{"themeId", "7"}, {"steps", c.steps}};
        if (c.key) expected[c.key] = c.answers;
        EXPECT_EQ(params, expected) << c.steps << " " << (c.answers ? c.answers : "");
    }
}

TEST(QuestionnaireAnswersTest, MultipleChoiceSendsItsTextsInOptionOrder) {
    VZJHQuestionAireModel model;
    model.steps = "1";
    model.list = std::vector<QuestionModel>{question("12", "2", std::nullopt, std::vector<std::string>{"first", "third"})};
    EXPECT_EQ(base::Json::writeCompact(QuestionnaireAnswers::answerArray(model, {})),
              R"([{"questionId":"12","answer":["first","third"]}])");
}

TEST(QuestionnaireAnswersTest, StepNumbersReadTheLeadingDigits) {
    struct Case {
        std::optional<std::string> text;
        long number;
    };
    // Reading stops at the first non-digit: 12x gives 12, while x, an empty text and no text give
    // 0.
    const Case cases[] = {{"1", 1}, {"3", 3}, {"12x", 12}, {"x", 0}, {"", 0}, {std::nullopt, 0}};
    for (const Case& c : cases) EXPECT_EQ(QuestionnaireAnswers::number(c.text), c.number) << c.text.value_or("none");
}

}  // namespace
