/*
 * Drives the questionnaire page against a fake server, from the fetch of a step through answering
 * it to the submit and the fetch that follows. Binding the page fetches the step; its steps and
 * status values then decide between single questions, a form and a completed notice. Tests either
 * install answers by path beforehand, or install none and end the waiting request by hand to
 * control when and how it finishes. Requests add up over a test, so loops compare counts taken
 * before and after. Draining lets replies land, and advancing the clock fires the delayed move to
 * the next question.
 */
#include "props/privilege/PropsQuestionnaire.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "props/core/PropsOverlay.h"
#include "props/privilege/VZPorQuestionnAireCell.h"
#include "props/privilege/VZQuestionnAireCell.h"
#include "props/screens/PropsDaySwitch.h"
#include "props/screens/PropsPageLoad.h"
#include "tests/props/support/PropsWidgetTest.h"
#include "tests/support/UiTest.h"

namespace {

// Used both to install answers and to find fetches by searching the request addresses for it.
constexpr char kList[] = "/api/v1/question/list";
// Ends in a slash because the step's number is appended: step 2 is submitted to a path ending in
// select/2.
constexpr char kSelect[] = "/api/v1/question/answer/select/";

// A question of the given type with options named after its id.
base::Value question(const std::string& id, const std::string& types, int options = 3) {
    base::Value texts = base::Value::array();
    for (int i = 0; i < options; ++i) texts.push_back(id + "-" + std::to_string(i));
    // The options travel as JSON text inside a string, not as a nested array: id "11" with three
    // options holds ["11-0","11-1","11-2"]. Zero options give an empty array, which suits
    // questions answered by typing. In these tests type "1" takes one choice, "2" several, "3" a
    // form field and "4" free text.
    return {{"id", id}, {"title", "问题" + id}, {"types", types}, {"contents", base::Json::writeCompact(texts)}};
}

base::Value reply(const std::string& steps, const std::string& status, std::vector<base::Value> questions) {
    base::Value list = base::Value::array();
    // The questions were passed by value, so they can be moved into the reply.
    for (auto& q : questions) list.push_back(std::move(q));
    return {{"code", 200},
            {"data",
             {{"themeId", "1"}, {"title", "问卷"}, {"contents", "请认真作答，感谢参与。"}, {"steps", steps},
              {"status", status}, {"rules", "规则文字"}, {"questionTitle", "基本信息"}, {"questionContent", "必填"},
              {"list", list}}}};
}

class PropsQuestionnaireTest : public testsupport::PropsWidgetTest {
protected:
    // The page is put in the window but not bound, so a test can still decide how its first fetch
    // is answered. Being in the window matters: a page off the screen reports no failed fetch.
    std::shared_ptr<VZQuestionnAireCell> makePage() {
        auto page = std::make_shared<VZQuestionnAireCell>();
        page->setFrame({0, 0, ui::DesignScale::L(545), ui::DesignScale::L(367)});
        window_->addSubview(page);
        return page;
    }
    // A page bound once with the step answered by the server.
    std::shared_ptr<VZQuestionnAireCell> pageWith(const base::Value& step) {
        // Installed before the bind, which starts the fetch. The submits of the three steps
        // succeed, and the fetch after a submit gets this same step again, so the page restarts at
        // its first question.
        answerPaths({{kList, step}, {std::string(kSelect) + "1", {{"code", 200}, {"data", base::Value::object()}}},
                     {std::string(kSelect) + "2", {{"code", 200}, {"data", base::Value::object()}}},
                     {std::string(kSelect) + "3", {{"code", 200}, {"data", base::Value::object()}}}});
        auto page = makePage();
        page->binDataWithEvent("9", {}, 1);
        drain();
        return page;
    }
    // Counts the submits of this step since the test began, those of earlier cases in a loop
    // included; callers subtract an earlier count.
    size_t submits(const std::string& step) { return requestsTo(kSelect + step).size(); }
    // The index counts among the submits of this step alone. The body is sent encrypted, so it is
    // decrypted and then parsed; at() throws when there is no such submit.
    base::Value submitted(const std::string& step, size_t index = 0) {
        return base::Json::parse(decryptBody(requestsTo(kSelect + step).at(index).body).value_or(""))
            .value_or(base::Value());
    }
    // Options are tagged from kOptionTag upwards, counted from zero. The result is null when no
    // label has that tag, which one test uses to find the end of the options.
    static std::shared_ptr<ui::Label> option(PropsQuestionnaire& q, long i) {
        return std::dynamic_pointer_cast<ui::Label>(q.contentScroll()->viewWithTag(PropsQuestionnaire::kOptionTag + i));
    }
    static void tapOption(PropsQuestionnaire& q, long i) {
        auto label = option(q, i);
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(label) << "option " << i;
        testsupport::tap(label);
    }
};

TEST_F(PropsQuestionnaireTest, TheFetchedStepDecidesWhatThePageShows) {
    struct Case {
        const char* steps;
        const char* status;
        size_t questions;
        const char* title;
        bool completed;
        bool form;
        const char* count;
        const char* next;
    };
    // The steps value picks the title and, for "3", the form; status "1" replaces the questions
    // with the notice. The last row has neither a step number nor questions: the title loses its
    // suffix and the counter reads 1/0.
    const Case cases[] = {
        {"1", "0", 5, "问卷调查·一", false, false, "1/5", PropsQuestionnaire::kNextTitle},
        {"2", "0", 1, "问卷调查·二", false, false, "1/1", PropsQuestionnaire::kNextTitle},
        {"3", "0", 3, "问卷调查·三", false, true, "", PropsQuestionnaire::kSubmitTitle},
        {"3", "1", 3, "问卷调查·三", true, false, "", ""},
        {"", "0", 0, "问卷调查", false, false, "1/0", PropsQuestionnaire::kNextTitle},
    };
    for (const Case& c : cases) {
        std::vector<base::Value> list;
        for (size_t i = 0; i < c.questions; ++i) list.push_back(question(std::to_string(i + 1), c.form ? "3" : "1"));
        auto page = pageWith(reply(c.steps, c.status, list));
        PropsQuestionnaire& q = *page->questionnaire();
        EXPECT_EQ(page->titleLabel()->text(), c.title) << c.steps;
        EXPECT_EQ(page->topTipLabel()->text(), PropsQuestionnaire::kThanks);
        // Questionnaire and completed notice exclude each other: one is hidden exactly when the
        // other shows.
        EXPECT_EQ(q.shopBg()->isHidden(), c.completed) << c.steps;
        EXPECT_EQ(page->nosetLabel()->isHidden(), !c.completed) << c.steps;
        if (c.completed) {
            EXPECT_EQ(page->nosetLabel()->text(), PropsQuestionnaire::kCompletedNotice);
            // The remaining checks concern a questionnaire that can be filled in, so a completed
            // one stops here.
            continue;
        }
        // The form shows its questions together in one scroll view, so the view for single
        // questions and the button back are hidden.
        EXPECT_EQ(q.informationScroll()->isHidden(), !c.form) << c.steps;
        EXPECT_EQ(q.content_bg()->isHidden(), c.form) << c.steps;
        EXPECT_EQ(q.lastBtn()->isHidden(), c.form) << c.steps;
        EXPECT_EQ(q.nextBtn()->attributedTitle(ui::kControlStateNormal)->string(), c.next) << c.steps;
        if (c.form) {
            // The form has one row for each question, the second starting 40 design units down.
            // Field tags count from zero, so kFieldTag + 2 belongs to the third question.
            EXPECT_EQ(q.informationScroll()->subviews().size(), c.questions);
            EXPECT_NEAR(q.informationScroll()->subviews()[1]->frame().y(), ui::DesignScale::L(40), 1e-9);
            EXPECT_TRUE(page->viewWithTag(PropsQuestionnaire::kFieldTag + 2));
        } else {
            EXPECT_EQ(q.count_label()->text(), c.count) << c.steps;
            // There is nothing before the first question to go back to.
            EXPECT_FALSE(q.lastBtn()->isEnabled());
        }
    }
}

TEST_F(PropsQuestionnaireTest, EachAnswerIsSentOnce) {
    // What the player does on a two-question single-choice step, and how many
    // submits and moves follow.
    enum Act { Choose0, Choose1, Next, Last, Wait, Submit };
    struct Case {
        const char* name;
        std::vector<Act> acts;
        long index;  // question shown at the end
        size_t submits;
    };
    // A choice starts a delayed move, and on the last question a delayed submit. In the "previous"
    // row the first choice moves to question 1, the second starts a submit, and going back to
    // question 0 cancels it, so the final wait changes nothing. After a submit the index is 0
    // because the step has been fetched anew.
    const Case cases[] = {
        {"a choice moves on after 0.3 s", {Choose0, Wait}, 1, 0},
        {"a second choice replaces the pending move", {Choose0, Choose1, Wait}, 1, 0},
        {"next right after a choice moves once", {Choose0, Next, Wait}, 1, 0},
        {"previous drops the pending move", {Choose0, Wait, Choose0, Last, Wait}, 0, 0},
        // A submit fetches the step again, shown from its first question.
        {"the last choice submits once", {Choose0, Wait, Choose0, Wait}, 0, 1},
        {"submit tapped right after the last choice", {Choose0, Wait, Choose1, Submit, Wait}, 0, 1},
        {"submit tapped twice", {Choose0, Wait, Choose0, Submit, Submit, Wait}, 0, 1},
    };
    for (const Case& c : cases) {
        auto page = pageWith(reply("1", "0", {question("11", "1"), question("12", "1")}));
        PropsQuestionnaire& q = *page->questionnaire();
        // The requests of earlier cases are still counted, hence the difference below.
        const size_t before = submits("1");
        for (Act act : c.acts) {
            switch (act) {
                case Choose0: tapOption(q, 0); break;
                case Choose1: tapOption(q, 1); break;
                // Next and Submit tap the same button; the two names tell what the tap means at
                // that point.
                case Next:
                case Submit: testsupport::tap(q.nextBtn()); break;
                case Last: testsupport::tap(q.lastBtn()); break;
                // A second is longer than the 0.3 s delay, so any move still pending takes place.
                case Wait: advance(1); break;
            }
        }
        EXPECT_EQ(q.currentIndex(), c.index) << c.name;
        EXPECT_EQ(submits("1") - before, c.submits) << c.name;
        page->removeFromSuperview();
    }
}

TEST_F(PropsQuestionnaireTest, ASubmitSendsTheStepsAnswersThenFetchesAgain) {
    // One question of each kind that is shown singly: one choice, several choices, free text.
    auto page = pageWith(reply("2", "0", {question("11", "1"), question("12", "2"), question("13", "4", 0)}));
    PropsQuestionnaire& q = *page->questionnaire();
    watch(propsMessageOverlay());
    tapOption(q, 1);
    // Exactly the delay is enough for the move to happen.
    advance(PropsQuestionnaire::kNextDelay);
    ASSERT_EQ(q.currentIndex(), 1);
    EXPECT_TRUE(q.lastBtn()->isEnabled());
    // Nothing is chosen yet on the multiple-choice question, so this tap yields the first expected
    // message and the page stays where it is.
    testsupport::tap(q.nextBtn());
    // Tapped out of order on purpose: the answer lists the options in their own order, 12-0 before
    // 12-2, not in the order of the taps.
    tapOption(q, 2);
    tapOption(q, 0);
    tapOption(q, 1);
    tapOption(q, 1);  // chosen twice: not chosen
    testsupport::tap(q.nextBtn());
    ASSERT_EQ(q.currentIndex(), 2);
    EXPECT_EQ(q.nextBtn()->attributedTitle(ui::kControlStateNormal)->string(), PropsQuestionnaire::kSubmitTitle);
    ASSERT_TRUE(q.answerTextView());
    // The text box is still empty, so this tap gives the second message and sends nothing.
    testsupport::tap(q.nextBtn());
    EXPECT_EQ(submits("2"), 0u);
    q.answerTextView()->setText("多出些活动");
    const size_t fetches = requestsTo(kList).size();
    testsupport::tap(q.nextBtn());
    drain();
    ASSERT_EQ(submits("2"), 1u);
    // The field is named after the step, answers2 for step 2, and holds JSON as text, so it is
    // compared as a string. Even a single choice or the free text is sent as a list of one.
    EXPECT_EQ(submitted("2")["answers2"],
              R"([{"questionId":"11","answer":["11-1"]},{"questionId":"12","answer":["12-0","12-2"]},)"
              R"({"questionId":"13","answer":["多出些活动"]}])");
    // In order: the question left without a choice, the empty text box, and the submit that went
    // through.
    EXPECT_EQ(messagesOf(propsMessageOverlay()),
              (std::vector<std::string>{PropsQuestionnaire::kChooseOption, PropsQuestionnaire::kFillFreeText,
                                        PropsQuestionnaire::kSubmitted}));
    EXPECT_EQ(requestsTo(kList).size(), fetches + 1) << "the next step is fetched";
}

TEST_F(PropsQuestionnaireTest, TheFormChecksEveryFieldBeforeItSends) {
    // Question 32 is of type "1" and has options, yet it gets a text field too: in the form step
    // the type does not decide this.
    auto page = pageWith(reply("3", "0", {question("31", "3", 0), question("32", "1"), question("33", "3", 0)}));
    PropsQuestionnaire& q = *page->questionnaire();
    watch(propsMessageOverlay());
    // Counts from zero, so field(1) is the field of question 32.
    auto field = [&page](int i) {
        return std::dynamic_pointer_cast<ui::TextField>(page->viewWithTag(PropsQuestionnaire::kFieldTag + i));
    };
    field(0)->setText("张三");
    field(2)->setText("北京");
    testsupport::tap(q.nextBtn());
    drain();
    // The message names the first empty field by its title; fields 0 and 2 are filled, so that is
    // question 32. Later, with the whole form empty, it is 31.
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{"请先填写问题32"});
    EXPECT_EQ(submits("3"), 0u);
    field(1)->setText("13800000000");
    // The second tap comes before the first submit is answered and must send nothing.
    testsupport::tap(q.nextBtn());
    testsupport::tap(q.nextBtn());
    drain();
    ASSERT_EQ(submits("3"), 1u) << "one submit in flight at a time";
    EXPECT_EQ(submitted("3")["answers3"],
              R"([{"questionId":"31","answer":["张三"]},{"questionId":"32","answer":["13800000000"]},)"
              R"({"questionId":"33","answer":["北京"]}])");
    // Starts a new list of messages, so those of the earlier taps do not count below.
    watch(propsMessageOverlay());
    testsupport::tap(q.nextBtn());
    drain();
    EXPECT_EQ(submits("3"), 1u);
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{"请先填写问题31"})
        << "after the reply the step is fetched again, its form empty";
}

