/*
 * Drives JVtaSDK's static entry points as a game would and checks what comes back through the
 * callbacks, the stored state, the requests sent and the windows on screen. Login results are
 * collected in two lists, successes and codes, which openThroughTheEntry fills. Several tests then
 * call the handlers of the login window, account centre or pay centre directly, so the way back to
 * the game is tested without a server reply. Steps that need time to pass are followed by drain()
 * or advance() before the result is read.
 */
#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/accountcentre/JVSuUserVC.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/HVJHelperBtn.h"
#include "channel/login/JVLoginVC.h"
#include "channel/pay/JVPayPlug.h"
#include "channel/pay/JVPayVC.h"
#include "channel/sdk/JVUpdateView.h"
#include "channel/sdk/JVtaSDK.h"
#include "platform/base/Plist.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "tests/channel/support/ChannelLoginTest.h"
#include "tests/support/UiTest.h"

class JVtaSDKTest : public testsupport::ChannelLoginTest {
protected:
    // The controller of the login window on screen, if any.
    static std::shared_ptr<JVLoginVC> shownLoginWindow() {
        for (const auto& window : ui::Window::windows()) {
            auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
            // Only the bottom controller of a navigation stack is examined, so a login controller
            // pushed above another one would not be found. The emptiness test has to come before
            // front(), which needs at least one element.
            if (!navigation || navigation->viewControllers().empty()) continue;
            if (auto login = std::dynamic_pointer_cast<JVLoginVC>(navigation->viewControllers().front())) return login;
        }
        return nullptr;
    }
    // Calls the public login entry with callbacks that record every answer, then drains before the
    // caller looks for a window. Calling it again adds to the same lists, so repeated refusals
    // show up as repeated entries.
    void openThroughTheEntry() {
        JVtaSDK::loadLoginViewResultSuccess(
            [this](const std::string& t, const std::string& u, const std::string& s, const std::string& r) {
                successes.push_back({t, u, s, r});
            },
            [this](long code, const std::string& message) { codes.emplace_back(code, message); });
        drain();
    }
    std::vector<std::pair<long, std::string>> codes;
};

TEST_F(JVtaSDKTest, LoginOpensTheWindowAndTurnsItsCodesIntoIntegers) {
    openThroughTheEntry();
    auto login = shownLoginWindow();
    ASSERT_TRUE(login);
    // The window reports its codes as text while the game receives integers. "-8" arrives as -8,
    // and text without a number, such as "abc" or the empty string, arrives as 0 with its message
    // intact.
    for (const char* code : {"-8", "501", "-3", "abc", ""}) login->FailedBlock("失败", code);
    const std::vector<std::pair<long, std::string>> expected = {
        {-8, "失败"}, {501, "失败"}, {-3, "失败"}, {0, "失败"}, {0, "失败"}};
    EXPECT_EQ(codes, expected);
    // The four values keep their order on the way out, so the second is read back as userName and
    // the fourth as rzStatus.
    login->SuccessBlock("1700000100", "demo01_1", "subsign", "1");
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0].userName, "demo01_1");
    EXPECT_EQ(successes[0].rzStatus, "1");
}

TEST_F(JVtaSDKTest, ALogoutInTheAccountCentreReachesTheEntryAsMinusNine) {
    gameWindow->setFrame(ui::Screen::bounds());
    // The account centre is presented from the game window's root controller, so one has to exist
    // before the floating button is used.
    gameWindow->setRootViewController(std::make_shared<ui::ViewController>());
    openThroughTheEntry();
    auto login = shownLoginWindow();
    ASSERT_TRUE(login);
    // Completes the login on the window directly. The floating button is then visible with its
    // timer running, which is the state the logout has to undo.
    login->loginSuccessLogintime("1700000100", "demo01_1", "subsign", LoginResult());
    advance(1);
    auto button = HVJHelperBtn::shared();
    ASSERT_FALSE(button->isHidden());
    ASSERT_TRUE(button->isTimerRunning());
    button->endDo();
    advance(1);
    auto centre = std::dynamic_pointer_cast<JVSuTabBarVC>(gameWindow->rootViewController()->presentedViewController());
    ASSERT_TRUE(centre);
    // The user page is the bottom controller of the first tab's navigation stack, hence the two
    // front() calls.
    auto mine = std::dynamic_pointer_cast<JVSuUserVC>(
        std::dynamic_pointer_cast<ui::NavigationController>(centre->viewControllers().front())->viewControllers().front());
    ASSERT_TRUE(mine);
    mine->doLogout();
    advance(1);
    // Exactly one entry is expected: the logout is reported once, and it also dismisses the
    // centre, hides the button and stops its timer.
    const std::vector<std::pair<long, std::string>> expected = {{-9, "注销"}};
    EXPECT_EQ(codes, expected);
    EXPECT_FALSE(gameWindow->rootViewController()->presentedViewController());
    EXPECT_TRUE(button->isHidden());
    EXPECT_FALSE(button->isTimerRunning());
}

