/*
 * Exercises the login forms and web pages inside a game window with a clock and a server that the
 * test controls. The form tests tap a control or call its action, look at the requests recorded
 * under a path, answer them, and read the toast from the view's subtree. The address tests install
 * an opener that accepts everything and compare what the shared application recorded. Order
 * matters: a request must be sent before it can be answered, and delayed effects show only after
 * advance() has moved the clock.
 */
#include <gtest/gtest.h>

#include "channel/base/ChannelPaths.h"
#include "channel/base/JVExternalURL.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVLoginNibs.h"
#include "channel/login/JVLoginRzView.h"
#include "channel/login/JVLoginWebView.h"
#include "channel/login/JVPhoneLoginView.h"
#include "channel/login/JVQuickLoginView.h"
#include "channel/login/JVSuForgetView.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountDownButton.h"
#include "platform/web/LegacyWebView.h"
#include "tests/channel/support/ChannelLoginTest.h"
#include "tests/support/UiTest.h"

using base::Value;
using testsupport::findByText;

class JVLoginViewsTest : public testsupport::ChannelLoginTest {
protected:
    // Hands out the live list by reference, so its size is a running total: a test that opens a
    // second address finds it appended to the first.
    const std::vector<std::string>& opened() { return ui::Application::shared().openedURLs(); }
};

// Each bad case spoils one field and leaves the other two valid, so the toast shows which check
// stopped the commit. No reset request goes out until all three fields pass.
TEST_F(JVLoginViewsTest, ForgottenPasswordChecksThenClosesHalfASecondAfterTheReset) {
    auto form = JVLoginNibs::JVSuForgetView();
    gameWindow->addSubview(form);
    form->codeBtn->sendActions(ui::kControlEventTouchUpInside);
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkhomeYzm).size(), 1u) << "sent even with an empty phone field";
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeYzm)[0]["type"], "5");

    struct Case {
        const char *phone, *pwd, *code, *toast;
    };
    // Ten digits where eleven pass, five characters where six are the minimum, and no code at all.
    const Case cases[] = {{"1380000000", "secret1", "1", "请输入正确的手机号"},
                          {"13800000001", "12345", "1", "密码不少于6位"},
                          {"13800000001", "secret1", "", "请输入验证码"}};
    for (const Case& c : cases) {
        form->numF->setText(c.phone);
        form->pwdF->setText(c.pwd);
        form->codeF->setText(c.code);
        form->doCommit();
        EXPECT_TRUE(findByText(c.toast, form)) << c.toast;
        advance(3);
    }
    EXPECT_TRUE(requestsTo(ChannelPaths::kSdkhomeForgetpassword).empty());
    // Only the code is still missing. Phone and password keep the valid values of the last case,
    // which is why the request below carries 13800000001 and secret1.
    form->codeF->setText("123456");
    form->doCommit();
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeForgetpassword).at(0),
              Value({{"phone", "13800000001"}, {"yzm", "123456"}, {"password", "secret1"}}));
    // An "a" of 1 means the reset was accepted, and "b" is the text shown over the form; the
    // refusals in the next tests carry an "a" of 0.
    replyTo(ChannelPaths::kSdkhomeForgetpassword, {{"a", 1}, {"b", "密码修改成功"}});
    EXPECT_TRUE(findByText("密码修改成功", form));
    // The two steps straddle the delay: at 0.49 s the form must still be there, and the further
    // 0.01 s reaches 0.50 s, when it is removed and its fields are cleared.
    advance(0.49);
    EXPECT_TRUE(form->superview());
    advance(0.01);
    EXPECT_FALSE(form->superview());
    EXPECT_TRUE(form->numF->text().empty());
}

// A tap that sends a request is not taken again until the request answers: the code
// button and the submit of the forgotten-password form, and the phone page's code
// button. A refusal leaves them ready for the next tap.
TEST_F(JVLoginViewsTest, TheCodeButtonsAndTheResetSendOneRequestUntilItAnswers) {
    auto form = JVLoginNibs::JVSuForgetView();
    auto phonePage = JVLoginNibs::JVPhoneLoginView();
    phonePage->setFrame({340, 0, 300, 270});
    gameWindow->addSubview(phonePage);
    gameWindow->addSubview(form);
    // All fields are valid, so the form's own checks do not stop the submit; otherwise there would
    // be no request to count.
    form->numF->setText("13800000001");
    form->pwdF->setText("secret1");
    form->codeF->setText("123456");
    phonePage->phoneF->setText("13800000002");
    struct Case {
        const char* name;
        std::shared_ptr<ui::View> control;
        const char* path;
    };
    const Case cases[] = {{"the form's code button", form->codeBtn, ChannelPaths::kSdkhomeYzm},
                          {"the form's submit", findByText("确认修改", form), ChannelPaths::kSdkhomeForgetpassword},
                          {"the phone page's code button", phonePage->codeBtn, ChannelPaths::kSdkhomeYzm}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.control);
        // Counts are relative because both code buttons ask at the same path: when the phone
        // page's turn comes, the form's button has already left two requests there.
        const size_t before = requestsTo(c.path).size();
        // The second and third taps fall while the first request is unanswered, so they must add
        // nothing.
        for (int i = 0; i < 3; ++i) testsupport::tap(c.control);
        EXPECT_EQ(requestsTo(c.path).size(), before + 1);
        // The returned 1 confirms that exactly one request was waiting. The same call after the
        // next tap leaves none pending for a later case on the same path.
        EXPECT_EQ(replyToEach(c.path, {{"a", 0}, {"b", "请稍后再试"}}), 1u);
        testsupport::tap(c.control);
        EXPECT_EQ(requestsTo(c.path).size(), before + 2) << "ready again after the refusal";
        EXPECT_EQ(replyToEach(c.path, {{"a", 0}, {"b", "请稍后再试"}}), 1u);
        advance(3);
    }
}

