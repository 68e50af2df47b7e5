/*
 * Checks the dialog that binds a phone number to an account. A number and a code are first checked
 * on the device, the code is requested through a button with a countdown, and the binding is sent
 * by the commit. A successful binding hands the masked number to backBlock, empties the fields and
 * takes the dialog away together with its cover. A refusal or failure shows a message, keeps what
 * was typed and lets the player try again.
 */
#include "channel/accountcentre/JVSuBangView.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuTabBarNibs.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/CountDownButton.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/support/UiTest.h"

namespace {

class JVSuBangViewTest : public testsupport::ChannelCentreTest {
protected:
    // The dialog is put inside a cover because closing has to remove both, and the tests check the
    // cover's superview to see it. The block stores each number it gets, so a missing call and a
    // double call both show up.
    void SetUp() override {
        ChannelCentreTest::SetUp();
        dialog = JVSuTabBarNibs::JVSuBangView();
        cover = std::make_shared<ui::View>(gameWindow->bounds());
        cover->addSubview(dialog);
        gameWindow->addSubview(cover);
        dialog->backBlock = [this](const std::string& phone) { handed.push_back(phone); };
    }
    // Sets the texts directly, so values that a phone keypad could not type can be tested too.
    void fill(const std::string& number, const std::string& code) {
        dialog->numF->setText(number);
        dialog->codeF->setText(code);
    }
    static bool toastShows(const std::string& text) { return testsupport::findByText(text) != nullptr; }

    std::shared_ptr<JVSuBangView> dialog;
    std::shared_ptr<ui::View> cover;
    std::vector<std::string> handed;
};

TEST_F(JVSuBangViewTest, ANumberOfElevenCharactersAndACodeAreNeededBeforeAnythingIsSent) {
    struct Case {
        const char* number;
        const char* code;
        const char* toast;
    };
    // The numbers have ten, twelve, five and no characters; only the last has eleven. With both
    // fields empty the number's message appears, so the number is checked before the code.
    const Case cases[] = {
        {"1380000000", "123456", "请输入正确的手机号"},
        {"138000000001", "123456", "请输入正确的手机号"},
        {"一二三四五", "123456", "请输入正确的手机号"},  // 15 bytes, 5 characters
        {"", "", "请输入正确的手机号"},
        {"13800000003", "", "请输入验证码"},
    };
    for (const Case& c : cases) {
        fill(c.number, c.code);
        // The check shows its own message, which is why the toast is expected before doCommit is
        // called. The commit must then stop at the same check, and the end of the test proves that
        // nothing was sent.
        EXPECT_FALSE(dialog->isOK()) << c.number;
        EXPECT_TRUE(toastShows(c.toast)) << c.number;
        dialog->doCommit();
        advance(3);
    }
    EXPECT_TRUE(requestsTo(ChannelPaths::kSdkhomeBdtel).empty());
}

TEST_F(JVSuBangViewTest, ElevenCharactersOfAnyKindPassTheCheckAndAreMaskedByCharacter) {
    struct Case {
        const char* number;
        const char* masked;
    };
    // Only the length counts, so a letter passes. The mask keeps the first three and the last four
    // characters and puts four stars for the rest. In the Chinese example a cut after three bytes
    // would keep just one character, not three.
    const Case cases[] = {
        {"1380000000a", "138****000a"},
        {"一二三四五六七八九十百", "一二三****八九十百"},
    };
    for (const Case& c : cases) {
        fill(c.number, "123456");
        EXPECT_TRUE(dialog->isOK()) << c.number;
        EXPECT_EQ(JVSuBangView::maskedNumber(c.number), c.masked);
    }
}

TEST_F(JVSuBangViewTest, TheCodeButtonAsksForACodeOfTypeFourForTheNumberAsTyped) {
    // A number that is no phone number still goes; the server's refusal shows.
    fill("1380000000", "");
    // This button does not go through isOK(): ten digits and an empty code are enough to send the
    // request.
    testsupport::tap(dialog->codeBtn);
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkhomeYzm).size(), 1u);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeYzm).front()["sj"], "1380000000");
    replyTo(ChannelPaths::kSdkhomeYzm, {{"a", 0}, {"b", "手机号格式不正确"}});
    EXPECT_TRUE(toastShows("手机号格式不正确"));
    // A refusal must not start the countdown, so the button still has its first title.
    EXPECT_EQ(dialog->codeBtn->currentTitle(), "获取验证码");
    advance(3);

    fill("13800000003", "");
    testsupport::tap(dialog->codeBtn);
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkhomeYzm).size(), 2u);
    const base::Value sent = requestsTo(ChannelPaths::kSdkhomeYzm).back();
    EXPECT_EQ(sent["sj"], "13800000003");
    EXPECT_EQ(sent["type"], "4");
    // The default makes a missing username and an empty one equal, so either is accepted here.
    EXPECT_EQ(sent.value("username", ""), "");
    replyTo(ChannelPaths::kSdkhomeYzm, {{"a", 1}, {"b", "ok"}});
    // On success the dialog shows a text of its own, not the "ok" from the server; a refusal shows
    // the server's text.
    EXPECT_TRUE(toastShows("验证码已发送"));
    // The button stays disabled for the whole countdown, which keeps a second code from being
    // requested. After 30 seconds it is enabled again under a third title.
    EXPECT_EQ(dialog->codeBtn->currentTitle(), "剩余30秒");
    EXPECT_FALSE(dialog->codeBtn->isEnabled());
    advance(30);
    EXPECT_EQ(dialog->codeBtn->currentTitle(), "重新获取");
    EXPECT_TRUE(dialog->codeBtn->isEnabled());

    testsupport::tap(dialog->codeBtn);
    replyTo(ChannelPaths::kSdkhomeYzm, {{"a", 0}, {"b", "发送太频繁"}});
    EXPECT_TRUE(toastShows("发送太频繁"));
    // A refusal after a resend goes back to the very first title, not to the one for sending
    // again.
    EXPECT_EQ(dialog->codeBtn->currentTitle(), "获取验证码");
}

