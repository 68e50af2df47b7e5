/*
 * Runs the login window from its opening to the moment the game is told of a sub-account or a
 * failure, with a scripted loader in place of the server. A test answers the requests in the order
 * the flow sends them: suggested name, login, real-name check where needed, notice, sub-account
 * list, choice. The waits between the steps are passed with advance() and queued work is run with
 * drain(). The outcome is read from the window's views, the login state, the requests sent, and
 * the fixture's lists of successes and failures.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJWindowManager.h"
#include "channel/base/JVLoginAPI.h"
#include "channel/base/ShareVale.h"
#include "channel/login/JVLoginRzView.h"
#include "channel/login/JVNoticeVC.h"
#include "channel/login/JVPhoneLoginView.h"
#include "channel/login/JVPwdLoginView.h"
#include "channel/login/JVRandomLoginView.h"
#include "channel/login/JVSubView.h"
#include "channel/login/JVSubViewCell.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/base/Device.h"
#include "platform/base/Files.h"
#include "platform/base/SecureStore.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/ImageDifference.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountDownButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoAlbum.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "channel/base/JVImage.h"
#include "platform/ui/ImageView.h"
#include "tests/channel/support/ChannelLoginTest.h"
#include "tests/platform/ui/TestImages.h"
#include "tests/support/UiTest.h"

using base::Value;
using testsupport::findByText;
using testsupport::tap;

// The helpers carry a login to a known point so that a test can begin there. They build on each
// other: openFirstStart, passwordLogin, a wait of one second, then chooseFirstSubAccount, because
// each one answers a request that the steps before it caused.
class JVLoginVCTest : public testsupport::ChannelLoginTest {
protected:
    // Opens the window on a first start and answers the suggestion request.
    std::shared_ptr<JVLoginVC> openFirstStart() {
        auto login = openWindow();
        // The suggested name lands in the name field of the registration page, which is why tests
        // of that page often type only a password.
        replyTo(ChannelPaths::kLoginOneRegister, {{"z", 1}, {"b", "gh100001"}});
        advance(1);
        return login;
    }
    // Logs in on the password page with an accepted reply.
    void passwordLogin(JVLoginVC& login, bool realNamed) {
        auto page = login.pwdView();
        page->nameF->setText("demo01");
        page->pwdF->setText("pass1234");
        // Without the agreement ticked the button only shows a toast, and there would be no
        // request to answer below.
        page->protocolBtn->setSelected(true);
        page->loginBtnClick();
        // A failing ASSERT leaves only this helper, not the test that called it, so the test runs
        // on and may report further failures that follow from this one.
        ASSERT_TRUE(replyTo(ChannelPaths::kLoginDologin, loginReply("demo01", realNamed)));
    }
    // From the notice request on: no notice, the list, the first row chosen.
    void chooseFirstSubAccount(JVLoginVC& login) {
        // The null content is what keeps the notice away. With the content key left out
        // altogether, a notice with a new id would show empty and the list request below would not
        // be sent until it was closed.
        ASSERT_TRUE(replyTo(ChannelPaths::kSdkmsgGetmsg,
                            {{"code", 1}, {"data", {{"id", "1"}, {"status", 0}, {"content", nullptr}}}}));
        ASSERT_TRUE(replyTo(ChannelPaths::kLoginxiaoXiaohao, subAccountList("demo01")));
        auto picker = login.subNameView();
        ASSERT_EQ(picker->superview(), login.loginView);
        // The list reply must come first, since it is what gives the table a row to select.
        ASSERT_TRUE(testsupport::selectRow(*picker->tableView, {0, 0}));
        drain();
        ASSERT_TRUE(replyTo(ChannelPaths::kIndexAdddllog, {{"a", 1}, {"b", "登录成功"}}));
        advance(0.3);
    }
};

TEST_F(JVLoginVCTest, FirstStartShowsThePhonePageCentredAndAsksOnlyForASuggestedName) {
    auto login = openWindow();
    ASSERT_TRUE(login);
    // The count covers every address, so with no stored login the suggestion is the one request
    // that may go out before the player acts.
    ASSERT_EQ(loader().requests().size(), 1u);
    EXPECT_EQ(requestsTo(ChannelPaths::kLoginOneRegister).at(0), Value({{"z", "a200"}}));
    auto window = login->keyWindow.lock();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    // The login window lies visibly over the game without becoming the key window. Code that asks
    // for the top window therefore still gets the game's own.
    EXPECT_FALSE(window->isKeyWindow());
    EXPECT_EQ(HVJWindowManager::topWindow(), gameWindow) << "the key window: the game's, under the login window";
    EXPECT_EQ(window->backgroundColor(), ui::Color::black(0.5));
    // The test screen is 667 by 375 in landscape, which puts the centre at 333.5 and 187.5.
    EXPECT_EQ(login->loginView->center(), ui::Point(667 / 2.0, 375 / 2.0));
    EXPECT_EQ(login->loginView->transform(), ui::AffineTransform::identity()) << "sprung into place";
    EXPECT_EQ(login->nowBtn.lock(), login->oneBtn);
    // Three pages of 300 stand side by side, and the height of 0 leaves nothing to scroll
    // vertically.
    EXPECT_EQ(login->scrollView->contentSize(), ui::Size(900, 0));
    EXPECT_TRUE(login->scrollView->isPagingEnabled());
    EXPECT_FALSE(login->scrollView->bounces());
    replyTo(ChannelPaths::kLoginOneRegister, {{"z", 1}, {"b", "gh100001"}});
    EXPECT_EQ(login->randomView()->nameF->text(), "gh100001");
    // The suggestion fills in the name alone; the password is left for the player to choose.
    EXPECT_TRUE(login->randomView()->pwdF->text().empty());
}

// Every case has a name and a password stored, so the login style and the switch decide alone. Of
// the four combinations just style 1 with the switch off sends a login; style 2, style 0, and
// style 1 with the switch on all wait for the player.
TEST_F(JVLoginVCTest, AutomaticLoginOnlyAfterALoginThatTheGameDidNotEnd) {
    struct Case {
        uint32_t loginStyle;
        bool autoLoginOff;
        bool logsIn;
    };
    const Case cases[] = {{1, false, true}, {2, false, false}, {1, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        state().setUserName("demo01");
        state().setPassWord("pass1234");
        state().setLoginStyle(c.loginStyle);
        state().setIsNotAutoLogin(c.autoLoginOff);
        // The request list grows over the whole loop, so each case is measured from its own start.
        // The first case goes from 0 to 1, and the second then has to stay at 1.
        const size_t before = requestsTo(ChannelPaths::kLoginDologin).size();
        auto login = openWindow();
        const auto sent = requestsTo(ChannelPaths::kLoginDologin);
        ASSERT_EQ(sent.size(), before + (c.logsIn ? 1 : 0)) << c.loginStyle << c.autoLoginOff;
        if (c.logsIn) {
            EXPECT_EQ(sent.back()["z"], "demo01");
            EXPECT_EQ(sent.back()["b"], "pass1234");
        }
        // The window is put away after each case, so the next one starts by opening its own.
        if (auto window = login->keyWindow.lock()) window->setHidden(true);
    }
}

// The store keeps the password for the run only (here the store's file cannot be
// read, as with a keyring that refuses): the next start has a login style of 1 but
// no password to send, so the window waits for the player as on a first start, the
// account's name on the password page.
TEST_F(JVLoginVCTest, ARelaunchWithoutAStoredPasswordWaitsForThePlayer) {
    // A directory standing where the file belongs cannot be opened as a file whatever the
    // permissions are, so this holds even when the tests run with full rights.
    ASSERT_TRUE(base::Files::createDirectories(tempDir() / "data/Library/securestore.plist"));
    auto login = openFirstStart();
    passwordLogin(*login, true);
    ASSERT_EQ(state().loginStyle(), 1u);
    ASSERT_EQ(state().passWord(), "pass1234") << "held for the run";
    // The first run's window and controller are let go before the state under them is torn down,
    // so that the second run does not meet them.
    if (auto window = login->keyWindow.lock()) window->setHidden(true);
    login.reset();

    // The next start: the user defaults and the store read again, a new login state.
    base::UserDefaults::resetStandard();
    base::SecureStore::resetShared();
    ShareVale::distroyInstance();
    // Both halves are preconditions of the test: the login style has survived in the user
    // defaults, while the password has not. If either failed, the missing login below would prove
    // nothing.
    ASSERT_EQ(state().loginStyle(), 1u);
    ASSERT_FALSE(state().passWord());
    // The first run's own login is still in the list, so the relaunch is compared with this count
    // and not with zero.
    const size_t before = requestsTo(ChannelPaths::kLoginDologin).size();
    auto relaunched = openWindow();
    const auto sent = requestsTo(ChannelPaths::kLoginDologin);
    EXPECT_EQ(sent.size(), before) << "no login without a password; sent " << sent.back();
    // An automatic login would have covered the panel. The player must find it free to use, on the
    // first page.
    EXPECT_FALSE(ui::ProgressOverlay::overlayForView(relaunched->loginView));
    EXPECT_EQ(relaunched->nowBtn.lock(), relaunched->oneBtn);
    EXPECT_EQ(relaunched->pwdView()->nameF->text(), "demo01");
    // Waiting for the player is not a failed login, so the game must not hear of one.
    EXPECT_TRUE(failures.empty());
}

// Each case breaks a rule on one page, presses that page's login button, and looks for both the
// toast and the absence of a request. Where several rules are broken at once, the toast also shows
// which check comes first.
TEST_F(JVLoginVCTest, EachPageToastsItsFirstFailingCheckAndSendsNothing) {
    auto login = openFirstStart();
    auto phone = login->phoneView();
    auto pwd = login->pwdView();
    auto reg = login->randomView();
    struct Case {
        std::shared_ptr<JVLoginPageView> page;
        std::shared_ptr<ui::TextField> first, second;
        const char* firstText;
        const char* secondText;
        bool agreed;
        const char* toast;
    };
    // The phone page asks for the agreement before it looks at the number, while the password page
    // checks name, password and agreement in that order. A phone number has 11 digits, so the rows
    // try 10 and 12. Names need 6 characters, which "demo1" and "gh100" miss by one, and a new
    // password needs 6, which "12345" misses by one.
    const Case cases[] = {
        {phone, phone->phoneF, phone->codeF, "", "", false, "请确认用户协议"},
        {phone, phone->phoneF, phone->codeF, "1380000000", "1", true, "请检查手机号"},
        {phone, phone->phoneF, phone->codeF, "138000000012", "1", true, "请检查手机号"},
        {phone, phone->phoneF, phone->codeF, "13800000001", "", true, "输入验证码"},
        {pwd, pwd->nameF, pwd->pwdF, "demo1", "x", false, "用户名不少于6位"},
        {pwd, pwd->nameF, pwd->pwdF, "demo01", "", false, "请输入密码"},
        {pwd, pwd->nameF, pwd->pwdF, "demo01", "x", false, "请确认用户协议"},
        {reg, reg->nameF, reg->pwdF, "gh100001", "secret1", false, "请确认用户协议"},
        {reg, reg->nameF, reg->pwdF, "gh100", "secret1", true, "用户名不少于6位"},
        {reg, reg->nameF, reg->pwdF, "gh100001", "12345", true, "密码不能少于6位"},
    };
    for (const Case& c : cases) {
        // All requests are counted and not just those of one address, so a request sent to the
        // wrong place fails the case too.
        const size_t before = loader().requests().size();
        c.first->setText(c.firstText);
        c.second->setText(c.secondText);
        c.page->protocolBtn->setSelected(c.agreed);
        c.page->loginBtnClick();
        EXPECT_TRUE(findByText(c.toast, c.page)) << c.toast;
        EXPECT_EQ(loader().requests().size(), before) << c.toast;
        // The wait lets the toast disappear. Two phone rows in a row expect the same text, and the
        // second could otherwise pass on the toast of the first.
        advance(3);
    }
    // The minimum length applies when a password is chosen, not when it is entered: registration
    // refuses 5 characters, but the login page sends even a single one and leaves the decision to
    // the server.
    pwd->nameF->setText("demo01");
    pwd->pwdF->setText("x");
    pwd->protocolBtn->setSelected(true);
    pwd->loginBtnClick();
    EXPECT_EQ(requestsTo(ChannelPaths::kLoginDologin).size(), 1u) << "a one-character password is accepted";
}

TEST_F(JVLoginVCTest, PhoneCodeButtonCountsDownAfterTheCodeWasSent) {
    auto login = openFirstStart();
    auto page = login->phoneView();
    // Ten digits are one too few, so the button shows the toast and asks for no code.
    page->phoneF->setText("1380000000");
    page->codeBtn->sendActions(ui::kControlEventTouchUpInside);
    EXPECT_TRUE(findByText("请检查手机号", page));
    EXPECT_TRUE(requestsTo(ChannelPaths::kSdkhomeYzm).empty());
    page->phoneF->setText("13800000001");
    page->codeBtn->sendActions(ui::kControlEventTouchUpInside);
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkhomeYzm).size(), 1u);
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkhomeYzm)[0]["type"], "8");
    replyTo(ChannelPaths::kSdkhomeYzm, {{"a", 1}, {"b", "验证码已发送"}});
    // After the accepted reply the button is locked and its title counts down from 30 seconds,
    // which keeps the player from asking for one code after another.
    EXPECT_FALSE(page->codeBtn->isEnabled());
    EXPECT_EQ(page->codeBtn->currentTitle(), "剩余30秒");
    // The whole countdown passes in one step; the button then takes taps again and its title
    // offers to fetch another code.
    advance(30);
    EXPECT_TRUE(page->codeBtn->isEnabled());
    EXPECT_EQ(page->codeBtn->currentTitle(), "重新获取");

    // The page goes on to log in with the code. The number travels as "z" and the code as "i", to
    // an address of its own and not to the one the password login uses.
    page->phoneF->setText("13800000001");
    page->protocolBtn->setSelected(true);
    page->codeF->setText("123456");
    page->loginBtnClick();
    const auto sent = requestsTo(ChannelPaths::kLoginTelregister);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["z"], "13800000001");
    EXPECT_EQ(sent[0]["i"], "123456");
}

// With tracking off the advertising identifier is all zeros, and the stored device
// id is a UUID of the keychain: the choice sends the former.
TEST_F(JVLoginVCTest, TheSubAccountChoiceSendsTheAdvertisingIdentifierNotTheStoredDeviceId) {
    constexpr char kAllZero[] = "00000000-0000-0000-0000-000000000000";
    base::DeviceInfo device = base::Device::current();
    device.advertisingTrackingEnabled = false;
    device.advertisingId = kAllZero;
    base::Device::install(device);
    // The login state is dropped after the device has been replaced, so that the next use builds
    // it again with the new device in place. In the other order it could still hold values of the
    // old one.
    ShareVale::distroyInstance();
    auto login = openFirstStart();
    passwordLogin(*login, true);
    advance(1);
    chooseFirstSubAccount(*login);
    const auto chosen = requestsTo(ChannelPaths::kIndexAdddllog);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["imeil"], kAllZero);
    // This guards the check above: if both identifiers were the same, it would pass whichever of
    // them was sent.
    EXPECT_NE(state().idfaStr(), kAllZero) << "the stored device id is another value";
}

// The game logged out and the player logged in again before the server answered
// the logout: the late answer leaves the new login's name to the sub-account choice.
TEST_F(JVLoginVCTest, ALateLogoutAnswerLeavesTheSubAccountChoiceItsUserName) {
    state().setUserName("demo01");
    // The logout request is left open on purpose; its answer comes further down, after the new
    // login.
    JVLoginAPI::LonginOutSendToService();
    auto login = openFirstStart();
    passwordLogin(*login, true);
    advance(1);
    // This is the critical moment: the new login has stored its name, and the choice that reads it
    // has not been made. A logout answer that cleared the name here would send the choice without
    // one.
    ASSERT_TRUE(replyTo(ChannelPaths::kLoginLogout, {{"z", 1}}));
    chooseFirstSubAccount(*login);
    const auto chosen = requestsTo(ChannelPaths::kIndexAdddllog);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["username"], "demo01");
    EXPECT_EQ(state().userName(), "demo01");
}

// The whole road without detours. It also pins what each step leaves behind: the login style and
// password for a later automatic login, the sub-account in the login state, and in the end no
// window and no controller.
TEST_F(JVLoginVCTest, PasswordLoginRunsNoticeAndPickerAndHandsTheSubAccountToTheGame) {
    auto login = openFirstStart();
    passwordLogin(*login, true);
    EXPECT_EQ(state().loginStyle(), 1u);
    EXPECT_EQ(state().passWord(), "pass1234");
    EXPECT_FALSE(base::UserDefaults::standard().string("JV_pwd")) << "the password lives in the secure store only";
    // The panel stays covered after the login has been accepted, so nothing can be tapped during
    // the second before the notice request.
    EXPECT_TRUE(ui::ProgressOverlay::overlayForView(login->loginView));
    EXPECT_TRUE(requestsTo(ChannelPaths::kSdkmsgGetmsg).empty()) << "the road waits 1 s";
    advance(1);
    ASSERT_EQ(requestsTo(ChannelPaths::kSdkmsgGetmsg).size(), 1u);
    chooseFirstSubAccount(*login);
    const auto chosen = requestsTo(ChannelPaths::kIndexAdddllog);
    ASSERT_EQ(chosen.size(), 1u);
    // The choice names both accounts: "username" is the account that logged in, demo01, and "xh"
    // is the user name of the chosen sub-account, demo01_1.
    EXPECT_EQ(chosen[0]["username"], "demo01");
    EXPECT_EQ(chosen[0]["xh"], "demo01_1");
    EXPECT_EQ(chosen[0]["version"], "4");
    EXPECT_EQ(chosen[0]["imeil"], base::Device::current().advertisingId);
    // The answer to the choice holds just a code and a text. The name, time and signature handed
    // to the game must therefore have been kept from the replies before it.
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0].loginTime, "1700000100");
    EXPECT_EQ(successes[0].userName, "demo01_1");
    EXPECT_EQ(successes[0].sign, "subsign");
    EXPECT_EQ(successes[0].rzStatus, "1");
    EXPECT_EQ(state().subUserName(), "demo01_1");
    EXPECT_EQ(state().xiaohao_id(), "7");
    EXPECT_TRUE(failures.empty());
    // Weak pointers are taken before the test gives up its own reference, which would otherwise
    // keep the controller alive and hide a leak.
    std::weak_ptr<JVLoginVC> weak = login;
    std::weak_ptr<ui::Window> window = login->keyWindow;
    login.reset();
    advance(0.3);
    drain();
    auto shown = window.lock();
    EXPECT_FALSE(shown && shown->isVisible());
    // If the window still exists, this local reference must go as well, since a window that is
    // kept alive can keep its controller alive.
    shown.reset();
    EXPECT_FALSE(weak.lock()) << "closing the window releases the controller";
}

// The login reply asks for a real-name check that cannot be skipped. The login stops at the form,
// and the status the check returns replaces the one from the login reply all the way to the game.
TEST_F(JVLoginVCTest, RealNameStepHandsTheCheckedStatusToTheGame) {
    auto login = openFirstStart();
    passwordLogin(*login, false);
    advance(1);
    auto form = login->rzView();
    ASSERT_EQ(form->superview(), login->loginView);
    EXPECT_TRUE(form->closeBtn->isHidden()) << "the reply forces the check";
    // Without a close button beside it, the submit button starts at the left margin of 15; the
    // skippable form puts it at 157.5.
    EXPECT_EQ(form->rzBtnLeft(), 15);
    // Empty fields are reported one at a time, the name before the identity number. The single
    // request counted below shows that neither of these two attempts reached the server.
    form->doCommit();
    EXPECT_TRUE(findByText("请输入姓名", form));
    form->nameF->setText("张三");
    form->doCommit();
    EXPECT_TRUE(findByText("请输入身份证号", form));
    form->codeF->setText("11010119900101001X");
    form->doCommit();
    const auto sent = requestsTo(ChannelPaths::kLoginIdcheck);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["r"], "张三");
    // The new status is the "nrz" value, here "2"; the accepted check also takes the form off the
    // panel.
    replyTo(ChannelPaths::kLoginIdcheck, {{"z", 1}, {"b", "认证成功"}, {"frz", 0}, {"nrz", "2"}, {"lmit", "0"}});
    EXPECT_FALSE(form->superview());
    EXPECT_EQ(state().isRz(), "2");
    chooseFirstSubAccount(*login);
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0].rzStatus, "2") << "the check's status, not the login reply's";
}

// With "frz" at 0 the form offers a close button. Closing it counts as going on without the check:
// the notice is requested at once and the status stays at the "0" of the login reply.
TEST_F(JVLoginVCTest, SkippableRealNameFormContinuesWithoutChangingTheStatus) {
    auto login = openFirstStart();
    Value reply = loginReply("demo02", false);
    reply["frz"] = 0;
    auto page = login->pwdView();
    page->nameF->setText("demo02");
    page->pwdF->setText("pass5678");
    page->protocolBtn->setSelected(true);
    page->loginBtnClick();
    replyTo(ChannelPaths::kLoginDologin, reply);
    advance(1);
    auto form = login->rzView();
    EXPECT_FALSE(form->closeBtn->isHidden());
    EXPECT_EQ(form->rzBtnLeft(), 157.5);
    form->doClose();
    // The panel is out of sight while the notice is being asked for, so the pages behind the
    // closed form cannot be used meanwhile.
    EXPECT_TRUE(login->loginView->isHidden());
    EXPECT_EQ(requestsTo(ChannelPaths::kSdkmsgGetmsg).size(), 1u);
    EXPECT_EQ(state().isRz(), "0");
}

// One check at a time, and the login continues once: a second tap on 提交 while the
// check runs sends nothing; after a close of the skippable form (the login goes on
// at once) the late answer of its check changes nothing.
TEST_F(JVLoginVCTest, TheRealNameFormContinuesTheLoginOnce) {
    struct Case {
        const char* name;
        bool forced;
        bool closeWhileChecking;
        const char* statusAfter;
    };
    const Case cases[] = {{"a double tap on the forced form", true, false, "2"},
                          {"a double tap on the skippable form", false, false, "2"},
                          {"a close while the check runs", false, true, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The login of the previous case left the style at 1, and with it the next window would
        // log in by itself instead of waiting for the form to be filled in.
        state().setLoginStyle(0);
        auto login = openFirstStart();
        Value reply = loginReply("demo02", false);
        reply["frz"] = c.forced ? 1 : 0;
        auto page = login->pwdView();
        page->nameF->setText("demo02");
        page->pwdF->setText("pass5678");
        page->protocolBtn->setSelected(true);
        page->loginBtnClick();
        ASSERT_TRUE(replyTo(ChannelPaths::kLoginDologin, reply));
        advance(1);
        // Both counts are taken while the form is still open, before either request of this case
        // has gone out, so exactly one more of each is allowed at the end.
        const size_t notices = requestsTo(ChannelPaths::kSdkmsgGetmsg).size();
        const size_t lists = requestsTo(ChannelPaths::kLoginxiaoXiaohao).size();
        auto form = login->rzView();
        ASSERT_EQ(form->superview(), login->loginView);
        form->nameF->setText("张三");
        form->codeF->setText("11010119900101001X");
        // The taps go through the button's own action, twice with no answer in between, as a quick
        // double tap would.
        form->submitBtn->sendActions(ui::kControlEventTouchUpInside);
        form->submitBtn->sendActions(ui::kControlEventTouchUpInside);
        if (c.closeWhileChecking) form->doClose();
        // The return value is the number of requests answered, so a second check sent by the
        // second tap would make it 2.
        EXPECT_EQ(replyToEach(ChannelPaths::kLoginIdcheck,
                              {{"z", 1}, {"b", "认证成功"}, {"frz", 0}, {"nrz", "2"}, {"lmit", "0"}}),
                  1u)
            << "one check at a time";
        // In the third case the form was closed before this answer came, so the "2" it carries
        // must be dropped and the status stays "0".
        EXPECT_EQ(state().isRz(), c.statusAfter);
        EXPECT_EQ(replyToEach(ChannelPaths::kSdkmsgGetmsg,
                              {{"code", 1}, {"data", {{"id", "1"}, {"status", 0}, {"content", nullptr}}}}),
                  1u);
        EXPECT_EQ(replyToEach(ChannelPaths::kLoginxiaoXiaohao, subAccountList("demo02")), 1u);
        // The totals are compared again after everything has been answered. A late check answer
        // that continued the login a second time would show up here as an additional request.
        EXPECT_EQ(requestsTo(ChannelPaths::kSdkmsgGetmsg).size(), notices + 1);
        EXPECT_EQ(requestsTo(ChannelPaths::kLoginxiaoXiaohao).size(), lists + 1);
        if (auto window = login->keyWindow.lock()) window->setHidden(true);
    }
}

// Three failures in one window: a refused login, a login lost in transport and a refused
// registration. Each must reach the game in that order, with the window still open for another
// try.
TEST_F(JVLoginVCTest, FailuresReachTheFailedBlockWhileTheWindowStaysOpen) {
    auto login = openFirstStart();
    auto page = login->pwdView();
    page->nameF->setText("demo01");
    page->pwdF->setText("wrong1");
    page->protocolBtn->setSelected(true);
    page->loginBtnClick();
    // A refused login passes on the server's own code, so a "z" of -3 becomes "-3", with the
    // message taken from "x".
    replyTo(ChannelPaths::kLoginDologin, {{"z", -3}, {"x", "密码错误"}});
    page->loginBtnClick();
    // With no reply there is no code and no message to pass on, so the game gets the fixed pair of
    // 501 and the general server error.
    failRequest(ChannelPaths::kLoginDologin);
    auto reg = login->randomView();
    reg->pwdF->setText("secret1");
    reg->protocolBtn->setSelected(true);
    reg->doLoginBtnClick();
    // A refused registration reads its message from "d" and reports the fixed code -8 instead of
    // the 0 the server sent.
    replyTo(ChannelPaths::kLoginRegister, {{"z", 0}, {"d", "该账号已被注册"}});

    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].code, "-3");
    EXPECT_EQ(failures[0].message, "密码错误");
    EXPECT_EQ(failures[1].code, "501");
    EXPECT_EQ(failures[1].message, "服务器错误");
    EXPECT_EQ(failures[2].code, "-8");
    EXPECT_EQ(failures[2].message, "该账号已被注册");
    EXPECT_TRUE(findByText("该账号已被注册", login->loginView));
    auto shown = login->keyWindow.lock();
    EXPECT_TRUE(shown && shown->isVisible());
    // The loading box has to go after a failure too, or the open window would be of no use to the
    // player.
    EXPECT_FALSE(ui::ProgressOverlay::overlayForView(login->loginView));
    EXPECT_TRUE(successes.empty());
}

// A login or a registration refused without a message, or answered with a body that
// is no reply (a proxy's error page), says "服务器错误" over the panel and tells the
// game so, with the code it would have had.
TEST_F(JVLoginVCTest, RefusalsWithoutAMessageSayServerErrorAndTellTheGame) {
    auto login = openFirstStart();
    // All three pages are filled in once, with values that pass their checks, so that every send
    // in the loop reaches the server and only the answer decides the result.
    auto phone = login->phoneView();
    phone->phoneF->setText("13800000001");
    phone->codeF->setText("123456");
    phone->protocolBtn->setSelected(true);
    auto password = login->pwdView();
    password->nameF->setText("demo01");
    password->pwdF->setText("pass1234");
    password->protocolBtn->setSelected(true);
    auto reg = login->randomView();
    reg->nameF->setText("gh100001");
    reg->pwdF->setText("secret1");
    reg->protocolBtn->setSelected(true);
    struct Case {
        const char* name;
        std::function<void()> send;
        Answer answer;
        Value reply;
        const char* code;
    };
    // A refused login keeps the server's code, "0" or "-3", and has an empty code when the body
    // cannot be read. Registration reports -8 in both situations. A message of a single blank
    // counts as no message, just like an empty or a missing one.
    const Case cases[] = {
        {"phone login without a message", [&] { phone->loginBtnClick(); }, Answer::Coded, {{"z", 0}}, "0"},
        {"password login that is no reply", [&] { password->loginBtnClick(); }, Answer::Undecodable, {}, ""},
        {"password login with an empty message", [&] { password->loginBtnClick(); }, Answer::Coded,
         {{"z", -3}, {"x", ""}}, "-3"},
        {"registration with a blank message", [&] { reg->doLoginBtnClick(); }, Answer::Coded, {{"z", 0}, {"d", " "}},
         "-8"},
        {"registration that is no reply", [&] { reg->doLoginBtnClick(); }, Answer::Undecodable, {}, "-8"},
    };
    for (const Case& c : cases) {
        // Clearing the list lets each case demand exactly one failure and read it at index 0.
        failures.clear();
        c.send();
        answer(c.answer, c.reply);
        EXPECT_TRUE(findByText("服务器错误", login->loginView)) << c.name;
        ASSERT_EQ(failures.size(), 1u) << c.name;
        EXPECT_EQ(failures[0].message, "服务器错误") << c.name;
        EXPECT_EQ(failures[0].code, c.code) << c.name;
        // Every case expects the same text, so the toast has to be gone before the next one
        // starts. The wait also gives the loading box time to leave.
        advance(3);
        EXPECT_FALSE(ui::ProgressOverlay::overlayForView(login->loginView)) << c.name;
    }
    EXPECT_TRUE(successes.empty());
}

// The picker's empty list, a refused add and a refused choice say the server's
// message, else "服务器错误": an empty picker, an add that did nothing or a refusal
// alert without a word is never left unexplained.
TEST_F(JVLoginVCTest, PickerRefusalsWithoutAMessageSayServerError) {
    auto login = openFirstStart();
    passwordLogin(*login, true);
    advance(1);
    // A refused notice request does not stop the login; the list is asked for all the same.
    replyTo(ChannelPaths::kSdkmsgGetmsg, {{"code", 0}});
    auto picker = login->subNameView();
    ASSERT_TRUE(replyTo(ChannelPaths::kLoginxiaoXiaohao, {{"code", 0}}));
    EXPECT_TRUE(findByText("服务器错误", picker)) << "the empty list";
    advance(3);
    picker->addSubNameWithName("小号2");
    ASSERT_TRUE(replyTo(ChannelPaths::kLoginxiaoAddxiaohao, {{"code", 0}, {"msg", ""}}));
    EXPECT_TRUE(findByText("服务器错误", picker)) << "the refused add";
    advance(3);
    // The first list was refused and the add failed, so there is no row to choose yet. Loading
    // again supplies one.
    picker->loadData();
    ASSERT_TRUE(replyTo(ChannelPaths::kLoginxiaoXiaohao, subAccountList("demo01")));
    ASSERT_TRUE(testsupport::selectRow(*picker->tableView, {0, 0}));
    drain();
    ASSERT_TRUE(replyTo(ChannelPaths::kIndexAdddllog, {{"a", 0}}));
    // The refused choice appears in an alert the player has to confirm, unlike the toasts of the
    // list and the add.
    auto alert = ui::AlertController::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "服务器错误") << "the refused choice";
    alert->tapActionWithTitle("确定");
    advance(1);
    EXPECT_TRUE(successes.empty());
}

// One login window, two accounts: the first account's picker shows its avatar; the
// second account, refused a sub-account and logged in again in the same window,
// has an address that cannot be loaded (a relative path, "null") and its picker
// shows the placeholder, never the first one's picture.
TEST_F(JVLoginVCTest, TheSecondAccountInOneWindowDoesNotShowTheFirstOnesAvatar) {
    constexpr char kAliceAvatar[] = "http://img.test/alice.png";
    // The placeholder is recognised by its image name, which the pictures found in the picker are
    // compared with.
    const std::string placeholder = JVImage::sdkImageNamed("jv_noPic.png")->name();
    for (const char* bobAvatar : {"/uploads/bob.png", "null"}) {
        SCOPED_TRACE(bobAvatar);
        auto login = openFirstStart();
        passwordLogin(*login, true);
        advance(1);
        replyTo(ChannelPaths::kSdkmsgGetmsg, {{"code", 0}});
        Value alice = subAccountList("demo01");
        alice["headimage"] = kAliceAvatar;
        ASSERT_TRUE(replyTo(ChannelPaths::kLoginxiaoXiaohao, alice));
        // The avatar is fetched through the same loader as the other requests. Answers are given
        // by position in the request list, so the picture's request is looked up by its address
        // and its index is worked out from there.
        const auto& sent = loader().requests();
        const auto image = std::find_if(sent.begin(), sent.end(),
                                        [&](const net::Request& r) { return r.url == kAliceAvatar; });
        ASSERT_NE(image, sent.end());
        loader().respond(static_cast<size_t>(image - sent.begin()),
                         testsupport::replyWith(testsupport::pngOf(ui::Color::red())));
        drain();
        auto picker = login->subNameView();
        const auto alicePicture = picker->iconView->image();
        ASSERT_TRUE(alicePicture);
        // Without this check the test could pass with a picker that never showed a loaded picture
        // at all.
        ASSERT_NE(alicePicture->name(), placeholder) << "alice's own picture";

        // Alice's sub-account is refused; the player logs in as bob in the same window.
        ASSERT_TRUE(testsupport::selectRow(*picker->tableView, {0, 0}));
        drain();
        // The refusal sends the player back to the login pages with the window still open, which
        // is what brings a second account into the same window.
        ASSERT_TRUE(replyTo(ChannelPaths::kIndexAdddllog, {{"a", 0}, {"b", "小号已冻结"}}));
        ui::AlertController::topAlert()->tapActionWithTitle("确定");
        advance(1);
        auto page = login->pwdView();
        page->nameF->setText("bob0001");
        page->pwdF->setText("pass1234");
        page->protocolBtn->setSelected(true);
        page->loginBtnClick();
        ASSERT_TRUE(replyTo(ChannelPaths::kLoginDologin, loginReply("bob0001", true)));
        advance(1);
        replyTo(ChannelPaths::kSdkmsgGetmsg, {{"code", 0}});
        Value bob = subAccountList("bob0001");
        bob["headimage"] = bobAvatar;
        ASSERT_TRUE(replyTo(ChannelPaths::kLoginxiaoXiaohao, bob));
        drain();
        // This is still the picker object fetched for the first account. It is used again for the
        // second one, so anything it does not replace would stay on show.
        EXPECT_EQ(picker->nameL->text(), "bob0001");
        ASSERT_TRUE(picker->iconView->image());
        // Two checks are needed: the old image object is gone, and what stands in its place is the
        // placeholder and not some other leftover.
        EXPECT_TRUE(picker->iconView->image() != alicePicture) << "alice's picture is gone";
        EXPECT_EQ(picker->iconView->image()->name(), placeholder);
        if (auto window = login->keyWindow.lock()) window->setHidden(true);
    }
}

// Between an accepted registration and the answer of the login that follows it, the
// panel stays covered: a second tap on the register button in that second sends no
// second registration, which the server would refuse as taken (and the game would
// hear -8). Once the login has answered, the page takes taps again.
TEST_F(JVLoginVCTest, TheRegistrationPanelStaysCoveredUntilTheLoginThatFollowsHasAnswered) {
    auto login = openFirstStart();
    auto reg = login->randomView();
    // The covered panel is meant to stop real taps, so the test taps the button instead of calling
    // its handler. The registration page is the third, two page widths along, and has to be
    // scrolled into view first.
    login->scrollView->setContentOffset({2 * JVLoginVC::kPageWidth, 0});
    reg->pwdF->setText("secret1");
    reg->protocolBtn->setSelected(true);
    auto registerBtn = findByText("注册并登录", reg);
    ASSERT_TRUE(registerBtn);
    ASSERT_TRUE(tap(registerBtn));
    ASSERT_EQ(requestsTo(ChannelPaths::kLoginRegister).size(), 1u);
    ASSERT_TRUE(replyTo(ChannelPaths::kLoginRegister, {{"z", 1}, {"b", "gh100001"}, {"c", "secret1"}}));
    EXPECT_TRUE(findByText("注册成功，已截图"));
    // The steps add up to taps at 0, 0.5 and 1 second after the toast. The last one falls after
    // the login has been sent and before it is answered, when the panel must still be covered.
    for (double step : {0.0, 0.5, 0.5}) {
        advance(step);
        tap(registerBtn);
    }
    ASSERT_EQ(requestsTo(ChannelPaths::kLoginDologin).size(), 1u) << "the login follows 1 s after the toast";
    EXPECT_EQ(requestsTo(ChannelPaths::kLoginRegister).size(), 1u) << "no second registration while the login runs";
    // The login is refused here so that the window stays open and the same button can be tried
    // again.
    ASSERT_TRUE(replyTo(ChannelPaths::kLoginDologin, {{"z", 0}, {"x", "登录失败"}}));
    advance(3);
    EXPECT_FALSE(ui::ProgressOverlay::overlayForView(login->loginView)) << "uncovered once the login answered";
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, "0") << "the login's refusal, not a second registration's -8";
    tap(registerBtn);
    EXPECT_EQ(requestsTo(ChannelPaths::kLoginRegister).size(), 2u) << "ready again";
}

// The first pass may write to the photo album and the second may not. With a picture the login
// waits a second so the toast can be read; without one there is nothing to show and it follows at
// once. Both passes must end with the same login.
TEST_F(JVLoginVCTest, RegistrationSavesTheScreenshotThenLogsInWithTheTypedAccount) {
    for (const bool denied : {false, true}) {
        ui::PhotoAlbum::setPermissionDenied(denied);
        auto login = openFirstStart();
        auto reg = login->randomView();
        EXPECT_EQ(reg->nameF->text(), "gh100001");
        reg->pwdF->setText("secret1");
        reg->protocolBtn->setSelected(true);
        reg->doLoginBtnClick();
        const auto sent = requestsTo(ChannelPaths::kLoginRegister);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()["z"], "gh100001");
        EXPECT_EQ(sent.back()["b"], "secret1");
        const size_t logins = requestsTo(ChannelPaths::kLoginDologin).size();
        // The reply carries a name and password of its own, different from the typed ones, so the
        // login checks below can tell which pair was used.
        replyTo(ChannelPaths::kLoginRegister, {{"z", 1}, {"b", "ignored"}, {"c", "ignored"}});
        drain();
        if (denied) {
            EXPECT_EQ(requestsTo(ChannelPaths::kLoginDologin).size(), logins + 1) << "logs in at once";
        } else {
            EXPECT_TRUE(base::Files::exists(ui::PhotoAlbum::folder() / "IMG_0001.png"));
            EXPECT_TRUE(findByText("注册成功，已截图"));
            // The count is taken before and after the wait: no login right after the toast, then
            // one more when the second is over.
            EXPECT_EQ(requestsTo(ChannelPaths::kLoginDologin).size(), logins);
            advance(1);
            EXPECT_EQ(requestsTo(ChannelPaths::kLoginDologin).size(), logins + 1);
        }
        EXPECT_EQ(requestsTo(ChannelPaths::kLoginDologin).back()["z"], "gh100001");
        EXPECT_EQ(requestsTo(ChannelPaths::kLoginDologin).back()["b"], "secret1");
        if (auto window = login->keyWindow.lock()) window->setHidden(true);
    }
}

// The picture kept for the player's record of a new account is the login window
// as it shows the account, without the loading box drawn over the panel while the
// registration runs.
TEST_F(JVLoginVCTest, TheRegistrationsScreenshotLeavesTheLoadingBoxOut) {
    auto login = openFirstStart();
    auto reg = login->randomView();
    reg->pwdF->setText("secret1");
    reg->protocolBtn->setSelected(true);
    reg->doLoginBtnClick();
    advance(0.5);
    auto window = login->keyWindow.lock();
    ASSERT_TRUE(window);
    // Layout is finished before the first capture, so the two pictures below differ by the box and
    // not by views still finding their place.
    window->layoutIfNeeded();
    auto box = ui::ProgressOverlay::overlayForView(login->loginView);
    ASSERT_TRUE(box);
    // The same window is captured with the box and again with it hidden. The second picture is
    // what the saved one has to look like.
    const auto covered = JVLoginVC::captureImageFromView(*window);
    box->setHidden(true);
    const auto expected = JVLoginVC::captureImageFromView(*window);
    // The box is shown again before the reply, so the registration itself has to leave it out of
    // its picture.
    box->setHidden(false);
    ASSERT_TRUE(covered && expected);
    // If the box made no visible difference, the comparison with the saved picture would pass
    // whether it was left out or not.
    ASSERT_TRUE(gfx::ImageDifference(covered->surface(), expected->surface(), 2).first()) << "the box is drawn";

    ASSERT_TRUE(replyTo(ChannelPaths::kLoginRegister, {{"z", 1}, {"b", "gh100001"}, {"c", "secret1"}}));
    drain();
    // The file is loaded at the scale of the expected picture, so that the two surfaces are
    // compared at the same size.
    const auto saved = ui::Image::fromFile(ui::PhotoAlbum::folder() / "IMG_0001.png", expected->scale());
    ASSERT_TRUE(saved);
    const auto difference = gfx::ImageDifference(saved->surface(), expected->surface(), 2).first();
    // The position in the message is read only when the check fails, and then there is a
    // difference to read it from.
    EXPECT_FALSE(difference) << "the picture differs at " << difference->x << "," << difference->y;
    window->setHidden(true);
}

TEST_F(JVLoginVCTest, NoticeShowsByStatusAndId) {
    struct Case {
        Value data;
        const char* storedId;
        bool shows;
    };
    // With status 1 the notice shows every time, even when its id is the stored one. With status 0
    // it shows once per id: id 6 against a stored 5 shows, id 5 against 5 does not. A null content
    // suppresses it in either case, and a reply without data shows nothing.
    const Case cases[] = {
        {{{"id", "5"}, {"status", 1}, {"content", "每次都显示"}}, "5", true},
        {{{"id", "5"}, {"status", 0}, {"content", "已看过"}}, "5", false},
        {{{"id", "6"}, {"status", 0}, {"content", "新公告"}}, "5", true},
        {{{"id", "6"}, {"status", 1}, {"content", nullptr}}, "5", false},
        // A new notice without content shows empty, and its id is kept.
        {{{"id", "8"}, {"status", 0}}, "5", true},
        {{{"id", "8"}, {"status", 0}}, "8", false},
        {Value(), nullptr, false},
    };
    for (const Case& c : cases) {
        // The stored id is set anew for each case, because a notice that has been shown replaces
        // it with its own.
        state().setNoticeId(c.storedId ? std::optional<std::string>(c.storedId) : std::nullopt);
        auto login = openFirstStart();
        passwordLogin(*login, true);
        advance(1);
        Value reply = {{"code", 1}, {"msg", "ok"}};
        // The last case leaves the key out completely instead of sending it as null.
        if (!c.data.is_null()) reply["data"] = c.data;
        replyTo(ChannelPaths::kSdkmsgGetmsg, reply);
        // The notice is added as a child of the login controller, so no child at all means that
        // none was shown.
        auto notice = login->childViewControllers().empty()
                          ? nullptr
                          : std::dynamic_pointer_cast<JVNoticeVC>(login->childViewControllers().back());
        EXPECT_EQ(notice != nullptr, c.shows) << c.data.dump();
        // Panel and notice exclude each other: the panel is hidden exactly when the notice shows.
        EXPECT_TRUE(login->loginView->isHidden() == c.shows) << c.data.dump();
        if (notice) {
            // For the notice without a content key the fallback is an empty string, which is the
            // text expected on screen.
            EXPECT_EQ(notice->textView->text(), c.data.value("content", std::string())) << c.data.dump();
            EXPECT_EQ(state().noticeId(), c.data["id"].get<std::string>());
            EXPECT_TRUE(requestsTo(ChannelPaths::kLoginxiaoXiaohao).empty() ||
                        login->subNameView()->superview() == nullptr);
            // Closing the notice is what lets the login go on; until then the picker must not be
            // on the panel.
            tap(notice->closeBtn);
            drain();
            EXPECT_FALSE(notice->view()->superview());
        }
        EXPECT_EQ(login->subNameView()->superview(), login->loginView) << "the picker follows";
        if (auto window = login->keyWindow.lock()) window->setHidden(true);
        loader().setResponder(nullptr);
    }
}

// A refused choice undoes the picker: after the alert is confirmed its rows are emptied, it leaves
// the panel, and the login pages are back. The game hears of no success.
TEST_F(JVLoginVCTest, RefusedSubAccountChoiceReturnsToTheLoginPages) {
    auto login = openFirstStart();
    passwordLogin(*login, true);
    advance(1);
    replyTo(ChannelPaths::kSdkmsgGetmsg, {{"code", 0}, {"msg", "无"}});
    replyTo(ChannelPaths::kLoginxiaoXiaohao, subAccountList("demo01"));
    auto picker = login->subNameView();
    ASSERT_EQ(picker->dataSource.size(), 1u);
    EXPECT_FALSE(picker->tableView->cellForRowAtIndexPath({0, 0})->isHidden());
    testsupport::selectRow(*picker->tableView, {0, 0});
    drain();
    // The code comes as the string "0" here, while other tests send the number; both have to count
    // as a refusal.
    replyTo(ChannelPaths::kIndexAdddllog, {{"a", "0"}, {"b", "小号已冻结"}});
    advance(1);
    auto alert = ui::AlertController::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "小号已冻结");
    alert->tapActionWithTitle("确定");
    advance(1);
    EXPECT_FALSE(picker->superview());
    EXPECT_TRUE(picker->dataSource.empty());
    EXPECT_EQ(login->phoneView()->superview(), login->scrollView);
    EXPECT_TRUE(successes.empty());
}

// The length is counted in characters and not in bytes: eight of these take 24 bytes in UTF-8 and
// are accepted, while nine are refused before anything is sent.
TEST_F(JVLoginVCTest, AddingASubAccountTakesOneToEightCharacters) {
    auto login = openFirstStart();
    passwordLogin(*login, true);
    advance(1);
    replyTo(ChannelPaths::kSdkmsgGetmsg, {{"code", 0}});
    // An accepted list without rows still explains itself, with the message the server sent along.
    replyTo(ChannelPaths::kLoginxiaoXiaohao, {{"code", 1}, {"msg", "暂无小号"}, {"data", Value::array()}});
    auto picker = login->subNameView();
    EXPECT_TRUE(findByText("暂无小号", picker));
    picker->addSubNameWithName("一二三四五六七八九");
    EXPECT_TRUE(findByText("请输入有效字符", picker));
    EXPECT_TRUE(requestsTo(ChannelPaths::kLoginxiaoAddxiaohao).empty());
    // This name passes the length check and is refused by the server, so its request stays in the
    // list. That is why the count below is 2 and the next name is read at index 1.
    picker->addSubNameWithName("重名");
    replyTo(ChannelPaths::kLoginxiaoAddxiaohao, {{"code", 0}, {"msg", "小号名称已存在"}});
    EXPECT_TRUE(findByText("小号名称已存在", picker)) << "shown over the picker, above the game";
    picker->addSubNameWithName("一二三四五六七八");
    ASSERT_EQ(requestsTo(ChannelPaths::kLoginxiaoAddxiaohao).size(), 2u);
    EXPECT_EQ(requestsTo(ChannelPaths::kLoginxiaoAddxiaohao)[1]["x"], "一二三四五六七八");
    // The answer to an add is the complete list, old row included, and the picker shows it without
    // loading again.
    Value list = subAccountList("demo01");
    list["data"].push_back({{"id", 8}, {"nickname", "一二三四五六七八"}, {"username", "demo01_2"}, {"lasttime", 0}});
    replyTo(ChannelPaths::kLoginxiaoAddxiaohao, list);
    EXPECT_EQ(picker->dataSource.size(), 2u);
    auto first = std::dynamic_pointer_cast<JVSubViewCell>(picker->tableView->cellForRowAtIndexPath({0, 0}));
    auto added = std::dynamic_pointer_cast<JVSubViewCell>(picker->tableView->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(first && added);
    EXPECT_FALSE(first->lastL->isHidden()) << "the row used last";
    // The new row came with a "lasttime" of 0, so it must not carry the label of the account used
    // last.
    EXPECT_TRUE(added->lastL->isHidden());
    EXPECT_EQ(added->nameL->text(), "一二三四五六七八");
}

// The picker's list and the adding of a sub-account, lost in transport, say so over
// the picker, as the choice does: the player is left with an empty list otherwise.
TEST_F(JVLoginVCTest, APickerRequestLostInTransportSaysSo) {
    auto login = openFirstStart();
    passwordLogin(*login, true);
    advance(1);
    replyTo(ChannelPaths::kSdkmsgGetmsg, {{"code", 0}});
    auto picker = login->subNameView();
    ASSERT_TRUE(failRequest(ChannelPaths::kLoginxiaoXiaohao));
    EXPECT_TRUE(findByText("服务器错误", picker)) << "the list";
    EXPECT_TRUE(picker->dataSource.empty());
    // List and add use the same text. The first toast has to be gone, which the next line makes
    // sure of, or it would be taken for the second.
    advance(3);
    ASSERT_FALSE(findByText("服务器错误", picker));
    picker->addSubNameWithName("小号2");
    ASSERT_TRUE(failRequest(ChannelPaths::kLoginxiaoAddxiaohao));
    EXPECT_TRUE(findByText("服务器错误", picker)) << "the add";
    // The lost request must also take its loading box away, so the picker can be used for another
    // try.
    EXPECT_FALSE(ui::ProgressOverlay::overlayForView(picker));
}

// The pages can be changed by swiping or by the buttons above them, and each way has to update the
// other. The first half goes from scroll position to button, the second from button to scroll
// position.
TEST_F(JVLoginVCTest, PagerAndWayButtonsStayInStep) {
    auto login = openFirstStart();
    login->scrollView->setContentOffset({600, 0});
    // Setting the offset in code is not a swipe, so the end of the scrolling is reported by hand.
    // An offset of 600 with pages of 300 is the third page, which belongs to the button with tag
    // 12.
    login->scrollViewDidEndDecelerating(*login->scrollView);
    EXPECT_EQ(login->nowBtn.lock()->tag(), 12);
    EXPECT_DOUBLE_EQ(login->indicator->centerX(), login->nowBtn.lock()->centerX());
    auto second = std::dynamic_pointer_cast<ui::Button>(login->btnsView->viewWithTag(11));
    tap(second);
    // Tag 11 is the second page, one page width along. The first button must not be selected
    // together with it.
    EXPECT_EQ(login->scrollView->contentOffset().x, 300);
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(login->oneBtn->isSelected());
}

// The links open inside the login window's own navigation controller, so going back ends at the
// same login controller and not at a new one. One link is tried on the phone page and the other on
// the password page.
TEST_F(JVLoginVCTest, AgreementLinksPushTheWebPageAndBackReturnsToThePanel) {
    auto login = openFirstStart();
    auto user = std::dynamic_pointer_cast<ui::Button>(findByText("《用户协议》", login->phoneView()));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->tag(), 10);
    user->sendActions(ui::kControlEventTouchUpInside);
    advance(1);
    auto page = std::dynamic_pointer_cast<JVSuWebVC>(login->navigationController()->topViewController());
    ASSERT_TRUE(page);
    // The address is put together from the base address and a fixed path for each agreement, and
    // the title is the link text without its brackets.
    EXPECT_EQ(page->url, std::string(kBaseUrl) + "Agreement/xieyi");
    EXPECT_EQ(page->name, "用户协议");
    EXPECT_TRUE(page->isShowSuperVc);
    page->goBack();
    advance(1);
    EXPECT_EQ(login->navigationController()->topViewController(), login);

    // The second link is opened after the return from the first, which also shows that the panel
    // can still push a page.
    auto privacy = std::dynamic_pointer_cast<ui::Button>(findByText("《隐私协议》", login->pwdView()));
    privacy->sendActions(ui::kControlEventTouchUpInside);
    advance(1);
    page = std::dynamic_pointer_cast<JVSuWebVC>(login->navigationController()->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url, std::string(kBaseUrl) + "User/yinsi");
    EXPECT_EQ(page->name, "隐私协议");
}
