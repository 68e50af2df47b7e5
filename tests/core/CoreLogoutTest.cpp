#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/CoreOverlay.h"
#include "core/VZJHPayView.h"
#include "core/VZJHUUID.h"
#include "core/VZUserProtocolAlerView.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Dates.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextView.h"
#include "tests/core/support/CoreEntityTest.h"

using base::Value;

class CoreLogoutTest : public testsupport::CoreEntityTest {
protected:
    static constexpr char kOrderJson[] = R"({"good_id":"10","good_name":"G","money":"6","game_order_sn":"X1"})";

    // Logs 9001 in with a role and opens the web-pay sheet of an order; the sheet.
    std::shared_ptr<VZJHPayView> logInWithAWebPaySheet() {
        logIn();
        reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
        advance(1);
        core().vzjh_superOrder(kOrderJson);
        loader().respond(requestsTo("/order/index").back(),
                         jsonResponse({{"code", 200}, {"data", {{"order_id", "S9"}, {"extend_status", "1"}}}}));
        drain();
        const auto sheets = window_->subviewsOfType<VZJHPayView>();
        EXPECT_EQ(sheets.size(), 1u);
        return sheets.empty() ? nullptr : sheets.back();
    }
};

TEST_F(CoreLogoutTest, AccountCentreLogoutLogsTheGameOut) {
    launch();
    loader().respond(logInThroughTheChannel(),
                     jsonResponse({{"code", 200}, {"data", {{"super_user_id", "9001"}, {"token", "abcdef"}}}}));
    advance(0);
    ASSERT_EQ(core().super_user_id(), "9001");
    advance(3);
    core().vzjh_lightLoginStart();
    drain();
    // The account centre ends the channel's login, then reports -9.
    channel_->endLogin();
    channel_->failLogin(-9, "注销");
    drain();
    EXPECT_EQ(callbackNames(), (std::vector<std::string>{"login", "logout"}));
    EXPECT_EQ(listener_->callbacks.back().argument, "success");
    EXPECT_FALSE(core().super_user_id());
    EXPECT_EQ(props_->lastCall(), "props_logout");
    EXPECT_EQ(channel_->count("LoginOut"), 0u) << "the channel server is not told";
}

// A listener that notes, when the page hears of the logout, how far the channel and
// the props SDK have got.
class LogoutWitness : public testsupport::RecordingListener {
public:
    LogoutWitness(const testsupport::FakeChannelSDK& channel, const testsupport::FakePropsSDK& props)
        : channel_(channel), props_(props) {}
    void logOutCallBack(const std::string& message) override {
        RecordingListener::logOutCallBack(message);
        channelHadLoggedOut = channel_.count("LoginOut") > 0;
        propsHadLoggedOut = props_.lastCall() == "props_logout";
    }
    bool channelHadLoggedOut = false;
    bool propsHadLoggedOut = true;

private:
    const testsupport::FakeChannelSDK& channel_;
    const testsupport::FakePropsSDK& props_;
};

TEST_F(CoreLogoutTest, PageLogoutEndsCoreChannelPageThenProps) {
    launch();
    logIn();
    reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
    auto witness = std::make_shared<LogoutWitness>(*channel_, *props_);
    core().vzjh_setStartLoginListener(witness);
    core().vzjh_logout();
    EXPECT_FALSE(core().super_user_id()) << "the core forgets first";
    EXPECT_EQ(channel_->count("LoginOut"), 1u);
    ASSERT_EQ(witness->callbacks.size(), 1u);
    EXPECT_EQ(witness->callbacks[0].name, "logout");
    EXPECT_TRUE(witness->channelHadLoggedOut);
    EXPECT_FALSE(witness->propsHadLoggedOut);
    EXPECT_EQ(props_->lastCall(), "props_logout");
    EXPECT_EQ(std::count_if(props_->calls.begin(), props_->calls.end(),
                            [](const auto& call) { return call.name == "props_logout"; }),
              1)
        << "the channel's end that the logout brings is the same end";

    // Role and order are gone with the login.
    advance(2);
    watch(coreMessageOverlay());
    core().vzjh_superOrder(R"({"good_id":"10","good_name":"G","money":"6","game_order_sn":"X1"})");
    drain();
    EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{"role_id为空"});
    EXPECT_TRUE(requestsTo("/order/index").empty());
}

