#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "channel/sdk/JVtaSDK.h"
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
#include "props/core/VZPropsSDK.h"
#include "tests/core/support/CoreTest.h"

using base::Value;

class ZOVCoreEntityTest : public testsupport::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        listener_ = std::make_shared<testsupport::RecordingListener>();
        core().vzjh_setStartLoginListener(listener_);
    }
    ZOVCoreEntity& core() { return ZOVCoreEntity::sharedInstance(); }
    // The requests made so far to the aggregation server's path.
    std::vector<size_t> requestsTo(const std::string& path) {
        std::vector<size_t> indexes;
        for (size_t i = 0; i < loader().requests().size(); ++i) {
            if (loader().requests()[i].url == std::string(kAggregationUrl) + path) indexes.push_back(i);
        }
        return indexes;
    }
    // Launches the core and answers its start-up request with reply.
    void launch(const Value& reply = {{"code", 200}, {"data", {{"extend_status", "0"}}}}) {
        const size_t before = requestsTo("/init").size();
        core().didFinishLaunching(Value::object());
        ASSERT_EQ(requestsTo("/init").size(), before + 1);
        loader().respond(requestsTo("/init").back(), jsonResponse(reply));
        drain();
    }
    static net::Response jsonResponse(const Value& json) {
        net::Response response;
        response.status = 200;
        response.body = base::Json::writeCompact(json);
        return response;
    }
    // Starts a login from the page and lets the channel SDK's stand-in log in; the
    // index of the login request that follows.
    size_t logInThroughTheChannel() {
        core().vzjh_lightLoginStart();
        drain();
        const std::vector<size_t> logins = requestsTo("/login/index");
        EXPECT_FALSE(logins.empty());
        return logins.empty() ? 0 : logins.back();
    }
    std::vector<std::string> callbackNames() const {
        std::vector<std::string> names;
        for (const auto& callback : listener_->callbacks) names.push_back(callback.name);
        return names;
    }
    std::shared_ptr<VZUserProtocolAlerView> consentAlert() const {
        return window_->subviewsOfType<VZUserProtocolAlerView>().empty()
                   ? nullptr
                   : window_->subviewsOfType<VZUserProtocolAlerView>().back();
    }

    std::shared_ptr<testsupport::RecordingListener> listener_;
};

TEST_F(ZOVCoreEntityTest, ListenerWiring) {
    EXPECT_EQ(core().listener(), listener_);
    EXPECT_EQ(libVZJHLightChannel::sharedInstance().delegate().get(), static_cast<VZJHLightChannelDelegate*>(&core()));
    EXPECT_EQ(VZPropsSDK::sharedInstance().delegate().get(), static_cast<VZPropsSDKDelegate*>(&core()));
    // Held weakly: a listener that went away is not called.
    listener_.reset();
    EXPECT_FALSE(core().listener());
    core().props_rechargeCallBack("x");
}

TEST_F(ZOVCoreEntityTest, StartUpRunsInOrderAfterTheConfiguredWait) {
    writeConfiguration({{"time_delay_sp", "3"}});
    const double start = clock().now();
    std::vector<std::string> timeline;
    loader().setResponder([&](const net::Request& request) -> std::optional<net::Response> {
        timeline.push_back(request.url + " at +" + std::to_string(int(clock().now() - start)) + " after " +
                           std::to_string(JVtaSDK::standIn().calls.size()) + " channel calls");
        return std::nullopt;
    });
    EXPECT_TRUE(core().didFinishLaunching({{"k", "v"}}));
    EXPECT_EQ(timeline, std::vector<std::string>{std::string(kAggregationUrl) + "/init at +3 after 0 channel calls"});
    EXPECT_EQ(clock().now() - start, 3);
    EXPECT_EQ(core().platform_id(), "256");
    EXPECT_EQ(VZPropsSDK::sharedInstance().lastCall(), "props_initDatasWithDevicesInfo");
    EXPECT_EQ(VZPropsSDK::sharedInstance().devicesInfo(), VZJHUUID::uuidForDevice());
    EXPECT_EQ(VZPropsSDK::sharedInstance().platformId(), "256");
    EXPECT_EQ(JVtaSDK::standIn().lastCall(), "didFinishLaunching");
    const net::Request& init = loader().requests()[0];
    EXPECT_EQ(init.method, "POST");
    EXPECT_EQ(formOf(init), Value({{"platform_id", "256"}, {"game_id", "1001"}, {"os_type", "2"}}));
}