// The forms' requests refused without a message, or answered with a body that is no
// reply (a proxy's error page), say "服务器错误" over the form: the SMS code of the
// phone page and of the forgotten-password form, the reset and the real-name check.
TEST_F(JVLoginViewsTest, FormRefusalsWithoutAMessageSayServerError) {
    auto form = JVLoginNibs::JVSuForgetView();
    auto phonePage = JVLoginNibs::JVPhoneLoginView();
    auto realName = JVLoginNibs::JVLoginRzView();
    // The phone page starts at x = 340, past the right edge of the real-name form at 300, so these
    // two do not overlap.
    phonePage->setFrame({340, 0, 300, 270});
    realName->setFrame({0, 0, 300, 310});
    gameWindow->addSubview(realName);
    gameWindow->addSubview(phonePage);
    gameWindow->addSubview(form);
    form->numF->setText("13800000001");
    form->pwdF->setText("secret1");
    form->codeF->setText("123456");
    phonePage->phoneF->setText("13800000002");
    realName->nameF->setText("张三");
    realName->codeF->setText("11010119900101001X");
    struct Case {
        const char* name;
        std::function<void()> send;
        // The toast is searched for under this view only. All three forms are in the window
        // together, so a toast shown over the wrong one fails the case.
        std::shared_ptr<ui::View> over;
        Answer answer;
        Value reply;
    };
    // An absent "b" and an empty "b" both count as no message. The code requests are answered in
    // plain JSON, the reset and the real-name check in coded form, and the real-name check reports
    // its outcome in "z" rather than "a".
    const Case cases[] = {
        {"the phone page's code", [&] { phonePage->codeBtn->sendActions(ui::kControlEventTouchUpInside); }, phonePage,
         Answer::PlainJson, {{"a", 0}}},
        {"the form's code", [&] { form->codeBtn->sendActions(ui::kControlEventTouchUpInside); }, form,
         Answer::PlainJson, {{"a", 0}, {"b", ""}}},
        {"the reset", [&] { form->doCommit(); }, form, Answer::Coded, {{"a", 0}}},
        {"the reset that is no reply", [&] { form->doCommit(); }, form, Answer::Undecodable, {}},
        {"the real-name check", [&] { realName->doCommit(); }, realName, Answer::Coded, {{"z", 0}}},
        {"the real-name check that is no reply", [&] { realName->doCommit(); }, realName, Answer::Undecodable, {}},
    };
    // The reset and the real-name check each run twice on the same form, so the first refusal must
    // also leave the form able to send again.
    for (const Case& c : cases) {
        c.send();
        answer(c.answer, c.reply);
        EXPECT_TRUE(findByText("服务器错误", c.over)) << c.name;
        advance(3);
    }
    EXPECT_EQ(form->superview(), gameWindow) << "a refused reset leaves the form open";
    EXPECT_EQ(realName->superview(), gameWindow) << "a refused check leaves the form open";
}

// A reset answered after the form was closed changes nothing: the form placed again
// meanwhile keeps what the player types in it.
TEST_F(JVLoginViewsTest, AResetAnsweredAfterTheFormClosedChangesNothing) {
    auto form = JVLoginNibs::JVSuForgetView();
    gameWindow->addSubview(form);
    form->numF->setText("13800000001");
    form->pwdF->setText("secret1");
    form->codeF->setText("123456");
    form->doCommit();
    // Closes the form while the reset is still unanswered. The same object is then placed again,
    // so the late success meets a form that is back on screen.
    form->doClose();
    gameWindow->addSubview(form);
    // A number different from the one submitted, so that both clearing the field and restoring the
    // old value would be noticed.
    form->numF->setText("13900000009");
    // The assertion proves that the request was still waiting; without it the test could pass
    // because no answer was delivered.
    ASSERT_TRUE(replyTo(ChannelPaths::kSdkhomeForgetpassword, {{"a", 1}, {"b", "密码修改成功"}}));
    // A full second outlasts the half-second delay of a successful reset, so a late close would
    // have happened by now.
    advance(1);
    EXPECT_EQ(form->superview(), gameWindow);
    EXPECT_EQ(form->numF->text(), "13900000009");
    EXPECT_FALSE(findByText("密码修改成功", form));
}