// A submit that fails says why and keeps the answers, to be sent again.
TEST_F(PropsQuestionnaireTest, ASubmitThatFailsSaysWhyAndKeepsTheAnswers) {
    struct Case {
        const char* name;
        std::function<void(net::FakeLoader&)> answer;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"no answer", [](net::FakeLoader& loader) { loader.timeOut(); }, {"网络请求超时，请稍后重试！"}},
        {"refused", [](net::FakeLoader& loader) { loader.respondJson({{"code", 500}, {"msg", "问卷已结束"}}); },
         {"问卷已结束"}},
        {"no reply in the body",
         [](net::FakeLoader& loader) {
             net::Response page;
             page.status = 502;
             // An answer arrives here, but its body is a web page and not JSON, so there is no msg
             // to show and the general server error text appears instead.
             page.body = "<html>Bad Gateway</html>";
             loader.respond(page);
         },
         {"服务器错误"}},
    };
    for (const Case& c : cases) {
        auto page = pageWith(reply("3", "0", {question("31", "3", 0)}));
        // Takes away the installed answers after the page has loaded, so the submit waits until
        // the case ends it by hand.
        answerPaths({});
        PropsQuestionnaire& q = *page->questionnaire();
        auto field = std::dynamic_pointer_cast<ui::TextField>(page->viewWithTag(PropsQuestionnaire::kFieldTag));
        field->setText("张三");
        watch(propsMessageOverlay());
        const size_t before = submits("3");
        testsupport::tap(q.nextBtn());
        c.answer(loader());
        drain();
        EXPECT_EQ(messagesOf(propsMessageOverlay()), c.messages) << c.name;
        EXPECT_EQ(field->text(), "张三") << c.name;
        testsupport::tap(q.nextBtn());
        // Two more than before: the failed submit and this one. If the failure had left the page
        // waiting for its first submit, the second tap would send nothing and the count would stay
        // at one more.
        EXPECT_EQ(submits("3"), before + 2) << c.name << ": sent again";
        // Ends the repeated submit, so that no request of this case is left for the next.
        loader().timeOut();
        drain();
        page->removeFromSuperview();
    }
}