TEST_F(ZOVCoreEntityTest, ConfiguredWait) {
    struct Case {
        Value configured;  // null: no key
        double wait;
    };
    const Case cases[] = {{"3", 3}, {"0.5", 0.5}, {3, 3}, {"abc", 0}, {Value(), 0}, {"", 0}, {"-2", 0}, {"inf", 0}};
    for (const Case& c : cases) {
        writeConfiguration({{"time_delay_sp", c.configured}});
        const double start = clock().now();
        core().didFinishLaunching(Value::object());
        EXPECT_EQ(clock().now() - start, c.wait) << c.configured.dump();
    }
}

TEST_F(ZOVCoreEntityTest, LaunchClearsTheGuards) {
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
    EXPECT_EQ(channelCalls("loadLoginViewResultSuccess"), 2u);
}

TEST_F(ZOVCoreEntityTest, StartUpRequestIsSentAgainAtOnceAfterEachTransportFailure) {
    for (const int failures : {0, 1, 5}) {
        const size_t before = loader().requests().size();
        const double start = clock().now();
        int failed = 0;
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

TEST_F(ZOVCoreEntityTest, NoStartUpRequestWithoutAServerAddress) {
    writeSettings({{"aggregationBaseURL", Value()}});
    core().didFinishLaunching(Value::object());
    drain();
    EXPECT_TRUE(loader().requests().empty());
    EXPECT_EQ(JVtaSDK::standIn().lastCall(), "didFinishLaunching");
}

TEST_F(ZOVCoreEntityTest, StartUpReplyDecidesTheNotice) {
    const Value notice = {{"notice_title", "T"}, {"notice_type", "1"}, {"notice_content", "C"}};
    auto reply = [](Value code, Value data) { return Value({{"code", code}, {"msg", "ok"}, {"data", data}}); };
    struct Case {
        Value reply;
        bool shown;
    };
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
        core().clearCalls();
        launch(c.reply);
        const bool shown = core().lastCall() == "showInitNotice";
        EXPECT_EQ(shown, c.shown) << c.reply.dump();
        if (shown) {
            EXPECT_EQ(base::Json::parse(core().calls().back().argument), c.reply);
        }
    }
}

TEST_F(ZOVCoreEntityTest, LoginModeOpensTheChooserOnlyForSubAccounts) {
    const Value notice = {{"notice_title", "T"}};
    struct Case {
        const char* status;
        const char* step;  // "" for none
    };
    for (const Case& c : {Case{"1", "openEnterView"}, Case{"0", ""}}) {
        core().clearCalls();
        core().initSDKByLogin(true);
        loader().respondJson({{"code", 200}, {"data", {{"extend_status", c.status}, {"notice_data", notice}}}});
        drain();
        EXPECT_EQ(core().lastCall(), c.step) << c.status;
    }
}

TEST_F(ZOVCoreEntityTest, ApplicationEventsReachTheChannelAdapter) {
    struct Case {
        std::function<void()> send;
        const char* channelCall;  // "" when the adapter keeps the event
    };
    const Case cases[] = {
        {[&] { EXPECT_TRUE(core().openURL("x://a", Value::object())); }, "openURL:options"},
        {[&] { EXPECT_TRUE(core().openURL("x://a", "src", Value())); }, "openURL:sourceApplication:annotation"},
        {[&] { EXPECT_TRUE(core().handleOpenURL("x://a")); }, "handleOpenURL"},
        {[&] { EXPECT_EQ(core().supportedInterfaceOrientationsForWindow(nullptr), 24u); }, ""},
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
        JVtaSDK::standIn().reset();
        c.send();
        EXPECT_EQ(JVtaSDK::standIn().lastCall(), c.channelCall);
    }
    // The props SDK hears of none of them.
    EXPECT_TRUE(VZPropsSDK::sharedInstance().calls().empty());
}

TEST_F(ZOVCoreEntityTest, LoginIsGuardedForThreeSeconds) {
    core().vzjh_lightLoginStart();
    drain();
    EXPECT_EQ(channelCalls("loadLoginViewResultSuccess"), 1u);
    advance(1);
    core().vzjh_lightLoginStart();
    advance(1.9);
    core().vzjh_lightLoginWithGameId("ignored");
    drain();
    EXPECT_EQ(channelCalls("loadLoginViewResultSuccess"), 1u);
    advance(0.1);
    EXPECT_FALSE(core().guards().isLogin);
    core().vzjh_lightLoginWithGameId("ignored");
    drain();
    EXPECT_EQ(channelCalls("loadLoginViewResultSuccess"), 2u);
}

TEST_F(ZOVCoreEntityTest, ChannelLoginStartsFromALaterTurn) {
    core().vzjh_lightLoginStart();
    EXPECT_EQ(channelCalls("loadLoginViewResultSuccess"), 0u);
    drain();
    EXPECT_EQ(channelCalls("loadLoginViewResultSuccess"), 1u);
}

TEST_F(ZOVCoreEntityTest, ConsentIsAskedOnlyWhenConfiguredAndNotGiven) {
    struct Case {
        Value privacy;  // null: no key
        Value stored;   // null: nothing stored
        bool alert;
    };
    const Case cases[] = {
        {"1", Value(), true},  {"1", "0", true},          {"1", 1, true},
        {"1", "1", false},     {1, Value(), true},        {"0", Value(), false},
        {Value(), Value(), false}, {"yes", Value(), false}, {"", "1", false},
    };
    for (const Case& c : cases) {
        writeConfiguration({{"privacy", c.privacy}});
        base::UserDefaults::standard().setObject(ZOVCoreEntity::kServiceShowKey, c.stored);
        JVtaSDK::standIn().reset();
        core().reset();
        core().vzjh_lightLoginStart();
        drain();
        const auto alerts = window_->subviewsOfType<VZUserProtocolAlerView>();
        EXPECT_EQ(alerts.size(), c.alert ? 1u : 0u) << c.privacy.dump() << " " << c.stored.dump();
        EXPECT_EQ(channelCalls("loadLoginViewResultSuccess"), c.alert ? 0u : 1u) << c.privacy.dump();
        for (const auto& alert : alerts) {
            alert->coverView()->removeFromSuperview();
            alert->removeFromSuperview();
        }
    }
}

TEST_F(ZOVCoreEntityTest, AgreeingStoresTheConsentAndStartsTheChannelLogin) {
    writeConfiguration({{"privacy", "1"}});
    core().vzjh_lightLoginStart();
    drain();
    auto alert = consentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->strContent(), ZOVCoreEntity::kConsentText);
    // The cover takes taps and does nothing.
    testsupport::tapAt({5, 5});
    advance(1);
    EXPECT_TRUE(alert->superview());

    ASSERT_EQ(testsupport::tap(alert->agreeBtn()), alert->agreeBtn());
    EXPECT_FALSE(base::UserDefaults::standard().string(ZOVCoreEntity::kServiceShowKey)) << "stored once faded out";
    advance(0.5);
    EXPECT_FALSE(alert->superview());
    EXPECT_FALSE(alert->coverView()->superview());
    EXPECT_EQ(base::UserDefaults::standard().string(ZOVCoreEntity::kServiceShowKey), "1");
    drain();
    EXPECT_EQ(channelCalls("loadLoginViewResultSuccess"), 1u);
    EXPECT_TRUE(exitStatuses_.empty());

    // The next login goes straight to the channel.
    advance(3);
    core().vzjh_lightLoginStart();
    drain();
    EXPECT_FALSE(consentAlert());
    EXPECT_EQ(channelCalls("loadLoginViewResultSuccess"), 2u);
}