TEST_F(JVtaSDKTest, AnAnnouncedUpdateRefusesEveryLoginWithMinusTen) {
    JVtaSDK::didFinishLaunching();
    // This answer carries an update address and has to arrive before the login attempts, since it
    // is what turns them into refusals. It shows one update view by itself, and the two refused
    // logins add one each, which makes the three counted at the end.
    replyTo(ChannelPaths::kServiceGetkefu, {{"code", 1}, {"data", {{"url", "http://channel.test/update"}}}});
    EXPECT_EQ(gameWindow->subviewsOfType<JVUpdateView>().size(), 1u);
    openThroughTheEntry();
    openThroughTheEntry();
    const std::vector<std::pair<long, std::string>> expected = {{-10, "SDK需要更新"}, {-10, "SDK需要更新"}};
    EXPECT_EQ(codes, expected);
    EXPECT_FALSE(shownLoginWindow());
    EXPECT_EQ(gameWindow->subviewsOfType<JVUpdateView>().size(), 3u) << "each refusal adds an update view";
}

TEST_F(JVtaSDKTest, RoleReportAnswersOneZeroOrTwo) {
    std::vector<long> statuses;
    auto noting = [&statuses](long status) { statuses.push_back(status); };
    // A stored user name alone does not count as a channel login; beginLogin() below makes the
    // difference.
    state().setUserName("demo01");
    // Without a channel login the role would go out as the account stored last.
    JVtaSDK::SetUserInfoDataWithRoleId("r1", "勇者", "10", "z1", "一区", "", noting);
    EXPECT_TRUE(requestsTo(ChannelPaths::kUserSetRole).empty());
    state().beginLogin();
    // With a login but an empty third argument the call answers 2 and sends nothing.
    JVtaSDK::SetUserInfoDataWithRoleId("r1", "勇者", "", "z1", "一区", "", noting);
    EXPECT_TRUE(requestsTo(ChannelPaths::kUserSetRole).empty());
    JVtaSDK::SetUserInfoDataWithRoleId("r1", "勇者", "10", "z1", "一区", "", noting);
    // This is the first call that gets as far as a request. The role id travels as c and the third
    // argument as e.
    const auto sent = requestsTo(ChannelPaths::kUserSetRole);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["c"], "r1");
    EXPECT_EQ(sent[0]["e"], "10");
    replyTo(ChannelPaths::kUserSetRole, {{"code", 1}});
    JVtaSDK::SetUserInfoDataWithRoleId("r1", "勇者", "10", "z1", "一区", "", noting);
    replyTo(ChannelPaths::kUserSetRole, {{"code", 0}, {"msg", "信息错误"}});
    JVtaSDK::SetUserInfoDataWithRoleId("r1", "勇者", "10", "z1", "一区", "", noting);
    failRequest(ChannelPaths::kUserSetRole);
    // In call order: no login gives 0, the empty argument 2, a reply with code 1 gives 1, a reply
    // with code 0 gives 0, and a failed request gives 0 as well.
    EXPECT_EQ(statuses, (std::vector<long>{0, 2, 1, 0, 0}));
}

TEST_F(JVtaSDKTest, LogoutTellsTheServerAndStopsTheNextAutomaticLogin) {
    // A name, a password and style 1 are stored first, so the missing login request below cannot
    // be put down to nothing having been stored before the logout.
    state().setUserName("demo01");
    state().setPassWord("pass1234");
    state().setLoginStyle(1);
    JVtaSDK::LoginOut();
    EXPECT_EQ(requestsTo(ChannelPaths::kLoginLogout).size(), 1u);
    // Logout moves the style from 1 to 2, and the window opened next sends no login request.
    EXPECT_EQ(state().loginStyle(), 2u);
    openThroughTheEntry();
    ASSERT_TRUE(shownLoginWindow());
    EXPECT_TRUE(requestsTo(ChannelPaths::kLoginDologin).empty()) << "the window waits for the player";
}