// A submit answered after a logout, accepted, refused or lost, shows nothing and
// fetches no step for the role that has gone.
TEST_F(PropsQuestionnaireTest, ASubmitAnsweredAfterALogoutShowsNothingAndFetchesNothing) {
    struct Case {
        const char* name;
        std::function<void(net::FakeLoader&)> answer;
    };
    const Case cases[] = {
        {"accepted", [](net::FakeLoader& loader) { loader.respondJson({{"code", 200}, {"data", base::Value::object()}}); }},
        {"refused", [](net::FakeLoader& loader) { loader.respondJson({{"code", 500}, {"msg", "问卷已结束"}}); }},
        {"no answer", [](net::FakeLoader& loader) { loader.timeOut(); }},
    };
    for (const Case& c : cases) {
        auto page = pageWith(reply("3", "0", {question("31", "3", 0)}));
        answerPaths({});
        auto field = std::dynamic_pointer_cast<ui::TextField>(page->viewWithTag(PropsQuestionnaire::kFieldTag));
        field->setText("张三");
        testsupport::tap(page->questionnaire()->nextBtn());
        // With a single request waiting, the answer given below is sure to reach the submit.
        ASSERT_EQ(loader().pendingCount(), 1u) << c.name;
        // The page goes and the role logs out while the submit is still unanswered. Messages and
        // fetches are counted from after this point, so whatever the late answer causes would
        // show.
        page->removeFromSuperview();
        propsEntry().logout();
        watch(propsMessageOverlay());
        const size_t fetches = requestsTo(kList).size();
        c.answer(loader());
        drain();
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(requestsTo(kList).size(), fetches) << c.name;
        while (loader().pendingCount() > 0) loader().timeOut();
        // Lets the timeouts just given take effect before the next case begins.
        drain();
    }
}

