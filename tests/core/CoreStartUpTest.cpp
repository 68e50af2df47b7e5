/*
 * Launches the core with varied configurations and server replies and records what reaches the
 * loader, the channel adapter, the props SDK and the periphery. A launch waits the configured
 * time, sends the start-up request and starts the two SDKs; the reply then decides between a
 * notice, the sub-account chooser and nothing. The time is that of a test clock, so waits are
 * compared exactly. Unlike the role tests, these have no shared set-up of their own: each test
 * launches by itself, after writing the configuration it needs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

class CoreStartUpTest : public testsupport::CoreEntityTest {};

TEST_F(CoreStartUpTest, StartUpRunsInOrderAfterTheConfiguredWait) {
    writeConfiguration({{"time_delay_sp", "3"}});
    const double start = clock().now();
    std::vector<std::string> timeline;
    // Records the moment and the number of channel calls at the time of sending, which shows the
    // order of the steps. Returning nothing leaves the request unanswered, so the start-up is seen
    // to finish without waiting for a reply.
    loader().setResponder([&](const net::Request& request) -> std::optional<net::Response> {
        timeline.push_back(request.url + " at +" + std::to_string(int(clock().now() - start)) + " after " +
                           std::to_string(channel_->calls.size()) + " channel calls");
        return std::nullopt;
    });
    EXPECT_TRUE(core().didFinishLaunching({{"k", "v"}}));
    EXPECT_EQ(timeline, std::vector<std::string>{std::string(kAggregationUrl) + "/init at +3 after 0 channel calls"});
    // The wait happens inside didFinishLaunching: the clock has moved on by 3 when the call
    // returns, with no advance() from the test.
    EXPECT_EQ(clock().now() - start, 3);
    EXPECT_EQ(core().platform_id(), "256");
    EXPECT_EQ(props_->lastCall(), "props_initDatasWithDevicesInfo");
    EXPECT_EQ(props_->devicesInfo, VZJHUUID::uuidForDevice());
    EXPECT_EQ(props_->platformId, "256");
    EXPECT_EQ(channel_->lastCall(), "didFinishLaunching");
    const net::Request& init = loader().requests()[0];
    EXPECT_EQ(init.method, "POST");
    EXPECT_EQ(formOf(init), Value({{"platform_id", "256"}, {"game_id", "1001"}, {"os_type", "2"}}));
}

TEST_F(CoreStartUpTest, ConfiguredWait) {
    struct Case {
        Value configured;  // null: no key
        double wait;
    };
    // A number and a text that reads as one both count. What gives no sensible time is taken as no
    // wait, and that includes "-2" and "inf"; the latter does parse as a floating-point number
    // with the usual C functions, so it needs a check of its own.
    const Case cases[] = {{"3", 3}, {"0.5", 0.5}, {3, 3}, {"abc", 0}, {Value(), 0}, {"", 0}, {"-2", 0}, {"inf", 0}};
    for (const Case& c : cases) {
        writeConfiguration({{"time_delay_sp", c.configured}});
        const double start = clock().now();
        core().didFinishLaunching(Value::object());
        EXPECT_EQ(clock().now() - start, c.wait) << c.configured.dump();
    }
}

TEST_F(CoreStartUpTest, LaunchClearsTheGuards) {
    // Sets the login guard before the launch. Were it still set afterwards, the login further down
    // would be dropped.
    core().vzjh_lightLoginStart();
    EXPECT_TRUE(core().guards().isLogin);
    core().didFinishLaunching(Value::object());
    EXPECT_FALSE(core().guards().isLogin);
    EXPECT_FALSE(core().guards().isRoleReport);
    EXPECT_FALSE(core().guards().isPayData);
    EXPECT_FALSE(core().guards().isOpenGiftProps);
    EXPECT_FALSE(core().guards().isOpenHallProps);
    EXPECT_FALSE(core().guards().isOpenDiscountProps);
    // A login right after launch is accepted.
    drain();
    core().vzjh_lightLoginStart();
    drain();
    // One login from before the launch and one from after it; a count of 1 would mean that the
    // guard had outlived the launch.
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 2u);
}

TEST_F(CoreStartUpTest, StartUpRequestIsSentAgainAtOnceAfterEachTransportFailure) {
    for (const int failures : {0, 1, 5}) {
        const size_t before = loader().requests().size();
        const double start = clock().now();
        int failed = 0;
        // Fails the first requests of this round and leaves the next one open. With 5 failures
        // that makes 6 requests in all, sent without the clock moving. The counter and the
        // responder are made anew for each round.
        loader().setResponder([&](const net::Request&) -> std::optional<net::Response> {
            if (failed == failures) return std::nullopt;
            ++failed;
            return net::Response::failure(net::UrlError::kCannotConnectToHost);
        });
        core().didFinishLaunching(Value::object());
        drain();
        EXPECT_EQ(loader().requests().size() - before, size_t(failures + 1)) << failures;
        EXPECT_EQ(clock().now(), start) << "no delay between the attempts";
        // A reply ends the repetition, whatever its code.
        loader().respondJson({{"code", 500}});
        drain();
        EXPECT_EQ(loader().requests().size() - before, size_t(failures + 1)) << failures;
        EXPECT_EQ(loader().pendingCount(), 0u);
    }
}

// Without an address there is nothing to repeat either, so no request is made at all, yet the
// launch still goes on to the channel adapter.
TEST_F(CoreStartUpTest, NoStartUpRequestWithoutAServerAddress) {
    writeSettings({{"aggregationBaseURL", Value()}});
    core().didFinishLaunching(Value::object());
    drain();
    EXPECT_TRUE(loader().requests().empty());
    EXPECT_EQ(channel_->lastCall(), "didFinishLaunching");
}

TEST_F(CoreStartUpTest, StartUpReplyDecidesTheNotice) {
    const Value notice = {{"notice_title", "T"}, {"notice_type", "1"}, {"notice_content", "C"}};
    auto reply = [](Value code, Value data) { return Value({{"code", code}, {"msg", "ok"}, {"data", data}}); };
    struct Case {
        Value reply;
        bool shown;
    };
    // Code and extend_status may come as text or as numbers. A notice needs code 200, an
    // extend_status other than 1, where a missing one will do, and a notice_data object with a
    // usable title; a title of "(null)" is as good as none.
    const Case cases[] = {
        {reply("200", {{"extend_status", "0"}, {"notice_data", notice}}), true},
        {reply(200, {{"notice_data", notice}}), true},
        {reply(200, {{"extend_status", "1"}, {"notice_data", notice}}), false},
        {reply(200, {{"extend_status", 1}, {"notice_data", notice}}), false},
        {reply("201", {{"notice_data", notice}}), false},
        {reply(200, {{"notice_data", {{"notice_title", ""}}}}), false},
        {reply(200, {{"notice_data", {{"notice_title", "(null)"}}}}), false},
        {reply(200, {{"notice_data", {{"notice_type", "1"}}}}), false},
        {reply(200, {{"notice_data", Value::object()}}), false},
        {reply(200, {{"notice_data", Value::array({notice})}}), false},
        {reply(200, {{"notice_data", "T"}}), false},
        {reply(200, Value()), false},
        {"not an object", false},
    };
    for (const Case& c : cases) {
        // A launch also calls updateSourceImages on the periphery, so lastCall() is not empty when
        // no notice is shown. Clearing keeps a notice from the case before out of the comparison.
        periphery_->calls.clear();
        launch(c.reply);
        const bool shown = periphery_->lastCall() == "showInitNotice";
        EXPECT_EQ(shown, c.shown) << c.reply.dump();
        if (shown) {
            // The periphery gets the whole reply, not just its notice_data, and has to find the
            // notice in it by itself.
            EXPECT_EQ(periphery_->calls.back().argument, c.reply);
        }
    }
}

// Both replies carry a notice with a title, but in login mode it is not shown. Status "1" opens
// the chooser, and "0" leads to no step at all.
TEST_F(CoreStartUpTest, LoginModeOpensTheChooserOnlyForSubAccounts) {
    const Value notice = {{"notice_title", "T"}};
    struct Case {
        const char* status;
        const char* step;  // "" for none
    };
    for (const Case& c : {Case{"1", "openEnterView"}, Case{"0", ""}}) {
        periphery_->calls.clear();
        core().initSDKByLogin(true);
        loader().respondJson({{"code", 200}, {"data", {{"extend_status", c.status}, {"notice_data", notice}}}});
        drain();
        EXPECT_EQ(periphery_->lastCall(), c.step) << c.status;
    }
}

TEST_F(CoreStartUpTest, ApplicationEventsReachTheChannelAdapter) {
    struct Case {
        std::function<void()> send;
        const char* channelCall;  // "" when the adapter keeps the event
    };
    const Case cases[] = {
        {[&] { EXPECT_TRUE(core().openURL("x://a", Value::object())); }, "openURL:options"},
        {[&] { EXPECT_TRUE(core().openURL("x://a", "src", Value())); }, "openURL:sourceApplication:annotation"},
        {[&] { EXPECT_TRUE(core().handleOpenURL("x://a")); }, "handleOpenURL"},
        {[&] { EXPECT_EQ(core().supportedInterfaceOrientationsForWindow(nullptr), 24u); },
         "supportedInterfaceOrientationsForWindow"},
        {[&] { core().applicationWillResignActive(); }, ""},
        {[&] { core().applicationDidEnterBackground(); }, ""},
        {[&] { core().applicationWillEnterForeground(); }, ""},
        {[&] { core().applicationDidBecomeActive(); }, ""},
        {[&] { core().applicationWillTerminate(); }, ""},
        {[&] { core().didRegisterForRemoteNotifications("t"); }, ""},
        {[&] { core().didFailToRegisterForRemoteNotifications("e"); }, ""},
        {[&] { core().didReceiveRemoteNotification(Value::object()); }, ""},
    };
    for (const Case& c : cases) {
        // Cleared before each event, so that an empty lastCall() means that the adapter made no
        // call for this one.
        channel_->calls.clear();
        c.send();
        EXPECT_EQ(channel_->lastCall(), c.channelCall);
    }
    // The props SDK hears of none of them.
    EXPECT_TRUE(props_->calls.empty());
}

TEST_F(CoreStartUpTest, LaunchFetchesTheReplacementImagesOnce) {
    launch();
    std::vector<std::string> names;
    for (const auto& call : periphery_->calls) names.push_back(call.name);
    // Comparing the whole list shows both that the images are fetched once and that a launch asks
    // nothing else of the periphery.
    EXPECT_EQ(names, std::vector<std::string>{"updateSourceImages"});
}

TEST_F(CoreStartUpTest, EnteringWithASubAccountIsACompletedLogin) {
    launch();
    core().initSDKByLogin(true);
    loader().respondJson({{"code", 200}, {"data", {{"extend_status", "1"}}}});
    drain();
    ASSERT_EQ(periphery_->lastCall(), "openEnterView");
    EXPECT_EQ(periphery_->calls.back().argument, "256");
    ASSERT_TRUE(periphery_->enterBlock);

    // Counted after the start-up requests, so a login exchange sent once the sub-account is chosen
    // would show as a difference.
    const size_t requests = loader().requests().size();
    // Stands for the player's choice in the chooser. The user id is in place as soon as the call
    // returns, while the listener is told from the queue, so a listener that asks for the id
    // already finds it.
    periphery_->enterBlock("ab", "9102");  // no minimum token length here
    EXPECT_EQ(core().super_user_id(), std::optional<std::string>("9102"));
    EXPECT_TRUE(listener_->callbacks.empty()) << "the listener hears of it from a later turn";
    drain();
    ASSERT_EQ(callbackNames(), std::vector<std::string>{"login"});
    // The birthday depends on the current date, so the expected value is worked out by the same
    // function from the test's clock and not written down.
    EXPECT_EQ(listener_->callbacks[0].argument, Value({{"channel_id", "256"},
                                                       {"super_user_id", "9102"},
                                                       {"token", "ab"},
                                                       {"auth", "1"},
                                                       {"birthday", CoreLogin::birthday(base::Dispatch::now())}}));
    EXPECT_EQ(loader().requests().size(), requests) << "no login exchange";
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 0u) << "no channel login";
}