TEST_F(JVtaSDKTest, OpenAddressEventsPassTheSenderOn) {
    std::vector<std::string> results;
    JVPayPlug::sharedInstance().block = [&results](unsigned, const std::string& message,
                                                   const std::optional<JVPayPlug::Error>&) { results.push_back(message); };
    const std::string paid = "QelBixAliPaySchemeg100://safepay/?%7B%22resultStatus%22%3A%229000%22%7D";
    // The sender reaches the handler in three ways: handleOpenURL has none, one openURL takes it
    // as an argument, and the other reads it from the sourceApplication entry of its options.
    JVtaSDK::handleOpenURL(paid);
    JVtaSDK::openURL(paid, "com.other.app", base::Value());
    JVtaSDK::openURL(paid, base::Value{{"sourceApplication", "com.other.app"}});
    EXPECT_TRUE(results.empty()) << "refused without the payment app as sender";
    JVtaSDK::openURL(paid, base::Value{{"sourceApplication", "com.alipay.app"}});
    EXPECT_EQ(results, std::vector<std::string>{"充值成功"});
    // The form with a separate sender argument was only refused above; here it is accepted,
    // through the quick-login address.
    JVtaSDK::openURL("QelBixAliPaySchemeg100://QEL_QUICK&player9&pw9", "com.zelubox.app", base::Value());
    EXPECT_EQ(state().userName(), "player9");
}

TEST_F(JVtaSDKTest, PayOpensThePayCentreAndTurnsItsCodesIntoIntegers) {
    gameWindow->setRootViewController(std::make_shared<ui::ViewController>());
    state().beginLogin();
    std::vector<std::pair<long, std::string>> failuresSeen;
    // Only the failure path is used here, so the success callback is null.
    JVtaSDK::loadToPayVCWithroleid("r1", "6", "z1", "钻石", "60钻石", "o1", nullptr,
                                   [&failuresSeen](const std::string& message, long code, const std::string& amount) {
                                       failuresSeen.emplace_back(code, message + " " + amount);
                                   });
    drain();
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(
        gameWindow->rootViewController()->presentedViewController());
    ASSERT_TRUE(navigation);
    auto centre = std::dynamic_pointer_cast<JVPayVC>(navigation->viewControllers().front());
    ASSERT_TRUE(centre);
    // The pay centre also hands over its code as text: "-4" reaches the game as the integer -4,
    // with message and amount unchanged.
    centre->payValues.failure("余额不足", "-4", "6");
    EXPECT_EQ(failuresSeen, (std::vector<std::pair<long, std::string>>{{-4, "余额不足 6"}}));
}

TEST_F(JVtaSDKTest, PayRefusesAnAmountThatIsNotADecimalBeforeAnyRequest) {
    gameWindow->setRootViewController(std::make_shared<ui::ViewController>());
    // With a login in place and a root controller to present from, the refusal can be traced to
    // the amount, "6.0.1", which has two decimal points.
    state().beginLogin();
    std::vector<std::pair<long, std::string>> answers;
    // Both callbacks write to one list, success with code 0, so a second answer of either kind
    // would break the comparison below.
    JVtaSDK::loadToPayVCWithroleid(
        "r1", "6.0.1", "z1", "钻石", "60钻石", "o1",
        [&answers](const std::string& message, const std::string&) { answers.emplace_back(0, message); },
        [&answers](const std::string& message, long code, const std::string&) { answers.emplace_back(code, message); });
    drain();
    EXPECT_TRUE(testsupport::findByText("金额格式异常"));
    EXPECT_FALSE(gameWindow->rootViewController()->presentedViewController());
    EXPECT_TRUE(loader().requests().empty());
    EXPECT_EQ(answers, (std::vector<std::pair<long, std::string>>{{3, "金额格式异常"}}))
        << "answered once, as refused";
}

TEST_F(JVtaSDKTest, OrientationFollowsTheInfoEntries) {
    struct Case {
        base::Value entries;  // null: no entry
        unsigned mask;
    };
    // Portrait is bit 1, so 2; the landscape sides are bits 3 and 4, so 8 + 16 = 24. One landscape
    // entry brings in both sides, which is why portrait with landscape left gives 2 + 24 = 26.
    // Upside down counts as portrait. An empty list, a list without strings, a bare string and a
    // missing entry fall back to 24.
    const Case cases[] = {
        {base::Value::array({"UIInterfaceOrientationLandscapeLeft", "UIInterfaceOrientationLandscapeRight"}), 24},
        {base::Value::array({"UIInterfaceOrientationPortrait"}), 2},
        {base::Value::array({"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"}), 26},
        {base::Value::array({"UIInterfaceOrientationPortraitUpsideDown"}), 2},
        {base::Value::array(), 24},
        {base::Value::array({7}), 24},
        {"UIInterfaceOrientationPortrait", 24},
        {base::Value(), 24},
    };
    for (const Case& c : cases) {
        base::Value info = {{"CFBundleIdentifier", "com.gamehost.test"}};
        if (!c.entries.is_null()) info["UISupportedInterfaceOrientations"] = c.entries;
        // The file is rewritten on each pass and a different mask may be expected, so an answer
        // kept from an earlier pass would fail.
        writeBundleFile("Info.plist", base::Plist::writeXml(info));
        EXPECT_EQ(JVtaSDK::supportedInterfaceOrientationsForWindow(nullptr), c.mask) << c.entries.dump();
    }
}