// The page is bound again while its fetch runs: the answer to the earlier fetch,
// coming last, would show a step the server has left.
TEST_F(PropsQuestionnaireTest, OnlyTheLatestFetchIsShown) {
    // With no answers installed, both fetches stay open and the test can answer them in reverse
    // order.
    answerPaths({});
    auto page = makePage();
    page->binDataWithEvent("9", {}, 1);
    page->binDataWithEvent("9", {}, 1);
    drain();
    // Positions are kept rather than the requests themselves, because respond() takes a position
    // in the loader's list and other requests may lie between.
    std::vector<size_t> fetches;
    for (size_t i = 0; i < loader().requests().size(); ++i) {
        if (loader().requests()[i].url.find(kList) != std::string::npos) fetches.push_back(i);
    }
    ASSERT_EQ(fetches.size(), 2u);
    const auto json = [](const base::Value& value) {
        net::Response response;
        response.status = 200;
        response.body = base::Json::writeCompact(value);
        return response;
    };
    loader().respond(fetches[1], json(reply("2", "0", {question("21", "1")})));
    drain();
    // The older fetch is answered last. If the page took whatever came in last, it would show step
    // 1 in place of step 2.
    loader().respond(fetches[0], json(reply("1", "0", {question("11", "1")})));
    drain();
    EXPECT_EQ(page->questionnaire()->mainModel().steps, "2");
}