TEST_F(ZOVCoreEntityTest, DecliningEndsTheApplicationWithStatusOne) {
    writeConfiguration({{"privacy", "1"}});
    core().vzjh_lightLoginStart();
    drain();
    auto alert = consentAlert();
    ASSERT_TRUE(alert);
    testsupport::tap(alert->diagreeBtn());
    EXPECT_EQ(exitStatuses_, std::vector<int>{1});
    EXPECT_FALSE(base::UserDefaults::standard().object(ZOVCoreEntity::kServiceShowKey));
    drain();
    EXPECT_EQ(channelCalls("loadLoginViewResultSuccess"), 0u);
}

TEST_F(ZOVCoreEntityTest, LinksOpenTheAgreementPagesAndKeepTheAlert) {
    writeConfiguration({{"privacy", "1"}});
    core().didFinishLaunching(Value::object());
    core().vzjh_lightLoginStart();
    drain();
    auto alert = consentAlert();
    ASSERT_TRUE(alert);
    testsupport::tapText(*alert->textView(), VZUserProtocolAlerView::kPrivacyMark);
    testsupport::tapText(*alert->textView(), VZUserProtocolAlerView::kAgreementMark);
    EXPECT_EQ(ui::Application::shared().openedURLs(),
              (std::vector<std::string>{
                  "http://platform.test/gamePrivacy/index.html?gameId=1001&platformId=256&type=privacy",
                  "http://platform.test/gamePrivacy/index.html?gameId=1001&platformId=256&type=user"}));
    advance(1);
    EXPECT_TRUE(alert->superview());
    EXPECT_TRUE(exitStatuses_.empty());
    EXPECT_EQ(channelCalls("loadLoginViewResultSuccess"), 0u);
}