TEST_F(JVLoginViewsTest, RealNameFormOnACoverClosesWithItsCoverAndRunsNothing) {
    auto cover = std::make_shared<ui::View>(gameWindow->bounds());
    gameWindow->addSubview(cover);
    auto form = JVLoginNibs::JVLoginRzView();
    // With this set, doClose removes the view the form sits on, so no empty cover stays over the
    // game. Closing is not a passed check, so rzBlock must not run.
    form->isShowCover = true;
    bool ran = false;
    form->rzBlock = [&ran] { ran = true; };
    cover->addSubview(form);
    form->doClose();
    EXPECT_FALSE(cover->superview());
    EXPECT_FALSE(ran);
}

TEST_F(JVLoginViewsTest, ServerAddressesOpenOnlyForWebPagesAndTheBoxApp) {
    // The scheme decides, whatever its letter case: "HTTPS" passes like "http". Three of the seven
    // addresses pass, hence the three openings counted at the end.
    const std::pair<const char*, bool> cases[] = {
        {"http://x.test/a", true}, {"HTTPS://x.test/a", true}, {"zeluBox://fanli", true}, {"file:///etc/passwd", false},
        {"weixin://pay", false},   {"javascript://x", false},  {"no scheme", false},
    };
    // The opener accepts everything, so a false result can come only from the check of the
    // address.
    ui::Application::shared().setUrlOpener([](const std::string&) { return true; });
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(JVExternalURL::openServerAddress(std::string(url)), allowed) << url;
    }
    EXPECT_FALSE(JVExternalURL::openServerAddress(std::nullopt));
    EXPECT_EQ(opened().size(), 3u);
}

TEST_F(JVLoginViewsTest, WebPageScreenSendsBoxLinksToTheBoxAddress) {
    ui::Application::shared().setUrlOpener([](const std::string&) { return true; });
    state().setIosWapBoxUrl("http://channel.test/box");
    auto page = std::make_shared<JVSuWebVC>();
    page->url = "http://channel.test/page";
    // The result is unused; the call is there to have the screen's view loaded before webView is
    // dereferenced below.
    page->view();
    net::Request link;
    // Here the box link is only a query value of an ordinary http address, while further down it
    // is the whole address. Both must be kept from loading.
    link.url = "http://channel.test/go?to=qelbix://rw";
    EXPECT_FALSE(page->shouldStartLoadWithRequest(*page->webView, link, web::NavigationType::LinkActivated));
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], "http://channel.test/box");
    link.url = "http://channel.test/other";
    EXPECT_TRUE(page->shouldStartLoadWithRequest(*page->webView, link, web::NavigationType::LinkActivated));

    // Refusing the load and opening the box address are separate decisions: the link is still
    // refused, but nothing is opened and the count stays at 1.
    state().setIosWapBoxUrl("sms://12345");
    link.url = "qelbix://rw";
    EXPECT_FALSE(page->shouldStartLoadWithRequest(*page->webView, link, web::NavigationType::LinkActivated));
    EXPECT_EQ(opened().size(), 1u) << "a box address of another scheme is not opened";
}

TEST_F(JVLoginViewsTest, QuickLoginOpensTheBoxAppOrItsDownloadPage) {
    ui::Application::shared().setUrlOpener([](const std::string&) { return true; });
    auto view = JVLoginNibs::JVQuickLoginView();
    view->doBtnClick();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], "http://channel.test/cdcloud/welcome/box?ag=agent7");
    // The view looks for the app at each tap, not once when it is built: the same view opened the
    // download page before and opens the app after this registration.
    ui::Application::shared().registerScheme("zeluBox");
    view->doBtnClick();
    EXPECT_EQ(opened().back(), "zeluBox://quickLogin&g100");
}

TEST_F(JVLoginViewsTest, PanelWebPageOpensItsAddressOnlyWhenAllowed) {
    ui::Application::shared().setUrlOpener([](const std::string&) { return true; });
    auto page = JVLoginNibs::JVLoginWebView();
    page->setName("实名奖励领取");
    page->setUrl("http://channel.test/reward");
    page->setIsShowMore(true);
    EXPECT_FALSE(page->moreBtn->isHidden());
    page->doMoreBtnClick();
    // The button uses the address set last. This one is refused by its scheme, so the list still
    // holds only the reward page.
    page->setUrl("tel://10086");
    page->doMoreBtnClick();
    EXPECT_EQ(opened(), std::vector<std::string>{"http://channel.test/reward"});
    page->setIsShowMore(false);
    EXPECT_TRUE(page->moreBtn->isHidden());
}