TEST_F(PropsQuestionnaireTest, AnEmptyStepDoesNothingOnNext) {
    auto page = pageWith(reply("1", "0", {}));
    PropsQuestionnaire& q = *page->questionnaire();
    watch(propsMessageOverlay());
    // With no questions, index 0 is already past the end of the list, so the tap must neither
    // move, submit nor ask for an answer.
    testsupport::tap(q.nextBtn());
    advance(1);
    EXPECT_EQ(q.currentIndex(), 0);
    EXPECT_EQ(submits("1"), 0u);
    EXPECT_TRUE(messagesOf(propsMessageOverlay()).empty());
}

TEST_F(PropsQuestionnaireTest, ABindKeepsAnOpenStepAndFetchesAnyOther) {
    struct Case {
        const char* status;
        size_t fetchesAfterRebind;
    };
    // Status "0" is an open step: the rebind keeps it, so the first fetch remains the only one.
    // Both "1" and "2" cause a second fetch.
    const Case cases[] = {{"0", 1}, {"1", 2}, {"2", 2}};
    for (const Case& c : cases) {
        auto page = pageWith(reply("1", c.status, {question("11", "1"), question("12", "1")}));
        const size_t before = requestsTo(kList).size();
        // A completed step shows no options to tap. In the other cases the tap leaves a move
        // pending when the page is bound again.
        if (std::string(c.status) != "1") tapOption(*page->questionnaire(), 0);
        page->binDataWithEvent("9", {}, 1);
        advance(1);
        // The page's first fetch is already part of before, so 1 is added back: with status "1"
        // the rebind adds one fetch, and 1 + 1 gives 2.
        EXPECT_EQ(requestsTo(kList).size() - before + 1, c.fetchesAfterRebind) << c.status;
        if (std::string(c.status) == "0") {
            EXPECT_EQ(page->questionnaire()->currentIndex(), 0) << "the rebind dropped the pending move";
        }
    }
}

