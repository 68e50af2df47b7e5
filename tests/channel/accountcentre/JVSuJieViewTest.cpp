/*
 * Exercises the unbinding dialog against scripted server replies. The fixture places the dialog in
 * a cover view over the game window and counts runs of its block in unbound. A test fills the code
 * field, commits by call or by tap, answers the pending request, then checks toasts, the counter
 * and whether the cover still hangs on the window.
 */
#include "channel/accountcentre/JVSuJieView.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuTabBarNibs.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/CountDownButton.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/support/UiTest.h"

namespace {

class JVSuJieViewTest : public testsupport::ChannelCentreTest {
protected:
    void SetUp() override {
        ChannelCentreTest::SetUp();
        dialog = JVSuTabBarNibs::JVSuJieView();
        cover = std::make_shared<ui::View>(gameWindow->bounds());
        cover->addSubview(dialog);
        gameWindow->addSubview(cover);
        // Stands in for the opener, so a test can tell how often an unbinding was reported.
        dialog->backBlock = [this] { ++unbound; };
    }
    static bool toastShows(const std::string& text) { return testsupport::findByText(text) != nullptr; }

    std::shared_ptr<JVSuJieView> dialog;
    std::shared_ptr<ui::View> cover;
    int unbound = 0;
};

TEST_F(JVSuJieViewTest, AnEmptyCodeSendsNothing) {
    dialog->doCommit();
    EXPECT_TRUE(toastShows("请输入验证码"));
    EXPECT_TRUE(requestsTo(ChannelPaths::kSdkhomeJiebang).empty());
}

TEST_F(JVSuJieViewTest, TheCodeGoesToTheBoundNumberOfThePlayer) {
    testsupport::tap(dialog->codeBtn);
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkhomeYzm).size(), 1u);
    const base::Value sent = requestsTo(ChannelPaths::kSdkhomeYzm).front();
    // value falls back to the empty string, so this holds whether the field is missing or sent
    // empty.
    EXPECT_EQ(sent.value("sj", ""), "");
    EXPECT_EQ(sent["username"], "demo01");
    EXPECT_EQ(sent["type"], "7");
    replyTo(ChannelPaths::kSdkhomeYzm, {{"a", 1}, {"b", "ok"}});
    // No time passes between the reply and this check, so 30 is the count the button starts from.
    EXPECT_EQ(dialog->codeBtn->currentTitle(), "剩余30秒");
}

TEST_F(JVSuJieViewTest, AnUnbindingRunsTheBlockAndCloses) {
    dialog->codeF->setText("123456");
    dialog->doCommit();
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeJiebang).front(),
              base::Value({{"code", "123456"}, {"username", "demo01"}, {"cpsId", "cps1"}, {"appid", "app1"}}));
    // The status comes as the text "1" here and as the number 1 in the double-tap test; both must
    // count as success.
    replyTo(ChannelPaths::kSdkhomeJiebang, {{"a", "1"}, {"b", "解绑成功"}});
    EXPECT_EQ(unbound, 1);
    EXPECT_FALSE(cover->superview());
    EXPECT_EQ(dialog->codeF->text(), "");
}

TEST_F(JVSuJieViewTest, ASecondTapWaitsForTheFirstAnswer) {
    dialog->codeF->setText("123456");
    testsupport::tap(testsupport::findByText("确认解绑", dialog));
    testsupport::tap(testsupport::findByText("确认解绑", dialog));
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkhomeJiebang).size(), 1u) << "one unbinding per answer";
    replyTo(ChannelPaths::kSdkhomeJiebang, {{"a", 0}, {"b", "验证码错误"}});
    // A refusal must free the button again, or this tap would send no second request.
    testsupport::tap(testsupport::findByText("确认解绑", dialog));
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkhomeJiebang).size(), 2u);
    replyTo(ChannelPaths::kSdkhomeJiebang, {{"a", 1}, {"b", "解绑成功"}});
    EXPECT_EQ(unbound, 1);
}

TEST_F(JVSuJieViewTest, ARefusalOrAFailureKeepsTheDialogOpen) {
    dialog->codeF->setText("000000");
    dialog->doCommit();
    replyTo(ChannelPaths::kSdkhomeJiebang, {{"a", 0}, {"b", "验证码错误"}});
    EXPECT_TRUE(toastShows("验证码错误"));
    // No code is typed again: the refused one has to stay in the field, since an empty field sends
    // nothing.
    dialog->doCommit();
    failRequest(ChannelPaths::kSdkhomeJiebang);
    EXPECT_TRUE(toastShows("服务器错误"));
    // Gives the earlier toast time to go, because the next check looks for the same text.
    advance(5);
    dialog->doCommit();
    answer(Answer::Undecodable);
    EXPECT_TRUE(toastShows("服务器错误")) << "an answer that did not decode says so too";
    EXPECT_EQ(unbound, 0);
    EXPECT_EQ(cover->superview(), gameWindow);
}

}  // namespace
