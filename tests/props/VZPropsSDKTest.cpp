/*
 * Checks the props SDK's shared instance over a login's life: set-up, role report, opening a
 * screen, logout and the next login. A test reports a role, calls an opener, and then reads the
 * requests sent, the containers on screen and the messages shown. Server answers come from a fake
 * loader and time moves by explicit steps, so a test can hold a reply back and log out in between.
 * The SDK, the tool, the countdowns and the notification centre are process-wide objects. Order
 * therefore matters: a role must be reported before an opener can work, and the repeat guard must
 * run out before the same opener is used again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "devserver/BootSamples.h"
#include "platform/base/CrashGuard.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Text.h"
#include "platform/ui/Button.h"
#include "props/core/PropsOverlay.h"
#include "props/core/VZJHCountdown.h"
#include "props/core/VZJHNoSetPopView.h"
#include "props/core/VZJHProgressView.h"
#include "props/games/VZJHInfiniteSuccessView.h"
#include "props/screens/VZJHPopTipsView.h"
#include "props/sdk/VZJHTool.h"
#include "props/sdk/VZPropsSDK.h"
#include "tests/props/support/PropsBootTest.h"
#include "tests/props/support/PropsSignedForms.h"
#include "tests/props/support/PropsTest.h"
#include "tests/support/PlatformTest.h"
#include "tests/support/UiTest.h"

namespace {

class VZPropsSDKTest : public testsupport::PlatformTest {};

// The instance outlives a test, so these three can be empty only if the state is cleared between
// tests. The last lines leave a platform id behind on purpose of the check: a repeated run of this
// test would fail at its start if nothing cleared it.
TEST_F(VZPropsSDKTest, EachTestStartsWithoutTheSetUpTexts) {
    EXPECT_FALSE(VZPropsSDK::sharedInstance().devicesInfo());
    EXPECT_FALSE(VZPropsSDK::sharedInstance().platformId());
    EXPECT_FALSE(VZPropsSDK::sharedInstance().roleModel());
    VZPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", "256");
    EXPECT_EQ(VZPropsSDK::sharedInstance().platformId(), "256");
}

class VZPropsSDKCrashTest : public testsupport::PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        setUpEntry();
    }
    // Matches the whole URL, so a request with anything after the path is not counted. The result
    // holds copies and does not grow with later requests, which is why the test calls this again
    // after each new fault.
    std::vector<net::Request> crashRequests() {
        std::vector<net::Request> found;
        for (const net::Request& request : loader().requests()) {
            if (request.url == std::string(kGameServiceUrl) + "/crash/index") found.push_back(request);
        }
        return found;
    }
};

TEST_F(VZPropsSDKCrashTest, ACaughtFaultIsReportedOnceARoleIsKnownAndNeverSentAgain) {
    answerPaths({{"/report/boot", {{"code", 500}}}});  // role updates boot; the menus play no part here
    VZPropsSDK& sdk = VZPropsSDK::sharedInstance();
    // With no role there is nobody to report for, so the fault must cause no request now. The
    // check after the role report also shows that it is not kept and sent late.
    base::CrashGuard::shared().report(base::MisuseKind::ArrayOrSet, "before any role");
    drain();
    EXPECT_TRUE(crashRequests().empty());

    sdk.props_roleUpdateWithRoleModel(testsupport::signedRequestRole());
    // Start 5 lies past the end of the two-unit text, which is the misuse. One request is expected
    // although three misuses have been raised by the check below, and its type 456 differs from
    // the 208 that ArrayOrSet yields further down. So it cannot be the fault raised before the
    // role.
    base::utf16Substring("ab", 5, 1);  // a string misuse the platform survives
    base::CrashGuard::shared().report(base::MisuseKind::Timer, "not guarded");
    drain();
    std::vector<net::Request> sent = crashRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(testsupport::decodedForm(sent[0])["crashType"], "456");
    // The crash request is lost here. A retry on failure, or one set off by the next role report,
    // would raise the count above 1.
    loader().timeOut();
    drain();

    // A later role report sends nothing again; the next catch is one request.
    sdk.props_roleUpdateWithRoleModel(testsupport::signedRequestRole());
    drain();
    EXPECT_EQ(crashRequests().size(), 1u);
    base::CrashGuard::shared().report(base::MisuseKind::ArrayOrSet, "past the end");
    drain();
    sent = crashRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(testsupport::decodedForm(sent[1])["crashType"], "208");
}

class VZPropsSDKOpenTest : public testsupport::PropsBootTest {
protected:
    void SetUp() override {
        PropsBootTest::SetUp();
        setUpEntry();
    }
    VZPropsSDK& sdk() { return VZPropsSDK::sharedInstance(); }
    // Drains after the update, so the boot that a role report starts has been dealt with before
    // the test goes on.
    void reportRole(const VZJSuperRoleModel& model = role()) {
        sdk().props_roleUpdateWithRoleModel(model);
        drain();
    }
    // The expected lists in the tests are in alphabetical order, so these comparisons rely on the
    // dictionary being walked in key order.
    static std::vector<std::string> timerKeys() {
        std::vector<std::string> keys;
        for (const auto& [key, timer] : VZJHCountdown::shareInstance().timerDictionary()) keys.push_back(key);
        return keys;
    }
};

TEST_F(VZPropsSDKOpenTest, TheOpenersNeedAnAcceptedRoleWithEveryRequiredField) {
    // Before any role report the role check speaks as for a role without a user.
    sdk().props_openPropsShop();
    drain();
    EXPECT_TRUE(containers().empty());
    EXPECT_TRUE(requestsTo("/report/boot").empty());
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{"未检测到您的登录信息"});
    watch(propsMessageOverlay());

    // Only the user id is taken out. The role report itself still boots, but the opener must stop
    // at its role check before it asks for a boot of its own.
    VZJSuperRoleModel noUser = role();
    noUser.super_user_id.reset();
    reportRole(noUser);
    // Waits out the repeat guard left by the first call, so that a refusal here can come only from
    // the role check.
    advance(VZPropsSDK::kOpenGuardSeconds);
    sdk().props_openPropsShop();
    drain();
    EXPECT_TRUE(containers().empty());
    EXPECT_EQ(requestsTo("/report/boot").size(), 1u) << "only the role update's boot";
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{"未检测到您的登录信息"});
}

TEST_F(VZPropsSDKOpenTest, EachOpenerBootsAgainThenShowsItsTypeOnItsFirstMenu) {
    reportRole();
    struct Case {
        void (VZPropsSDK::*open)();
        const char* type;
        const char* firstMenu;
    };
    // The cases follow each other without a guard wait, so opening one type must not hold back
    // another type opened right after it.
    for (const Case& c :
         {Case{&VZPropsSDK::props_openPropsShop, "1", "9"}, Case{&VZPropsSDK::props_openResourceStore, "2", "11"},
          Case{&VZPropsSDK::props_openSuperDiscount, "3", "2"}}) {
        // Boots add up over the loop, so each case compares with the count just before it. The
        // role report has already sent one, which makes the first case go from 1 to 2.
        const size_t boots = requestsTo("/report/boot").size();
        (sdk().*c.open)();
        drain();
        EXPECT_EQ(requestsTo("/report/boot").size(), boots + 1) << c.type;
        ASSERT_EQ(containers().size(), 1u) << c.type;
        const auto container = containers()[0];
        EXPECT_EQ(container->type(), c.type);
        EXPECT_TRUE(container->isLandscape());
        EXPECT_EQ(container->index(), 0);
        EXPECT_EQ(container->menus()[0]->menu_id, c.firstMenu);
        EXPECT_EQ(container->userInfo().superrole_id, "R77");
        EXPECT_EQ(VZJHTool::sharedInstance().isopen(), "1");
        // The next case expects exactly one container, so this one has to go first. The open flag
        // is a text that must fall back from "1" to "0" with it.
        container->dissmiss();
        drain();
        EXPECT_EQ(VZJHTool::sharedInstance().isopen(), "0");
    }
}

TEST_F(VZPropsSDKOpenTest, AnOpenerWhoseBootFailsTakesItsOverlayDownAndSaysWhy) {
    reportRole();
    struct Case {
        const char* name;
        std::function<void(net::FakeLoader&)> answer;
        const char* message;
    };
    // The refused reply carries a code and no msg, so the text expected for it does not come from
    // the server. The lost one has its own text, which lets the test tell the two failures apart.
    const Case cases[] = {
        {"refused", [](net::FakeLoader& loader) { loader.respondJson({{"code", 500}}); }, "服务器错误"},
        {"lost", [](net::FakeLoader& loader) { loader.timeOut(); }, "网络请求超时，请稍后重试！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Naming the path holds the boot back from the ready answers. The opener's request stays
        // open, the loading overlay can be seen on the window, and the case then gives the answer
        // itself.
        answerSamples(BootSamples::bootReply(), "/report/boot");
        // Both cases use the same opener, so without this wait the second call would fall under
        // the guard of the first and send nothing.
        advance(VZPropsSDK::kOpenGuardSeconds);
        watch(propsMessageOverlay());
        sdk().props_openPropsShop();
        drain();
        EXPECT_EQ(VZJHProgressView::sharedView()->superview(), window_);
        c.answer(loader());
        drain();
        EXPECT_FALSE(VZJHProgressView::sharedView()->superview());
        EXPECT_TRUE(containers().empty());
        EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>{c.message});
    }
}

TEST_F(VZPropsSDKOpenTest, RepeatedOpensWithinTwoSecondsOpenOneScreen) {
    reportRole();
    // Both calls come before the queue is drained, so the second arrives while the first is still
    // waiting for its boot and no container exists yet. The guard must therefore go by the call,
    // not by a screen already being open.
    sdk().props_openPropsShop();
    sdk().props_openPropsShop();
    drain();
    EXPECT_EQ(containers().size(), 1u);
    // Advances by exactly the guard time, so a call at the limit counts as a new one.
    advance(VZPropsSDK::kOpenGuardSeconds);
    sdk().props_openPropsShop();
    drain();
    EXPECT_EQ(containers().size(), 2u) << "after 2 s it opens again, the first still open";
}

TEST_F(VZPropsSDKOpenTest, ATypeWithoutMenusShowsOneNoActivityPopUp) {
    // The only menu in this reply is 9, which the shop opener shows first elsewhere in these
    // tests, so the resource store is left with no menu of its own.
    answerSamples({{"code", 200}, {"data", {{"menu_list", base::Value::array({{{"menu_id", "9"}}})}}}});
    reportRole();
    // The guard runs out between the rounds, so all three calls get through. One pop-up at the end
    // means that a further call does not stack another on the window.
    for (int i = 0; i < 3; ++i) {
        sdk().props_openResourceStore();
        drain();
        advance(VZPropsSDK::kOpenGuardSeconds);
    }
    EXPECT_TRUE(containers().empty());
    EXPECT_EQ(onWindow<VZJHNoSetPopView>().size(), 1u);
}

struct MenuCase {
    int menuId;
    const char* type;
    const char* selected;  // the menu_id of the entry it opens on
    // The position inside the selected entry, 0 when the menu asked for is the entry itself.
    long subIndex;
};

TEST_F(VZPropsSDKOpenTest, OpenMenuidOpensTheScreenHoldingTheMenuOnThatMenu) {
    reportRole();
    // Menu 21 shows the nested case: it is not an entry but sits inside entry 9 at position 1, so
    // the screen selects 9 with sub-index 1. Menu 99 matches nothing and lands on type 3 at its
    // first entry, 2, the same result as asking for 2.
    const std::vector<MenuCase> cases = {
        {19, "1", "19", 0}, {21, "1", "9", 1}, {15, "2", "15", 0}, {18, "3", "18", 0},
        {20, "3", "20", 0}, {2, "3", "2", 0},  {99, "3", "2", 0},  // a menu no entry has: the first
    };
    for (const MenuCase& c : cases) {
        sdk().openMenuid(c.menuId);
        drain();
        ASSERT_EQ(containers().size(), 1u) << c.menuId;
        const auto container = containers()[0];
        EXPECT_EQ(container->type(), c.type) << c.menuId;
        // Compares by menu id through the container's own index, so the expectation does not
        // depend on where the entry stands in the list.
        EXPECT_EQ(container->menus()[container->index()]->menu_id, c.selected) << c.menuId;
        EXPECT_EQ(container->lastindex(), c.subIndex) << c.menuId;
        container->dissmiss();
        drain();
    }
}

TEST_F(VZPropsSDKOpenTest, AScheduledScreenThatCannotOpenOpensTheSchedulerAgain) {
    VZJSuperRoleModel noServer = role();
    // The user id is still there, so this covers another required field than the test for a
    // missing user.
    noServer.service_id.reset();
    reportRole(noServer);
    VZJHTool::sharedInstance().setIsopen("1");  // a pop-up's forward button asked for the screen
    // A waiting entry makes the scheduler's run visible. The refused open has to set the flag back
    // to "0", and within a second the entry must have been taken from the queue.
    VZJHTool::storePopQueue({"18"});
    sdk().openMenuid(20);
    drain();
    EXPECT_TRUE(containers().empty());
    EXPECT_EQ(VZJHTool::sharedInstance().isopen(), "0");
    advance(1);
    EXPECT_TRUE(VZJHTool::popQueue().empty()) << "the queue ran again";
}

TEST_F(VZPropsSDKOpenTest, LogoutCancelsEveryCountdownClosesTheScreensAndEmptiesTheQueue) {
    reportRole();
    EXPECT_EQ(timerKeys(), (std::vector<std::string>{"luck_time", "online_time_report", "shop_time"}));
    sdk().props_openResourceStore();
    drain();
    ASSERT_EQ(containers().size(), 1u);
    // A countdown started by a page rather than by the role report. It shows that the logout
    // clears whatever key is registered, not just the three named above.
    VZJHCountdown::shareInstance().time(30, nullptr, nullptr, "11-page");
    VZJHTool::storePopQueue({"19", "2"});
    int logouts = 0;
    // Adds 1 only for a note whose islogout reads "1", so a note without that value would leave
    // the count at 0 and fail the check.
    auto observer = base::NotificationCenter::defaultCenter().observe(
        VZPropsSDK::kLogoutNotification,
        [&logouts](const base::Notification& note) { logouts += base::describeKey(note.userInfo, "islogout") == "1"; });

    sdk().props_logout();
    drain();
    EXPECT_TRUE(timerKeys().empty());
    EXPECT_TRUE(containers().empty());
    EXPECT_TRUE(VZJHTool::popQueue().empty());
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(VZJHTool::sharedInstance().islogout(), "1");
    EXPECT_FALSE(sdk().isStartTimer());
    EXPECT_FALSE(sdk().roleModel()) << "the role goes with its login";
    // An empty key list alone would not show that nothing still fires. Five minutes without a
    // login must bring no online report either.
    advance(300);
    EXPECT_EQ(requestsTo("/report/online").size(), 0u);

    // The logout must not switch the timers off for good: the next role report starts the same
    // three and sets the logout flag back.
    reportRole();
    EXPECT_EQ(timerKeys(), (std::vector<std::string>{"luck_time", "online_time_report", "shop_time"}));
    EXPECT_EQ(VZJHTool::sharedInstance().islogout(), "0");
}

// A page's pop-up shown while no props screen is in front (the win of a game whose
// end was answered after its screen closed) lies on the window, with its cover over
// the game. It belongs to the login it showed for: the logout takes it and its cover
// off, as a screen's close takes the pop-ups shown over the screen.
TEST_F(VZPropsSDKOpenTest, APopUpShownWithoutItsScreenClosesAtTheLogout) {
    reportRole();
    ASSERT_TRUE(containers().empty());
    auto win = std::make_shared<VZJHInfiniteSuccessView>();
    win->bindModel("204");
    win->show();
    auto tips = std::make_shared<VZJHPopTipsView>();
    tips->setContentString("确定开始吗？");
    tips->show();
    // Holds both pop-ups by their shared base, so they can still be asked for their superviews
    // after the logout has taken them off the window.
    const std::vector<std::shared_ptr<PropsPopUp>> shown = {win, tips};
    for (const auto& popUp : shown) {
        ASSERT_TRUE(popUp->superview());
        ASSERT_TRUE(popUp->coverView()->superview());
    }

    // Nothing is drained between the logout and the checks, so the pop-ups and their covers must
    // be gone by the time the call returns.
    sdk().props_logout();
    for (const auto& popUp : shown) {
        EXPECT_FALSE(popUp->superview());
        EXPECT_FALSE(popUp->coverView()->superview()) << "the cover swallows no more touches";
    }
    EXPECT_FALSE(testsupport::findByText("￥204"));

    // A pop-up of the next login closes at that login's logout.
    reportRole();
    // Goes through a second login to show that the closing is not a one-time matter: pop-ups shown
    // after an earlier logout have to be tracked again.
    auto next = std::make_shared<VZJHInfiniteSuccessView>();
    next->bindModel("68");
    next->show();
    drain();
    EXPECT_TRUE(next->superview());
    sdk().props_logout();
    EXPECT_FALSE(next->superview());
}

// A screen asked for before a logout and answered after it opens nothing and tells
// the next player nothing; the loading overlay goes all the same.
TEST_F(VZPropsSDKOpenTest, AnOpenersBootAnsweredAfterALogoutSaysNothingAndTakesItsOverlayDown) {
    struct Case {
        const char* name;
        std::function<void(net::FakeLoader&)> answer;
    };
    const Case cases[] = {
        {"accepted", [](net::FakeLoader& loader) { loader.respondJson(BootSamples::bootReply()); }},
        {"refused", [](net::FakeLoader& loader) { loader.respondJson({{"code", 500}}); }},
        {"lost", [](net::FakeLoader& loader) { loader.timeOut(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order counts. The role report needs its boot answered, so all sample answers come
        // back first, undoing the hold of the previous case. Only then is the boot held back for
        // the opener.
        answerSamples(BootSamples::bootReply());
        reportRole();
        answerSamples(BootSamples::bootReply(), "/report/boot");
        advance(VZPropsSDK::kOpenGuardSeconds);
        sdk().props_openPropsShop();
        drain();
        ASSERT_EQ(VZJHProgressView::sharedView()->superview(), window_);
        sdk().props_logout();
        drain();
        // Watching starts after the logout, so a message found below can come only from the late
        // answer.
        watch(propsMessageOverlay());
        // The accepted case is the telling one: this reply would open the shop if the login still
        // stood, so the empty container list shows that the answer was dropped.
        c.answer(loader());
        drain();
        EXPECT_FALSE(VZJHProgressView::sharedView()->superview());
        EXPECT_TRUE(containers().empty());
        EXPECT_TRUE(messagesOf(propsMessageOverlay()).empty());
    }
}

// After a logout the openers, the pop-up scheduler's too, open nothing for the
// account that left: they wait for the next role report, and then open for its
// role. Crash reports still carry the last role.
TEST_F(VZPropsSDKOpenTest, AfterALogoutTheOpenersOpenNothingUntilTheNextRoleReport) {
    reportRole();
    sdk().props_logout();
    drain();
    watch(propsMessageOverlay());
    // The earlier role report has already booted, so the check compares with this count instead of
    // with zero.
    const size_t boots = requestsTo("/report/boot").size();
    const std::function<void()> openers[] = {
        [this] { sdk().props_openPropsShop(); }, [this] { sdk().props_openResourceStore(); },
        [this] { sdk().props_openSuperDiscount(); }, [this] { sdk().openMenuid(19, true); }};
    for (const auto& open : openers) {
        open();
        drain();
        // Lets the guard run out after each opener, so that none of the four can be stopped by it
        // in place of the missing role. Each must give its own message, which makes the four equal
        // texts expected below.
        advance(VZPropsSDK::kOpenGuardSeconds);
    }
    EXPECT_TRUE(containers().empty());
    EXPECT_EQ(requestsTo("/report/boot").size(), boots) << "nothing is asked for the role that left";
    EXPECT_EQ(messagesOf(propsMessageOverlay()), std::vector<std::string>(4, "未检测到您的登录信息"));

    base::CrashGuard::shared().report(base::MisuseKind::ArrayOrSet, "after the logout");
    drain();
    const auto crashes = requestsTo("/crash/index");
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(testsupport::decodedForm(crashes[0])["channelId"], "256");

    // Both ids differ from the fixture's role, whose role id is R77. A screen opened with
    // leftovers of the first login would show R77 instead of R78.
    VZJSuperRoleModel next = role();
    next.super_user_id = "9002";
    next.superrole_id = "R78";
    reportRole(next);
    sdk().props_openPropsShop();
    drain();
    ASSERT_EQ(containers().size(), 1u);
    EXPECT_EQ(containers()[0]->userInfo().superrole_id, "R78");
}

TEST_F(VZPropsSDKOpenTest, APaidOrderIsPosted) {
    int posts = 0;
    auto observer = base::NotificationCenter::defaultCenter().observe(VZPropsSDK::kPaySuccessNotification,
                                                                      [&posts](const base::Notification&) { ++posts; });
    // The count is read straight after the call, so the notification has to reach its observers
    // before the call returns.
    sdk().postOrderNotification();
    EXPECT_EQ(posts, 1);
}

}  // namespace