TEST_F(ZOVCoreEntityTest, AnAlertStillOpenGetsASecondOneAboveIt) {
    writeConfiguration({{"privacy", "1"}});
    core().vzjh_lightLoginStart();
    advance(3);
    core().vzjh_lightLoginStart();
    drain();
    const auto alerts = window_->subviewsOfType<VZUserProtocolAlerView>();
    ASSERT_EQ(alerts.size(), 2u);
    testsupport::tap(alerts[1]->agreeBtn());
    advance(0.5);
    EXPECT_TRUE(alerts[0]->superview());
    EXPECT_TRUE(alerts[0]->coverView()->superview());
    EXPECT_FALSE(alerts[1]->superview());
}

TEST_F(ZOVCoreEntityTest, LoginExchangeSendsTheChannelCredentials) {
    launch();
    const size_t login = logInThroughTheChannel();
    const net::Request& request = loader().requests()[login];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(formOf(request), Value({{"game_id", "1001"},
                                      {"token", JVtaSDK::StandIn::kSign},
                                      {"platform_id", "256"},
                                      {"uid", JVtaSDK::StandIn::kUserName},
                                      {"channel_code", JVtaSDK::StandIn::kLoginTime},
                                      {"os_type", "2"}}));
    EXPECT_FALSE(request.body.find("sign=") != std::string::npos) << "the login request is not signed";

    // A blank channel code goes as "".
    for (const Value& code : {Value(""), Value("(null)"), Value("  \n")}) {
        core().vzjhChannel_LightGetChannelLoginCallBack({{"channel_code", code}, {"uid", "u"}, {"token", "t"}});
        EXPECT_EQ(formOf(loader().lastRequest())["channel_code"], "") << code.dump();
    }
}

TEST_F(ZOVCoreEntityTest, AcceptedLoginReachesTheListener) {
    launch();
    loader().respond(logInThroughTheChannel(),
                     jsonResponse({{"code", 200}, {"msg", "ok"}, {"data", {{"super_user_id", 9001}, {"token", "abcdef"}}}}));
    advance(0);
    ASSERT_EQ(callbackNames(), std::vector<std::string>{"login"});
    EXPECT_EQ(listener_->callbacks[0].argument, Value({{"channel_id", "256"},
                                                       {"super_user_id", "9001"},
                                                       {"token", "abcdef"},
                                                       {"auth", "1"},
                                                       {"birthday", ZOVCoreEntity::birthday(base::Dispatch::now())}}));
    EXPECT_EQ(core().super_user_id(), "9001");
    EXPECT_EQ(core().loginResponse()["data"]["token"], "abcdef");
    EXPECT_FALSE(ui::AlertController::topAlert());
}

TEST_F(ZOVCoreEntityTest, ShortOrMissingTokensEndTheExchangeSilently) {
    const Value tokens[] = {"abc", "abcde", "", Value(), "中文五个字"};
    for (const Value& token : tokens) {
        launch();
        Value data = {{"super_user_id", "9001"}};
        if (!token.is_null()) data["token"] = token;
        loader().respond(logInThroughTheChannel(), jsonResponse({{"code", "200"}, {"data", data}}));
        advance(3);
        EXPECT_TRUE(listener_->callbacks.empty()) << token.dump();
        EXPECT_EQ(core().super_user_id(), "9001") << "kept although nothing reached the page";
        EXPECT_FALSE(ui::AlertController::topAlert());
    }
}

TEST_F(ZOVCoreEntityTest, RefusedLoginShowsTheServersMessageWithTheDeviceCodeButton) {
    window_->setRootViewController(std::make_shared<ui::ViewController>());
    launch();
    loader().respond(logInThroughTheChannel(), jsonResponse({{"code", 500}, {"msg", "账号已被封禁"}}));
    advance(1);
    EXPECT_TRUE(listener_->callbacks.empty());
    auto alert = ui::AlertController::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "账号已被封禁");
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), "复制设备码");
    EXPECT_EQ(alert->actions()[0]->style(), ui::AlertAction::Style::Default);
    EXPECT_EQ(alert->actions()[1]->title(), "取消");
    EXPECT_EQ(alert->actions()[1]->style(), ui::AlertAction::Style::Cancel);
    EXPECT_EQ(ui::Pasteboard::general().string(), "");
    ASSERT_TRUE(testsupport::tap(testsupport::findByText("复制设备码")));
    advance(1);
    EXPECT_EQ(ui::Pasteboard::general().string(), VZJHUUID::uuidForDevice());
    EXPECT_FALSE(ui::AlertController::topAlert());
    EXPECT_FALSE(core().super_user_id());
}