TEST_F(JVSuBangViewTest, ABindingHandsOverTheMaskedNumberAndCloses) {
    fill("13800000003", "123456");
    dialog->doCommit();
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkhomeBdtel).size(), 1u);
    // The server gets the full number. The masked form is only for backBlock, as the next check
    // shows.
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeBdtel).front(), base::Value({{"username", "demo01"},
                                                                            {"tel", "13800000003"},
                                                                            {"newcode", "123456"},
                                                                            {"cpsId", "cps1"},
                                                                            {"appid", "app1"}}));
    replyTo(ChannelPaths::kSdkhomeBdtel, {{"a", 1}, {"b", "绑定成功"}});
    EXPECT_EQ(handed, std::vector<std::string>{"138****0003"});
    // The cover has left the window and the dialog has left the cover. The fixture still holds the
    // dialog, so its emptied fields can be read.
    EXPECT_FALSE(cover->superview());
    EXPECT_FALSE(dialog->superview());
    EXPECT_EQ(dialog->numF->text(), "");
    EXPECT_EQ(dialog->codeF->text(), "");
}

TEST_F(JVSuBangViewTest, ARefusalOrAFailureKeepsTheDialogAndItsFields) {
    fill("13800000003", "000000");
    dialog->doCommit();
    replyTo(ChannelPaths::kSdkhomeBdtel, {{"a", 0}, {"b", "验证码错误"}});
    EXPECT_TRUE(toastShows("验证码错误"));
    // Each new commit here also relies on the answer before it having ended the wait; otherwise
    // there would be no request to fail.
    dialog->doCommit();
    failRequest(ChannelPaths::kSdkhomeBdtel);
    EXPECT_TRUE(toastShows("服务器错误"));
    // The next failure shows the same words as this one, so time has to pass first. A message
    // still on the screen would satisfy the last check by itself.
    advance(5);
    dialog->doCommit();
    answer(Answer::Undecodable);
    EXPECT_TRUE(toastShows("服务器错误")) << "an answer that did not decode says so too";
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(cover->superview(), gameWindow);
    EXPECT_EQ(dialog->codeF->text(), "000000");
}

TEST_F(JVSuBangViewTest, ASecondTapWaitsForTheFirstAnswer) {
    fill("13800000003", "123456");
    // Both taps come before any answer, so the second must be dropped. The failed answer ends the
    // wait, the third tap sends request number two, and only its success is handed over.
    testsupport::tap(testsupport::findByText("确认绑定", dialog));
    testsupport::tap(testsupport::findByText("确认绑定", dialog));
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkhomeBdtel).size(), 1u) << "one binding per answer";
    failRequest(ChannelPaths::kSdkhomeBdtel);
    testsupport::tap(testsupport::findByText("确认绑定", dialog));
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkhomeBdtel).size(), 2u) << "after the answer the player can try again";
    replyTo(ChannelPaths::kSdkhomeBdtel, {{"a", 1}, {"b", "绑定成功"}});
    EXPECT_EQ(handed, std::vector<std::string>{"138****0003"});
}

TEST_F(JVSuBangViewTest, ClosingEmptiesTheFieldsAndTakesTheCoverAway) {
    fill("13800000003", "123456");
    // Closing by hand has to clean up just as a successful binding does, although nothing was
    // sent.
    dialog->doClose();
    EXPECT_FALSE(cover->superview());
    EXPECT_EQ(dialog->numF->text(), "");
    EXPECT_EQ(dialog->codeF->text(), "");
}

// The mask is a static function, so a plain test without window or fixture is enough. In the
// second number the changing digits show which places are hidden: 4567 goes, 123 and 8901 stay.
TEST(JVSuBangViewMaskTest, TheMiddleFourDigitsAreHidden) {
    EXPECT_EQ(JVSuBangView::maskedNumber("13800000003"), "138****0003");
    EXPECT_EQ(JVSuBangView::maskedNumber("12345678901"), "123****8901");
}

}  // namespace
