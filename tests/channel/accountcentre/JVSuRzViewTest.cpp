/*
 * Drives the real-name form through its two text fields and its submit and close paths, and checks
 * what is sent to the login check, which toast appears, how often the form's block runs and what
 * stays on screen. The fixture builds a new form per test and counts the runs of rzBlock in done.
 * A test first calls show(), which sets the cover flag and hangs the form in the game window, then
 * fills the fields, commits and hands in the server's answer with replyTo. In those answers z 1
 * passes the check and z 0 refuses it.
 */
#include "channel/accountcentre/JVSuRzView.h"

#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuTabBarNibs.h"
#include "channel/base/ChannelPaths.h"
#include "platform/ui/Button.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/support/UiTest.h"

namespace {

// Eighteen characters with a letter at the end, so the number has to travel as text.
constexpr char kIdNumber[] = "11010519491231002X";

class JVSuRzViewTest : public testsupport::ChannelCentreTest {
protected:
    void SetUp() override {
        ChannelCentreTest::SetUp();
        form = JVSuTabBarNibs::JVSuRzView();
        // Counts runs instead of noting that one took place, so a test can tell one continuation
        // from two.
        form->rzBlock = [this] { ++done; };
    }
    // Shows the form on a cover of its own, or bare on the game window.
    void show(bool onCover) {
        form->isShowCover = onCover;
        // The form gets a new parent view in both modes; onCover changes just the flag that
        // decides whether closing takes this view along.
        cover = std::make_shared<ui::View>(gameWindow->bounds());
        gameWindow->addSubview(cover);
        cover->addSubview(form);
    }
    static bool toastShows(const std::string& text) { return testsupport::findByText(text) != nullptr; }

    std::shared_ptr<JVSuRzView> form;
    std::shared_ptr<ui::View> cover;
    int done = 0;
};

TEST_F(JVSuRzViewTest, ANameAndANumberAreNeededAndGoAsTyped) {
    show(true);
    struct Case {
        const char* name;
        const char* number;
        const char* toast;
    };
    // The row with both fields empty expects the toast about the name, which fixes the order of
    // the checks: name first, then number.
    const Case cases[] = {
        {"", kIdNumber, "请输入姓名"},
        {"", "", "请输入姓名"},
        {"张三", "", "请输入身份证号"},
    };
    for (const Case& c : cases) {
        form->nameF->setText(c.name);
        form->codeF->setText(c.number);
        form->doCommit();
        EXPECT_TRUE(toastShows(c.toast)) << c.number;
        // The first two cases expect the same text, so the earlier toast has to be gone or it
        // would be found in place of the next one.
        advance(3);
    }
    EXPECT_TRUE(requestsTo(ChannelPaths::kLoginIdcheck).empty());

    // The server judges the texts: a short number and a blank name are sent.
    form->nameF->setText("  ");
    form->codeF->setText("12345");
    form->doCommit();
    ASSERT_EQ(requestsTo(ChannelPaths::kLoginIdcheck).size(), 1u);
    EXPECT_EQ(requestsTo(ChannelPaths::kLoginIdcheck).front()["r"], "  ");
    EXPECT_EQ(requestsTo(ChannelPaths::kLoginIdcheck).front()["id"], "12345");
    replyTo(ChannelPaths::kLoginIdcheck, {{"z", 0}, {"b", "身份证号码有误"}});
    EXPECT_TRUE(toastShows("身份证号码有误"));
}

TEST_F(JVSuRzViewTest, APassedCheckOnACoverRunsTheBlockOnceStoresTheStatusAndLeaves) {
    show(true);
    LoginResult login;
    // A required check hides the close button; passing it must clear this flag again in the form's
    // own loginData, as checked below.
    login.isMustRZ = true;
    form->setLoginData(login);
    EXPECT_TRUE(form->closeBtn->isHidden());
    form->nameF->setText("张三");
    form->codeF->setText(kIdNumber);
    form->doCommit();
    const base::Value sent = requestsTo(ChannelPaths::kLoginIdcheck).front();
    EXPECT_EQ(sent["r"], "张三");
    EXPECT_EQ(sent["id"], kIdNumber);
    EXPECT_EQ(sent["i"], "demo01");
    replyTo(ChannelPaths::kLoginIdcheck, {{"z", 1}, {"b", "认证成功"}, {"frz", 0}, {"nrz", "1"}, {"lmit", "0"}});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(state().isRz(), "1");
    ASSERT_TRUE(form->loginData);
    EXPECT_FALSE(form->loginData->isMustRZ);
    EXPECT_EQ(form->loginData->rzStatus, "1");
    EXPECT_FALSE(cover->superview());
    EXPECT_EQ(form->nameF->text(), "");
}

TEST_F(JVSuRzViewTest, ARefusalKeepsTheFormOpen) {
    show(true);
    form->nameF->setText("张三");
    form->codeF->setText(kIdNumber);
    form->doCommit();
    replyTo(ChannelPaths::kLoginIdcheck, {{"z", 0}, {"b", "身份信息有误"}});
    EXPECT_TRUE(toastShows("身份信息有误"));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(form->superview(), cover);
}

TEST_F(JVSuRzViewTest, OneCheckAtATimeAndALateAnswerAfterClosingChangesNothing) {
    show(false);
    form->nameF->setText("张三");
    form->codeF->setText(kIdNumber);
    // Both taps come before an answer, so the second one meets a check still under way.
    testsupport::tap(testsupport::findByText("提交认证", form));
    testsupport::tap(testsupport::findByText("提交认证", form));
    ASSERT_EQ(requestsTo(ChannelPaths::kLoginIdcheck).size(), 1u) << "one check per answer";
    form->doClose();
    EXPECT_EQ(done, 1) << "closing the bare form continues";
    // nrz is 2 here and 1 in the next round, so a status stored from this late answer would show
    // up in isRz.
    replyTo(ChannelPaths::kLoginIdcheck, {{"z", 1}, {"b", "认证成功"}, {"frz", 0}, {"nrz", "2"}, {"lmit", "0"}});
    EXPECT_EQ(done, 1) << "the late answer does not continue again";
    EXPECT_NE(state().isRz(), "2");

    // The same form object is shown again. Closing must have released the one-at-a-time guard, or
    // the tap below would send nothing and the count would stay at 1.
    show(false);
    form->nameF->setText("张三");
    form->codeF->setText(kIdNumber);
    testsupport::tap(testsupport::findByText("提交认证", form));
    ASSERT_EQ(requestsTo(ChannelPaths::kLoginIdcheck).size(), 2u) << "a new check after the form closed";
    replyTo(ChannelPaths::kLoginIdcheck, {{"z", 1}, {"b", "认证成功"}, {"frz", 0}, {"nrz", "1"}, {"lmit", "0"}});
    EXPECT_EQ(done, 2);
    EXPECT_EQ(state().isRz(), "1");
}

TEST_F(JVSuRzViewTest, ClosingOnACoverSkipsTheBlockClosingBareRunsIt) {
    show(true);
    form->doClose();
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(cover->superview());

    // done is still 0 at this point, so the 1 below comes from the bare close alone.
    show(false);
    form->doClose();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(form->superview());
    EXPECT_EQ(cover->superview(), gameWindow) << "a bare form leaves what it was on";
}

}  // namespace