TEST_F(PropsQuestionnaireTest, OptionsAreLetteredPastTheNineteenth) {
    struct Case {
        long position;
        const char* letter;
    };
    // Positions count from 1 and the letters run on like spreadsheet columns: 26 is Z, 27 starts
    // again with AA, and 53 is 2 * 26 + 1, hence BA.
    const Case cases[] = {{1, "A"}, {19, "S"}, {20, "T"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {53, "BA"}};
    for (const Case& c : cases) EXPECT_EQ(PropsQuestionnaire::optionLetter(c.position), c.letter) << c.position;

    auto page = pageWith(reply("1", "0", {question("11", "1", 21)}));
    // Tags count from zero while positions count from one, so option 20 is the twenty-first and
    // gets U.
    EXPECT_EQ(option(*page->questionnaire(), 20)->text().substr(0, 3), "U. ");
}

// A question's options are the texts and numbers of its contents, lettered in
// order; an element of another kind (null, an object, an array, a truth) has no
// text to show or send and is left out.
TEST_F(PropsQuestionnaireTest, OptionsAreTheTextsAndNumbersOfTheContents) {
    base::Value mixed = question("11", "1");
    mixed["contents"] = R"(["甲",null,2,{"a":1},["b"],true,"乙"])";
    auto page = pageWith(reply("1", "0", {mixed}));
    std::vector<std::string> options;
    // Stops at the first tag without a label. This also checks that options left out leave no gap:
    // the number 2 is the third element of the contents but the second option, B.
    for (long i = 0; option(*page->questionnaire(), i); ++i) {
        const std::string text = option(*page->questionnaire(), i)->text();
        // U+FFFC is the character that stands for an embedded object in text. Without one, find()
        // returns npos and the whole text is kept.
        options.push_back(text.substr(0, text.find("\uFFFC")));  // before the selection image
    }
    EXPECT_EQ(options, (std::vector<std::string>{"A. 甲", "B. 2", "C. 乙"}));
}

// The questionnaire that does not come says why while the page shows (the client's
// text, the refusal's msg, 服务器错误); the blank page offers a retry in the notice's
// place, which fetches again and goes. A page off the screen says nothing.
TEST_F(PropsQuestionnaireTest, AFetchThatFailsSaysWhyAndCanBeAskedForAgain) {
    struct Way {
        const char* name;
        std::function<void()> end;
        const char* message;
    };
    // Each way of failing is used twice below, once with the page on the screen and once after it
    // has left. It ends whichever fetch is waiting at that moment.
    const Way ways[] = {
        {"timed out", [this] { loader().timeOut(); }, "网络请求超时，请稍后重试！"},
        {"refused", [this] { loader().respondJson({{"code", 500}, {"msg", "问卷已结束"}}); }, "问卷已结束"},
        {"no reply",
         [this] {
             net::Response page;
             page.status = 502;
             page.body = "<html>Bad Gateway</html>";
             loader().respond(page);
         },
         "服务器错误"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // With no installed answer the fetch stays open until way.end() finishes it.
        answerPaths({});
        auto page = makePage();
        page->binDataWithEvent("9", {}, 1);
        drain();
        watch(propsMessageOverlay());
        way.end();
        drain();
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{way.message});
        const auto& retry = page->questionnaire()->load()->retryBtn();
        EXPECT_FALSE(retry->isHidden());
        // The answer has to be in place before the tap, because the retry button starts a new
        // fetch.
        answerPaths({{kList, reply("1", "0", {question("1", "1")})}});
        testsupport::tap(retry);
        drain();
        EXPECT_TRUE(retry->isHidden());
        EXPECT_FALSE(page->questionnaire()->shopBg()->isHidden());

        // Second half of the case: the answers are taken away again, and a fetch is started while
        // the page is still in the window. The page then leaves before the fetch fails, so no
        // message may appear.
        answerPaths({});
        page->questionnaire()->requestData();
        page->removeFromSuperview();
        watch(propsMessageOverlay());
        way.end();
        drain();
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{}) << "off the screen";
    }
}

