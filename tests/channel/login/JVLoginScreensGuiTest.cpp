/*
 * Walks the login window through its pages with scripted server replies and takes a screenshot at
 * each stage, once per orientation. The bool parameter is true for portrait; it turns the screen
 * during set-up and ends up in both the picture names and the test names. One test steps through
 * the login pages, one follows a login through the real-name form, the notice and the picker, and
 * one shows the play-time view by itself.
 */
#include <gtest/gtest.h>

#include "channel/base/ChannelPaths.h"
#include "channel/login/JVGameOverView.h"
#include "channel/login/JVLoginRzView.h"
#include "channel/login/JVPwdLoginView.h"
#include "channel/login/JVRandomLoginView.h"
#include "channel/login/JVSubView.h"
#include "channel/login/JVSuForgetView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "tests/channel/support/ChannelLoginTest.h"
#include "tests/support/UiTest.h"

// Screenshots of every screen of the login window, landscape and portrait.
class JVLoginScreensGuiTest : public testsupport::ChannelLoginTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ChannelLoginTest::SetUp();
        // The screen is turned before its bounds are read below, so the game window gets the size
        // of the orientation under test.
        setPortrait(GetParam());
        gameWindow->setFrame(ui::Screen::bounds());
    }
    // The suffix keeps the two runs from sharing a name: "channel_login_phone" becomes
    // channel_login_phone_portrait or channel_login_phone_landscape.
    std::string shot(const std::string& name) { return name + (GetParam() ? "_portrait" : "_landscape"); }
    void expectCentred(const JVLoginVC& login) {
        const ui::Rect screen = ui::Screen::bounds();
        EXPECT_EQ(login.loginView->center(), ui::Point(screen.width() / 2, screen.height() / 2));
        // The height is checked in window coordinates, so a panel that is centred but taller than
        // a landscape screen still fails.
        const ui::Rect panel = login.loginView->frameInWindow();
        EXPECT_GE(panel.minY(), 0);
        EXPECT_LE(panel.maxY(), screen.height());
    }
    std::shared_ptr<JVLoginVC> openAndLogIn(bool realNamed) {
        auto login = openWindow();
        replyTo(ChannelPaths::kLoginOneRegister, {{"z", 1}, {"b", "gh100001"}});
        advance(1);
        auto page = login->pwdView();
        page->nameF->setText(realNamed ? "demo01" : "demo02");
        page->pwdF->setText("pass1234");
        page->protocolBtn->setSelected(true);
        page->loginBtnClick();
        replyTo(ChannelPaths::kLoginDologin, loginReply(realNamed ? "demo01" : "demo02", realNamed));
        advance(1);
        return login;
    }
};

TEST_P(JVLoginScreensGuiTest, LoginPages) {
    auto login = openWindow();
    replyTo(ChannelPaths::kLoginOneRegister, {{"z", 1}, {"b", "gh100001"}});
    advance(3);
    expectCentred(*login);
    testsupport::screenshot(shot("channel_login_phone"));
    // Tag 11 leads to the password page and tag 12, tapped below, to the registration page.
    testsupport::tap(std::dynamic_pointer_cast<ui::Button>(login->btnsView->viewWithTag(11)));
    login->pwdView()->nameF->setText("demo01");
    testsupport::screenshot(shot("channel_login_password"));
    testsupport::tap(std::dynamic_pointer_cast<ui::Button>(login->btnsView->viewWithTag(12)));
    login->randomView()->protocolBtn->setSelected(true);
    testsupport::screenshot(shot("channel_login_registration"));
    login->pwdView()->forgetPwd();
    testsupport::screenshot(shot("channel_login_forgotten_password"));
}

TEST_P(JVLoginScreensGuiTest, RealNameFormNoticeAndPicker) {
    auto login = openAndLogIn(false);
    ASSERT_TRUE(login->rzView()->superview());
    testsupport::screenshot(shot("channel_login_real_name"));
    // Closing the form lets the login go on, which sends the notice request answered next.
    login->rzView()->doClose();
    replyTo(ChannelPaths::kSdkmsgGetmsg,
            {{"code", 1},
             {"data",
              {{"id", "9"},
               {"status", 1},
               {"content", "亲爱的玩家：\n服务器将于今晚 2:00 至 4:00 维护，请提前下线。感谢您的支持！"}}}});
    testsupport::screenshot(shot("channel_login_notice"));
    testsupport::tap(testsupport::findByText("我知道了"));
    drain();
    base::Value list = subAccountList("demo02");
    // Eight characters is the longest name the picker accepts for a new sub-account, so this row
    // shows the widest text.
    list["data"].push_back({{"id", 8}, {"nickname", "一二三四五六七八"}, {"username", "demo02_2"}, {"lasttime", 0}});
    replyTo(ChannelPaths::kLoginxiaoXiaohao, list);
    advance(1);
    testsupport::screenshot(shot("channel_login_sub_accounts"));
}

TEST_P(JVLoginScreensGuiTest, PlayTimeLimitView) {
    gameWindow->addSubview(std::make_shared<JVGameOverView>(ui::Screen::bounds()));
    testsupport::screenshot(shot("channel_play_time_limit"));
}

// Bool() runs false and then true, and the names below must keep the same meaning of the flag as
// shot().
INSTANTIATE_TEST_SUITE_P(Orientations, JVLoginScreensGuiTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Portrait" : "Landscape";
                         });