TEST_F(ZOVCoreEntityTest, OtherRepliesAlsoShowTheAlert) {
    window_->setRootViewController(std::make_shared<ui::ViewController>());
    struct Case {
        std::string body;
        const char* message;
    };
    const Case cases[] = {
        {R"({"code":"400","msg":"参数错误"})", "参数错误"},
        {R"({"code":201})", "(null)"},
        {"<html>", "(null)"},
    };
    for (const Case& c : cases) {
        launch();
        net::Response response;
        response.status = 200;
        response.body = c.body;
        loader().respond(logInThroughTheChannel(), response);
        advance(1);
        auto alert = ui::AlertController::topAlert();
        ASSERT_TRUE(alert) << c.body;
        EXPECT_EQ(alert->message(), c.message);
        alert->tapActionWithTitle("取消");
        advance(3);
    }
    EXPECT_TRUE(listener_->callbacks.empty());
}

TEST_F(ZOVCoreEntityTest, TransportFailureOfTheLoginDoesNothing) {
    window_->setRootViewController(std::make_shared<ui::ViewController>());
    launch();
    const size_t login = logInThroughTheChannel();
    loader().respond(login, net::Response::failure(net::UrlError::kTimedOut));
    advance(3);
    EXPECT_TRUE(listener_->callbacks.empty());
    EXPECT_FALSE(ui::AlertController::topAlert());
    EXPECT_EQ(requestsTo("/login/index").size(), 1u) << "not retried";
}

TEST_F(ZOVCoreEntityTest, BirthdayIsTheCalendarDateNineteenYearsTwoMonthsAndADayEarlier) {
    struct Case {
        base::CivilDate today;
        const char* birthday;
    };
    const Case cases[] = {
        {{2026, 3, 1, 12}, "2006-12-31"},
        // 2007-12-31 lies in the first week of 2008: the year is the calendar's.
        {{2027, 3, 1, 0, 0, 1}, "2007-12-31"},
        {{2026, 4, 30, 23, 59, 59}, "2007-02-27"},
        {{2024, 2, 29, 8}, "2004-12-28"},
        {{2026, 1, 1, 12}, "2006-10-31"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZOVCoreEntity::birthday(base::timeFromLocalDate(c.today)), c.birthday) << c.birthday;
    }
}

TEST_F(ZOVCoreEntityTest, AccountCentreLogoutLogsTheGameOut) {
    launch();
    loader().respond(logInThroughTheChannel(),
                     jsonResponse({{"code", 200}, {"data", {{"super_user_id", "9001"}, {"token", "abcdef"}}}}));
    advance(0);
    ASSERT_EQ(core().super_user_id(), "9001");
    JVtaSDK::standIn().loginFailure = JVtaSDK::StandIn::Failure{-9, "注销"};
    advance(3);
    core().vzjh_lightLoginStart();
    drain();
    EXPECT_EQ(callbackNames(), (std::vector<std::string>{"login", "logout"}));
    EXPECT_EQ(listener_->callbacks.back().argument, "success");
    EXPECT_FALSE(core().super_user_id());
    EXPECT_EQ(VZPropsSDK::sharedInstance().lastCall(), "props_logout");
    EXPECT_EQ(channelCalls("LoginOut"), 0u) << "the channel server is not told";
}

TEST_F(ZOVCoreEntityTest, PropsRequestsReachTheOrderRoadAndTheListener) {
    core().props_order(R"({"good_id":"g1"})");
    EXPECT_EQ(core().lastCall(), "vzjh_superOrder");
    EXPECT_EQ(core().calls().back().argument, R"({"good_id":"g1"})");
    core().props_rechargeCallBack("anything");
    ASSERT_EQ(callbackNames(), std::vector<std::string>{"recharge"});
    EXPECT_EQ(listener_->callbacks[0].argument, "openChargeView");
}

TEST_F(ZOVCoreEntityTest, CallLogKeepsTheNewestEntries) {
    for (size_t i = 0; i < ZOVCoreEntity::kCallLogSize + 10; ++i) core().vzjh_openGmShop();
    core().vzjh_logout();
    EXPECT_EQ(core().calls().size(), ZOVCoreEntity::kCallLogSize);
    EXPECT_EQ(core().lastCall(), "vzjh_logout");
}