TEST_F(PropsQuestionnaireTest, TheFreeTextBoxBringsItsToolbarAndThePageMovesAboveTheKeyboard) {
    auto page = pageWith(reply("1", "0", {question("13", "4", 0)}));
    PropsQuestionnaire& q = *page->questionnaire();
    ASSERT_TRUE(q.answerTextView());
    EXPECT_EQ(q.answerTextView()->placeholder(), "请输入答案");
    ASSERT_TRUE(q.answerTextView()->becomeFirstResponder());
    // The keyboard shows the toolbar of the view that has the focus, so the box must become first
    // responder before the bar can be looked up.
    auto bar = ui::Keyboard::shownAccessoryView();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame().height(), 50);
    auto done = testsupport::findByAccessibilityId("PropsQuestionnaire.done", bar);
    ASSERT_TRUE(done);
    // Gives the page time to finish moving before its position is measured.
    advance(1);
    const ui::Rect box = q.answerTextView()->frameInWindow();
    // The room left is the window's height less the 50 of the bar and the height of the keyboard;
    // the lower edge of the box must not go below that.
    EXPECT_LE(box.maxY(), window_->bounds().height() - bar->frame().height() - ui::Keyboard::kSystemKeyboardHeight)
        << "the box sits above the keyboard and its bar";
    testsupport::tap(done);
    advance(1);
    EXPECT_FALSE(q.answerTextView()->isFirstResponder());
    // Leaving the box through the done button also takes the page back to where it started.
    EXPECT_EQ(page->frame().y(), 0);
}

TEST_F(PropsQuestionnaireTest, ThePortraitPageSwitchesBackToTheDayWelfarePage) {
    // Turned before any page is made, so the sizes used below are worked out for portrait.
    turnToPortrait();
    struct Case {
        const char* menuId;
        std::vector<const char*> extra;  // stored extra sub-menu ids
        bool switchShown;
        bool fetches;
    };
    // On menu 9 the switch is hidden when the stored ids hold "21" without "211"; with both, or
    // with nothing stored, it shows. Menu 18 shows the switch whatever is stored here, and fetches
    // no questionnaire.
    const Case cases[] = {
        {"9", {"211", "21"}, true, true},
        {"9", {"21"}, false, true},
        {"9", {}, true, true},
        {"18", {"21"}, true, false},
    };
    answerPaths({{kList, reply("1", "0", {question("11", "1")})}});
    for (const Case& c : cases) {
        base::Value extra = base::Value::array();
        for (const char* id : c.extra) extra.push_back({{"id", id}, {"title", id}});
        // Stored before the bind, so the page finds this case's sub-menus and not those left by
        // the case before.
        base::UserDefaults::standard().setObject("kextraMenuArray", extra);
        auto page = std::make_shared<VZPorQuestionnAireCell>();
        page->setFrame(ui::DesignScale::P(ui::Rect{0, 0, 375, 525}));
        window_->addSubview(page);
        std::vector<long> rows;
        page->setDay_selectBlock([&rows](long row) { rows.push_back(row); });
        const size_t before = requestsTo(kList).size();
        page->binDataWithEvent(c.menuId, {}, 1);
        drain();
        EXPECT_EQ(!page->daySwitch()->switchBg()->isHidden(), c.switchShown) << c.menuId;
        EXPECT_EQ(requestsTo(kList).size() > before, c.fetches) << c.menuId;
        testsupport::tap(page->daySwitch()->switchBtn1());
        testsupport::tap(page->daySwitch()->switchBtn0());
        if (c.switchShown) {
            // Both buttons were tapped, yet a single row 0 is reported: the second button stands
            // for the page already shown and tells the block nothing.
            EXPECT_EQ(rows, std::vector<long>{0}) << c.menuId;
        }
        page->removeFromSuperview();
    }
}

}  // namespace