// Player 9002 logs in over 9001 without a logout: 9001's login ends as a logout
// ends it (its role, its web-pay sheet, the props SDK's role and screens), but the
// page, which asked for the new login, is not logged out. An order before 9002
// reports a role stops at the check instead of going out with 9001's role.
TEST_F(CoreLogoutTest, AnotherPlayersLoginEndsTheOneBeforeAsALogoutDoes) {
    launch();
    const auto sheet = logInWithAWebPaySheet();
    ASSERT_TRUE(sheet);
    listener_->callbacks.clear();
    props_->calls.clear();

    advance(3);
    loader().respond(logInThroughTheChannel(),
                     jsonResponse({{"code", 200}, {"data", {{"super_user_id", "9002"}, {"token", "ghijkl"}}}}));
    drain();
    EXPECT_EQ(core().super_user_id(), "9002");
    EXPECT_EQ(callbackNames(), std::vector<std::string>{"login"});
    EXPECT_EQ(props_->lastCall(), "props_logout");
    EXPECT_EQ(props_->calls.size(), 1u);
    EXPECT_FALSE(sheet->superview());

    advance(1);
    watch(coreMessageOverlay());
    core().vzjh_superOrder(kOrderJson);
    drain();
    EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{"role_id为空"});
    EXPECT_EQ(requestsTo("/order/index").size(), 1u);

    // The same player logging in again keeps the login.
    reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "56"}}}});
    props_->calls.clear();
    advance(3);
    loader().respond(logInThroughTheChannel(),
                     jsonResponse({{"code", 200}, {"data", {{"super_user_id", "9002"}, {"token", "ghijkl"}}}}));
    drain();
    EXPECT_TRUE(props_->calls.empty());
    advance(1);
    core().vzjh_superOrder(kOrderJson);
    EXPECT_EQ(requestsTo("/order/index").size(), 2u);
}

// The role report of 9001 is answered only after 9002 has logged in: the role is
// no one's, and neither the page, the props SDK nor the channel hears of it.
TEST_F(CoreLogoutTest, ARoleOfTheLoginBeforeAnsweredAfterAnotherPlayersLoginIsNoOnesRole) {
    launch();
    logIn();
    core().vzjh_superRoleUpdate(kRoleJson);
    const size_t report = requestsTo("/role/index").back();
    advance(3);
    loader().respond(logInThroughTheChannel(),
                     jsonResponse({{"code", 200}, {"data", {{"super_user_id", "9002"}, {"token", "ghijkl"}}}}));
    drain();
    listener_->callbacks.clear();
    props_->calls.clear();
    const size_t channelRoles = channel_->count("SetUserInfoDataWithRoleId");

    loader().respond(report, jsonResponse({{"code", 200}, {"data", {{"role_id", "55"}}}}));
    advance(1);
    EXPECT_TRUE(listener_->callbacks.empty());
    EXPECT_TRUE(props_->calls.empty());
    EXPECT_EQ(channel_->count("SetUserInfoDataWithRoleId"), channelRoles);
    watch(coreMessageOverlay());
    core().vzjh_superOrder(kOrderJson);
    drain();
    EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{"role_id为空"});
    EXPECT_TRUE(requestsTo("/order/index").empty());
}

// The channel's login ends inside the channel (the account centre's logout before
// its -9, a login window opened over the login for the next player): the core hears
// it inside that end and ends its login there, as a logout does, so that nothing of
// the login acts in the turns that follow: the order answered afterwards opens no
// pay centre, the web-pay sheet goes, the props SDK logs out once. Only the account
// centre's logout reaches the page, as a logout, after the channel's hop.
TEST_F(CoreLogoutTest, EveryEndOfTheChannelsLoginEndsTheCoresInsideIt) {
    struct Case {
        const char* name;
        bool minusNine;
        std::vector<std::string> pageHears;
    };
    const Case cases[] = {{"the account centre's logout", true, {"logout"}},
                          {"a login window over the login", false, {}}};
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        advance(3);
        const auto sheet = logInWithAWebPaySheet();
        ASSERT_TRUE(sheet);
        advance(1);
        core().vzjh_superOrder(kOrderJson);
        const size_t order = requestsTo("/order/index").back();
        listener_->callbacks.clear();
        props_->calls.clear();
        const size_t centres = channel_->count("loadToPayVCWithroleid");

        channel_->endLogin();
        EXPECT_FALSE(core().super_user_id()) << "within the channel's end";
        ASSERT_EQ(props_->calls.size(), 1u);
        EXPECT_EQ(props_->lastCall(), "props_logout");
        if (c.minusNine) channel_->failLogin(-9, "注销");
        loader().respond(order, jsonResponse({{"code", 200}, {"data", {{"order_id", "S10"}, {"extend_status", "0"}}}}));
        advance(1);
        EXPECT_EQ(channel_->count("loadToPayVCWithroleid"), centres) << "no pay centre for the order of the old login";
        EXPECT_FALSE(sheet->superview());
        EXPECT_EQ(callbackNames(), c.pageHears);
        EXPECT_EQ(props_->calls.size(), 1u) << "the props SDK logs out once";
    }
}