// However the channel login ends (the game's logout, the account centre's logout, a
// login window opened over it), the end listener hears it at once, inside the end:
// the login's requests have ended already, none of its screens has closed yet, and
// the account centre's -9 has not reached the game yet.
TEST_F(JVtaSDKTest, EveryEndOfTheLoginReachesItsListenerAtOnceBeforeItsScreensClose) {
    // A snapshot taken inside the listener. Checking these values after the logout returns could
    // not show the order, because by then the screens have closed.
    struct Heard {
        bool loggedIn, requestsEnded, screenClosed;
        size_t codes;
    };
    std::vector<Heard> heard;
    LoginLife::Mark request;
    bool screenClosed = false;
    JVtaSDK::setLoginEndListener([&] {
        heard.push_back({state().isLoggedIn(), request.ended(), screenClosed, codes.size()});
    });
    gameWindow->setFrame(ui::Screen::bounds());
    gameWindow->setRootViewController(std::make_shared<ui::ViewController>());
    struct Case {
        const char* name;
        std::function<void()> end;
        std::vector<std::pair<long, std::string>> codes;
    };
    // Only the account centre's logout sends the game a code; the other two ends are expected to
    // leave the list empty.
    const Case cases[] = {
        {"the game's logout", [] { JVtaSDK::LoginOut(); }, {}},
        {"the account centre's logout",
         [this] {
             HVJHelperBtn::shared()->endDo();
             advance(1);
             auto centre =
                 std::dynamic_pointer_cast<JVSuTabBarVC>(gameWindow->rootViewController()->presentedViewController());
             ASSERT_TRUE(centre);
             auto tab = std::dynamic_pointer_cast<ui::NavigationController>(centre->viewControllers().front());
             std::dynamic_pointer_cast<JVSuUserVC>(tab->viewControllers().front())->doLogout();
         },
         {{-9, "注销"}}},
        {"a login window over the login", [this] { openThroughTheEntry(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A login through the window: the floating button leads to the account centre.
        openThroughTheEntry();
        ASSERT_TRUE(shownLoginWindow());
        shownLoginWindow()->loginSuccessLogintime("1700000100", "demo01_1", "subsign", LoginResult());
        advance(1);
        ASSERT_TRUE(HVJHelperBtn::shared()->isTimerRunning());
        state().beginLogin();
        auto screen = std::make_shared<int>(0);
        screenClosed = false;
        // The close callback is registered against a plain shared int, which the local variable
        // keeps alive while the login ends. The flag is reset first because the previous pass left
        // it true.
        state().login().closeAtEnd(screen, [&screenClosed] { screenClosed = true; });
        // The mark is taken after beginLogin(), so it belongs to the login that is about to end.
        request = state().login().mark();
        // Cleared last, so that anything recorded while the login was being set up is not counted
        // as part of its end.
        heard.clear();
        codes.clear();

        c.end();
        // Checked without advancing time first, because the listener has to be called inside the
        // end itself.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_FALSE(heard[0].loggedIn);
        EXPECT_TRUE(heard[0].requestsEnded);
        EXPECT_FALSE(heard[0].screenClosed) << "heard before the login's screens close";
        EXPECT_EQ(heard[0].codes, 0u) << "heard before the game is told";
        EXPECT_TRUE(screenClosed);
        EXPECT_FALSE(HVJHelperBtn::shared()->isTimerRunning()) << "the login's play-time upload stops with it";
        advance(1);
        // Codes are compared only after time has advanced, since the -9 arrives later than the
        // listener call.
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(heard.size(), 1u) << "one end, heard once";
        // A login window can still be open here, as when opening one was what ended the login. It
        // is closed so that it does not outlive the pass.
        if (auto window = shownLoginWindow()) window->close();
        advance(1);
    }
    // The listener holds references to this test's local variables, so it is removed before they
    // go out of scope.
    JVtaSDK::setLoginEndListener(nullptr);
}
