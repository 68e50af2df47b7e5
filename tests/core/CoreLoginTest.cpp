/*
 * Follows a login through the core: a start may first ask for consent, then calls the channel's
 * login on a later turn, and the channel's credentials go to /login/index. The reply ends in the
 * listener's "login" callback or in an alert. Time moves only through advance, while drain runs
 * what is due, so the tests can look between two steps. Tests that repeat a login in a loop close
 * the alert and let the three-second guard run out before the next round.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreOverlay.h"
#include "core/VZJHUUID.h"
#include "core/VZUserProtocolAlerView.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Dates.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/UserDefaults.h"
#include "platform/net/FakeLoader.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextView.h"
#include "tests/core/support/CoreEntityTest.h"

using base::Value;

class CoreLoginTest : public testsupport::CoreEntityTest {};

TEST_F(CoreLoginTest, LoginIsGuardedForThreeSeconds) {
    core().vzjh_lightLoginStart();
    drain();
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 1u);
    advance(1);
    core().vzjh_lightLoginStart();
    advance(1.9);
    core().vzjh_lightLoginWithGameId("ignored");
    drain();
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 1u);
    advance(0.1);
    EXPECT_FALSE(core().guards().isLogin);
    core().vzjh_lightLoginWithGameId("ignored");
    drain();
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 2u);
}

TEST_F(CoreLoginTest, EveryAcceptedLoginStartPlacesTheAgeRatingBadge) {
    launch();
    // Cleared after the launch, so that the final count covers the login starts alone.
    periphery_->calls.clear();
    core().vzjh_lightLoginStart();
    // Looked at before any drain: the badge is placed within the call itself, unlike the channel's
    // login, which waits for a later turn.
    ASSERT_EQ(periphery_->lastCall(), "setAgeButton");
    EXPECT_EQ(periphery_->calls.back().argument, "256");
    core().vzjh_lightLoginStart();  // guarded: dropped
    advance(CoreLogin::kLoginGuardSeconds);
    core().vzjh_lightLoginStart();
    // Three starts give two badges, since the guarded one in the middle places none.
    EXPECT_EQ(periphery_->calls.size(), 2u);
}

TEST_F(CoreLoginTest, ChannelLoginStartsFromALaterTurn) {
    core().vzjh_lightLoginStart();
    // Nothing has reached the channel when the start returns, so a caller can finish its own turn
    // first. This is why the other tests drain before they count.
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 0u);
    drain();
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 1u);
}

TEST_F(CoreLoginTest, ConsentIsAskedOnlyWhenConfiguredAndNotGiven) {
    struct Case {
        Value privacy;  // null: no key
        Value stored;   // null: nothing stored
        bool alert;
    };
    // The configured value asks for consent as the text "1" or the number 1; "0", "yes", an empty
    // text and a missing key do not. The stored value is stricter: just the text "1" counts as
    // given, so a stored number 1 is asked about again.
    const Case cases[] = {
        {"1", Value(), true},  {"1", "0", true},          {"1", 1, true},
        {"1", "1", false},     {1, Value(), true},        {"0", Value(), false},
        {Value(), Value(), false}, {"yes", Value(), false}, {"", "1", false},
    };
    for (const Case& c : cases) {
        writeConfiguration({{"privacy", c.privacy}});
        base::UserDefaults::standard().setObject(CoreLogin::kServiceShowKey, c.stored);
        channel_->calls.clear();
        core().vzjh_lightLoginStart();
        drain();
        const auto alerts = window_->subviewsOfType<VZUserProtocolAlerView>();
        EXPECT_EQ(alerts.size(), c.alert ? 1u : 0u) << c.privacy.dump() << " " << c.stored.dump();
        // The two outcomes exclude each other: while the alert waits for an answer, the channel's
        // login is not called.
        EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), c.alert ? 0u : 1u) << c.privacy.dump();
        for (const auto& alert : alerts) {
            // The cover is a view of its own beside the alert, so both are removed by hand. An
            // alert left in the window would be counted in the next row.
            alert->coverView()->removeFromSuperview();
            alert->removeFromSuperview();
        }
        // Without this wait the guard of this row's start would drop the start of the next one.
        advance(CoreLogin::kLoginGuardSeconds);
    }
}

TEST_F(CoreLoginTest, AgreeingStoresTheConsentAndStartsTheChannelLogin) {
    writeConfiguration({{"privacy", "1"}});
    core().vzjh_lightLoginStart();
    drain();
    auto alert = consentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->strContent(), CoreLogin::kConsentText);
    // The cover takes taps and does nothing.
    testsupport::tapAt({5, 5});
    advance(1);
    EXPECT_TRUE(alert->superview());

    ASSERT_EQ(testsupport::tap(alert->agreeBtn()), alert->agreeBtn());
    // The tap alone stores nothing. The consent is written after the fade, which has ended half a
    // second later, when alert and cover are gone too.
    EXPECT_FALSE(base::UserDefaults::standard().string(CoreLogin::kServiceShowKey)) << "stored once faded out";
    advance(0.5);
    EXPECT_FALSE(alert->superview());
    EXPECT_FALSE(alert->coverView()->superview());
    EXPECT_EQ(base::UserDefaults::standard().string(CoreLogin::kServiceShowKey), "1");
    drain();
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 1u);
    EXPECT_TRUE(exitStatuses_.empty());

    // The next login goes straight to the channel.
    advance(3);
    // The stored "1" now answers the question, so no alert appears and the channel's count goes
    // from one to two.
    core().vzjh_lightLoginStart();
    drain();
    EXPECT_FALSE(consentAlert());
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 2u);
}

TEST_F(CoreLoginTest, DecliningEndsTheApplicationWithStatusOne) {
    writeConfiguration({{"privacy", "1"}});
    core().vzjh_lightLoginStart();
    drain();
    auto alert = consentAlert();
    ASSERT_TRUE(alert);
    testsupport::tap(alert->diagreeBtn());
    // The status is noted right after the tap, without any time passing: declining does not wait
    // for a fade.
    EXPECT_EQ(exitStatuses_, std::vector<int>{1});
    // Nothing is stored for a refusal, so the question is still open at a later login.
    EXPECT_FALSE(base::UserDefaults::standard().object(CoreLogin::kServiceShowKey));
    drain();
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 0u);
}

TEST_F(CoreLoginTest, LinksOpenTheAgreementPagesAndKeepTheAlert) {
    writeConfiguration({{"privacy", "1"}});
    core().didFinishLaunching(Value::object());
    core().vzjh_lightLoginStart();
    drain();
    auto alert = consentAlert();
    ASSERT_TRUE(alert);
    testsupport::tapText(*alert->textView(), VZUserProtocolAlerView::kPrivacyMark);
    testsupport::tapText(*alert->textView(), VZUserProtocolAlerView::kAgreementMark);
    // The addresses come in the order of the taps and differ only in their type, "privacy" and
    // then "user". Both carry the game and platform ids.
    EXPECT_EQ(ui::Application::shared().openedURLs(),
              (std::vector<std::string>{
                  "http://platform.test/gamePrivacy/index.html?gameId=1001&platformId=256&type=privacy",
                  "http://platform.test/gamePrivacy/index.html?gameId=1001&platformId=256&type=user"}));
    // A link is no answer: after a second the alert is still up, and neither the exit nor the
    // channel's login has happened.
    advance(1);
    EXPECT_TRUE(alert->superview());
    EXPECT_TRUE(exitStatuses_.empty());
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 0u);
}

TEST_F(CoreLoginTest, AConsentAlertStillOpenIsTheOnlyOne) {
    writeConfiguration({{"privacy", "1"}});
    core().vzjh_lightLoginStart();
    // The guard has run out here, so it is the open alert that keeps the next start from adding
    // another.
    advance(3);
    core().vzjh_lightLoginStart();
    drain();
    const auto alerts = window_->subviewsOfType<VZUserProtocolAlerView>();
    ASSERT_EQ(alerts.size(), 1u);
    // The cover is a button directly in the window, so a second cover would show up in this count.
    EXPECT_EQ(window_->subviewsOfType<ui::Button>().size(), 1u) << "one cover";
    testsupport::tap(alerts[0]->agreeBtn());
    // A start while the agreed alert fades out starts nothing of its own either.
    core().vzjh_lightLoginStart();
    advance(0.5);
    drain();
    EXPECT_FALSE(alerts[0]->superview());
    EXPECT_FALSE(alerts[0]->coverView()->superview());
    // One agreement leads to one channel login, although the start was called three times.
    EXPECT_EQ(channel_->count("loadLoginViewResultSuccess"), 1u);
}

TEST_F(CoreLoginTest, LoginExchangeSendsTheChannelCredentials) {
    launch();
    // The returned index names the exchange request, so the test reads that one even if others
    // were sent around it.
    const size_t login = logInThroughTheChannel();
    const net::Request& request = loader().requests()[login];
    EXPECT_EQ(request.method, "POST");
    // Compares the whole form, so an additional field fails the test as well as a missing one. The
    // fake channel's sign travels as the token and its login time as the channel code.
    EXPECT_EQ(formOf(request), Value({{"game_id", "1001"},
                                      {"token", testsupport::FakeChannelSDK::kSign},
                                      {"platform_id", "256"},
                                      {"uid", testsupport::FakeChannelSDK::kUserName},
                                      {"channel_code", testsupport::FakeChannelSDK::kLoginTime},
                                      {"os_type", "2"}}));
    EXPECT_FALSE(request.body.find("sign=") != std::string::npos) << "the login request is not signed";

    // A blank channel code goes as "".
    for (const Value& code : {Value(""), Value("(null)"), Value("  \n")}) {
        // Calls the channel's callback directly, which sends the exchange without a new login
        // start and so without meeting the guard.
        core().vzjhChannel_LightGetChannelLoginCallBack({{"channel_code", code}, {"uid", "u"}, {"token", "t"}});
        EXPECT_EQ(formOf(loader().lastRequest())["channel_code"], "") << code.dump();
    }
}

TEST_F(CoreLoginTest, AcceptedLoginReachesTheListener) {
    launch();
    loader().respond(logInThroughTheChannel(),
                     jsonResponse({{"code", 200}, {"msg", "ok"}, {"data", {{"super_user_id", 9001}, {"token", "abcdef"}}}}));
    advance(0);
    ASSERT_EQ(callbackNames(), std::vector<std::string>{"login"});
    // The reply holds the user id as the number 9001, but the page gets the text "9001". The
    // channel id is the platform id, and the birthday is worked out from the current time of the
    // dispatcher.
    EXPECT_EQ(listener_->callbacks[0].argument, Value({{"channel_id", "256"},
                                                       {"super_user_id", "9001"},
                                                       {"token", "abcdef"},
                                                       {"auth", "1"},
                                                       {"birthday", CoreLogin::birthday(base::Dispatch::now())}}));
    EXPECT_EQ(core().super_user_id(), "9001");
    // The whole reply stays readable in the core after the listener has been told.
    EXPECT_EQ(core().loginResponse()["data"]["token"], "abcdef");
    EXPECT_FALSE(ui::AlertController::topAlert());
}

TEST_F(CoreLoginTest, ShortOrMissingTokensFailTheLoginWithAMessage) {
    window_->setRootViewController(std::make_shared<ui::ViewController>());
    // Five characters are too few, while the six of "abcdef" pass in the test above. The last text
    // has five characters but fifteen bytes in UTF-8, so the length must be counted in characters.
    // The null stands for a reply without the key.
    const Value tokens[] = {"abc", "abcde", "", Value(), "中文五个字"};
    for (const Value& token : tokens) {
        launch();
        Value data = {{"super_user_id", "9001"}};
        if (!token.is_null()) data["token"] = token;
        // The code is the text "200" here and is accepted like the number: the user id is kept,
        // and the alert does not show the reply's "ok".
        loader().respond(logInThroughTheChannel(), jsonResponse({{"code", "200"}, {"msg", "ok"}, {"data", data}}));
        advance(1);
        EXPECT_TRUE(listener_->callbacks.empty()) << token.dump();
        EXPECT_EQ(core().super_user_id(), "9001") << "kept although nothing reached the page";
        auto alert = ui::AlertController::topAlert();
        ASSERT_TRUE(alert) << token.dump();
        EXPECT_EQ(alert->message(), "服务器错误") << token.dump();
        // Closes the alert, so that the next round cannot find this one on top.
        alert->tapActionWithTitle(CoreLogin::kCancelTitle);
        advance(3);
    }
}

// A user id must be a text or a number that is not blank, a token a text: anything
// else fails as a short token does, and no user id such as "(null)", "<null>" or a
// description of an object becomes the core's.
TEST_F(CoreLoginTest, ALoginWithoutAUsableUserIdOrTokenFailsLikeAShortToken) {
    window_->setRootViewController(std::make_shared<ui::ViewController>());
    struct Case {
        const char* data;
        std::optional<std::string> userAfter;
    };
    // The rows that must leave no user id come before those that leave "9001". The number 1234567
    // would be long enough as a text, so it fails for its type. The "(null)" row needs the
    // delimiter j, because its text contains a parenthesis followed by a quote, which would end a
    // plain raw string.
    const Case cases[] = {
        {R"({"token":"abcdef"})", std::nullopt},
        {R"({"super_user_id":null,"token":"abcdef"})", std::nullopt},
        {R"({"super_user_id":"","token":"abcdef"})", std::nullopt},
        {R"({"super_user_id":"  ","token":"abcdef"})", std::nullopt},
        {R"j({"super_user_id":"(null)","token":"abcdef"})j", std::nullopt},
        {R"({"super_user_id":{"id":9001},"token":"abcdef"})", std::nullopt},
        {R"({"super_user_id":[9001],"token":"abcdef"})", std::nullopt},
        {R"({"super_user_id":true,"token":"abcdef"})", std::nullopt},
        // The user id is kept, as with a short token; the token is no text.
        {R"({"super_user_id":"9001","token":{"value":"abcdef"}})", "9001"},
        {R"({"super_user_id":"9001","token":["abcdef"]})", "9001"},
        {R"({"super_user_id":"9001","token":1234567})", "9001"},
    };
    for (const Case& c : cases) {
        launch();
        loader().respond(logInThroughTheChannel(),
                         jsonResponse({{"code", 200}, {"msg", "ok"}, {"data", base::Json::parse(c.data).value()}}));
        advance(1);
        EXPECT_TRUE(listener_->callbacks.empty()) << c.data;
        EXPECT_EQ(core().super_user_id(), c.userAfter) << c.data;
        auto alert = ui::AlertController::topAlert();
        ASSERT_TRUE(alert) << c.data;
        EXPECT_EQ(alert->message(), "服务器错误") << c.data;
        alert->tapActionWithTitle(CoreLogin::kCancelTitle);
        advance(3);
    }
}

TEST_F(CoreLoginTest, RefusedLoginShowsTheServersMessageWithTheDeviceCodeButton) {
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
    // The pasteboard is empty before the tap, so the device code found afterwards was put there by
    // the button.
    EXPECT_EQ(ui::Pasteboard::general().string(), "");
    // Taps the button found on the screen instead of calling the action, which also shows that the
    // title is visible and can be hit.
    ASSERT_TRUE(testsupport::tap(testsupport::findByText("复制设备码")));
    advance(1);
    EXPECT_EQ(ui::Pasteboard::general().string(), VZJHUUID::uuidForDevice());
    EXPECT_FALSE(ui::AlertController::topAlert());
    // A refused login leaves no user id, unlike an accepted one whose token is too short.
    EXPECT_FALSE(core().super_user_id());
}

TEST_F(CoreLoginTest, OtherRepliesAlsoShowTheAlert) {
    window_->setRootViewController(std::make_shared<ui::ViewController>());
    struct Case {
        std::string body;
        const char* message;
    };
    // A message that is null, empty or missing gives way to the general text, as does a body that
    // is no JSON. A number is shown as text, so 17 becomes "17". The code may be a text or a
    // number.
    const Case cases[] = {
        {R"({"code":"400","msg":"参数错误"})", "参数错误"},
        {R"({"code":201,"msg":null})", "服务器错误"},
        {R"({"code":201,"msg":""})", "服务器错误"},
        {R"({"code":201})", "服务器错误"},
        {R"({"code":"500","msg":17})", "17"},
        {"<html>", "服务器错误"},
        // A gateway's error page.
        {"<html><body><h1>502 Bad Gateway</h1></body></html>", "服务器错误"},
    };
    for (const Case& c : cases) {
        launch();
        watch(coreMessageOverlay());
        net::Response response;
        // The rows starting with "<" are answered as HTTP 502 and the others as 200, so a refusal
        // inside the JSON arrives with a successful status.
        response.status = c.body[0] == '<' ? 502 : 200;
        response.body = c.body;
        loader().respond(logInThroughTheChannel(), response);
        advance(1);
        auto alert = ui::AlertController::topAlert();
        ASSERT_TRUE(alert) << c.body;
        EXPECT_EQ(alert->message(), c.message);
        // The alert is the one place a refusal of the login is told, a "400" too.
        EXPECT_TRUE(messagesOf(coreMessageOverlay()).empty()) << c.body;
        alert->tapActionWithTitle("取消");
        advance(3);
    }
    EXPECT_TRUE(listener_->callbacks.empty());
}

TEST_F(CoreLoginTest, ALoginLostInTransportSaysSo) {
    window_->setRootViewController(std::make_shared<ui::ViewController>());
    struct Case {
        int error;
        const char* message;
    };
    // The client's own text for a transport error is shown where it has one; another code falls
    // back to the general message.
    const Case cases[] = {
        {net::UrlError::kTimedOut, "网络请求超时，请稍后重试！"},
        {net::UrlError::kCannotConnectToHost, "服务器连接失败！"},
        {401, "服务器错误"},  // the client has no text of its own for it
    };
    for (const Case& c : cases) {
        launch();
        logInThroughTheChannel();
        loader().fail(c.error);
        advance(1);
        EXPECT_TRUE(listener_->callbacks.empty());
        auto alert = ui::AlertController::topAlert();
        ASSERT_TRUE(alert) << c.message;
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(alert->actions().size(), 2u) << "the login failure's own alert";
        alert->tapActionWithTitle(CoreLogin::kCancelTitle);
        advance(3);
    }
    // Three rows leave three requests: a lost login is sent once and then given up.
    EXPECT_EQ(requestsTo("/login/index").size(), std::size(cases)) << "not retried";
}

TEST_F(CoreLoginTest, ALoginAnsweredAfterALogoutChangesNothing) {
    window_->setRootViewController(std::make_shared<ui::ViewController>());
    struct Case {
        const char* name;
        std::function<void(net::FakeLoader&, size_t)> answer;
    };
    const Case cases[] = {
        {"accepted",
         [](net::FakeLoader& loader, size_t login) {
             loader.respond(login, jsonResponse({{"code", 200},
                                                 {"data", {{"super_user_id", "9001"}, {"token", "abcdef"}}}}));
         }},
        {"refused",
         [](net::FakeLoader& loader, size_t login) {
             loader.respond(login, jsonResponse({{"code", 500}, {"msg", "账号已被封禁"}}));
         }},
        {"lost", [](net::FakeLoader& loader, size_t) { loader.timeOut(); }},
    };
    for (const Case& c : cases) {
        // Each of the three answers is tried on both sides of the logout, which makes six rounds.
        for (bool replyFirst : {false, true}) {
            launch();
            const size_t login = logInThroughTheChannel();
            // Leaves the logout's callback as the one that may be recorded in this round.
            listener_->callbacks.clear();
            if (replyFirst) {
                // The reply is handled first, and the logout comes while its result
                // is on its way to the page.
                c.answer(loader(), login);
                base::Dispatch::main().async([] { core().vzjh_logout(); });
            } else {
                core().vzjh_logout();
                c.answer(loader(), login);
            }
            // Delivers what is still queued and also lets the login guard run out before the next
            // round.
            advance(3);
            EXPECT_EQ(callbackNames(), std::vector<std::string>{"logout"}) << c.name << replyFirst;
            // Holds for the accepted answer too: its "9001" must not come back after the logout.
            EXPECT_FALSE(core().super_user_id()) << c.name;
            EXPECT_FALSE(ui::AlertController::topAlert()) << c.name << replyFirst;
        }
    }
}

// Years and months are taken off together, a day the month lacks becomes its last day, and then
// one day is subtracted. From 2026-04-30 this gives February 2007, cut to the 28th, and so
// 2007-02-27. Taking the day off first would end on the 28th.
TEST_F(CoreLoginTest, BirthdayIsTheCalendarDateNineteenYearsTwoMonthsAndADayEarlier) {
    struct Case {
        base::CivilDate today;
        const char* birthday;
    };
    // The first row goes from 2026-03-01 to 2007-01-01 and, a day earlier, into the previous year.
    // From the leap day 2024-02-29 the way leads to 2004-12-29 and then 2004-12-28, so going back
    // the years alone must not shorten the day first.
    const Case cases[] = {
        {{2026, 3, 1, 12}, "2006-12-31"},
        // 2007-12-31 lies in the first week of 2008: the year is the calendar's.
        {{2027, 3, 1, 0, 0, 1}, "2007-12-31"},
        {{2026, 4, 30, 23, 59, 59}, "2007-02-27"},
        {{2024, 2, 29, 8}, "2004-12-28"},
        {{2026, 1, 1, 12}, "2006-10-31"},
    };
    for (const Case& c : cases) {
        // The dates are read as local time, so the rows at one second past midnight and one second
        // before it also check that the day does not shift.
        EXPECT_EQ(CoreLogin::birthday(base::timeFromLocalDate(c.today)), c.birthday) << c.birthday;
    }
}
