/*
 * Sends role reports through the core and follows each one from the signed request to the places
 * that hear of an accepted role: the props SDK, the channel adapter and the page's listener. The
 * accepted role is also state that later orders read, so several tests place an order at the end
 * to see which role is in place. Reports need a login and a gap of one second between them, which
 * is why the clock is advanced so often. Replies are given by hand, some late, out of order or
 * after a logout, to show that an outdated one changes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/CoreOverlay.h"
#include "core/ZOVCoreEntity.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Md5.h"
#include "tests/core/support/CoreEntityTest.h"

using base::Value;

// Each test starts launched and logged in, in that order. The listener has therefore already heard
// "login", and the expected callback lists begin with it unless the test clears them.
class CoreRoleReportTest : public testsupport::CoreEntityTest {
protected:
    void SetUp() override {
        CoreEntityTest::SetUp();
        launch();
        logIn();
        watch(coreMessageOverlay());
    }
};

// The fields take different paths when unusable: money that is no number, an empty experience and
// a power_value of "(null)" are all sent as "1", while an empty describe stays empty. The
// platform_id in the role is not sent on. Names go out percent-encoded from UTF-8, three bytes to
// a character here, so "一区" becomes "%E4%B8%80%E5%8C%BA".
TEST_F(CoreRoleReportTest, RequestCarriesTheCheckedDefaultedAndSignedRole) {
    core().vzjh_superRoleUpdate(
        R"({"role_id":"r1","role_name":"勇者","role_level":"12","service_id":"s1","service_name":"一区",)"
        R"js("money":"金币","experience":"","describe":"","power_value":"(null)","platform_id":"9"})js");
    ASSERT_EQ(requestsTo("/role/index").size(), 1u);
    const net::Request& request = loader().requests()[requestsTo("/role/index")[0]];
    const Value form = formOf(request);
    // The random text differs from request to request, so it is read back from the form and put
    // into the expected values. The signature is the MD5 of super_user_id 9001, game_id 1001,
    // service_id s1, this text and the key, joined without separators.
    const std::string random = form["random"].get<std::string>();
    EXPECT_EQ(random.size(), 5u);
    EXPECT_EQ(form, Value({{"super_user_id", "9001"},
                           {"game_id", "1001"},
                           {"service_id", "s1"},
                           {"service_name", "%E4%B8%80%E5%8C%BA"},
                           {"role_id", "r1"},
                           {"role_name", "%E5%8B%87%E8%80%85"},
                           {"role_level", "12"},
                           {"power_value", "1"},
                           {"describe", ""},
                           {"money", "1"},
                           {"experience", "1"},
                           {"random", random},
                           {"sign", base::Md5::hex("90011001s1" + random + kSignKey)},
                           {"os_type", "2"}}));
}

// The platform answers with a role id of its own, here the number 55. The channel gets it as the
// text "55" in place of the game's "r1", the props SDK gets both ids, and the page gets the reply
// with the number unchanged.
TEST_F(CoreRoleReportTest, AnAcceptedRoleReachesPropsChannelAndPage) {
    reportRole(kRoleJson, {{"code", 200}, {"msg", "ok"}, {"data", {{"role_id", 55}}}});
    ASSERT_EQ(props_->calls.size(), 2u);
    EXPECT_EQ(props_->calls.back().name, "props_roleUpdateWithRoleModel");
    EXPECT_EQ(props_->calls.back().argument, "r1 55") << "the game's role id and the platform's";
    ASSERT_EQ(channel_->count("SetUserInfoDataWithRoleId"), 1u);
    EXPECT_EQ(channel_->calls.back().arguments, (std::vector<std::string>{"55", "勇者", "12", "s1", "一区", ""}));
    ASSERT_EQ(callbackNames(), (std::vector<std::string>{"login", "role"}));
    EXPECT_EQ(listener_->callbacks.back().argument["data"]["role_id"], 55);
}

// Spoils one field at a time in an otherwise complete role. An empty text, a blank, "(null)" and
// "NULL" in capitals count as missing just like a field left out, and each field has a message of
// its own.
TEST_F(CoreRoleReportTest, AMissingFieldEndsTheReportWithItsMessage) {
    struct Case {
        const char* field;
        Value value;  // null: left out
        const char* message;
    };
    const Case cases[] = {
        {"service_id", "", "区服ID为空"},  {"service_name", Value(), "区服名称为空"},
        {"role_name", " ", "角色名为空"},  {"role_level", "(null)", "角色等级为空"},
        {"role_id", "NULL", "角色ID为空"},
    };
    for (const Case& c : cases) {
        // Keeps the reports a second apart; one that came sooner would be dropped and show no
        // message.
        advance(1);
        Value role = base::Json::parse(kRoleJson).value();
        if (c.value.is_null()) role.erase(c.field);
        else role[c.field] = c.value;
        watch(coreMessageOverlay());
        core().vzjh_superRoleUpdate(base::Json::writeCompact(role));
        drain();
        EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{c.message}) << c.field;
    }
    advance(1);
    core().vzjh_logout();
    watch(coreMessageOverlay());
    // The role is complete this time, so the message can come from nothing but the missing login.
    core().vzjh_superRoleUpdate(kRoleJson);
    drain();
    EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{"未检测到您的登录信息"});
    // Covers the whole test: the checks stop the report before a request is made, for the spoiled
    // roles and for the missing login alike.
    EXPECT_TRUE(requestsTo("/role/index").empty());
}

// The player is not told of a failed report. The counts taken after the accepted role stay the
// same through a refusal and a timeout, and no message appears.
TEST_F(CoreRoleReportTest, ARefusedOrLostReportEndsSilentlyAndKeepsTheRole) {
    reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
    const size_t propsCalls = props_->calls.size();
    const size_t channelCalls = channel_->calls.size();
    advance(1);
    reportRole(R"({"role_id":"r2","role_name":"法师","role_level":"3","service_id":"s1","service_name":"一区"})",
               {{"code", 500}, {"msg", "角色不存在"}});
    advance(1);
    core().vzjh_superRoleUpdate(kRoleJson);
    loader().fail(net::UrlError::kTimedOut);
    advance(1);
    EXPECT_EQ(props_->calls.size(), propsCalls);
    EXPECT_EQ(channel_->calls.size(), channelCalls);
    EXPECT_EQ(callbackNames(), (std::vector<std::string>{"login", "role"}));
    EXPECT_TRUE(messagesOf(coreMessageOverlay()).empty());

    // An order still takes the accepted role.
    core().vzjh_superOrder(R"({"good_id":"10","good_name":"G","money":"6","game_order_sn":"X1"})");
    ASSERT_EQ(requestsTo("/order/index").size(), 1u);
    EXPECT_EQ(formOf(loader().requests()[requestsTo("/order/index")[0]])["role_id"], "r1");
}

// A "200" reply that names no usable platform role id accepts no role: the page,
// the channel and the props SDK hear nothing and orders keep the role before.
TEST_F(CoreRoleReportTest, AReplyWithoutARoleIdIsAFailedReport) {
    reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
    const size_t propsCalls = props_->calls.size();
    const size_t channelCalls = channel_->calls.size();
    // An id that is absent, null, empty or "(null)" is unusable, and so is an object, even one
    // that holds a number such as 66.
    const char* replies[] = {
        R"({"code":200,"data":{}})",
        R"({"code":200})",
        R"({"code":200,"data":null})",
        R"({"code":200,"data":{"role_id":null}})",
        R"({"code":200,"data":{"role_id":""}})",
        R"j({"code":200,"data":{"role_id":"(null)"}})j",
        R"({"code":200,"data":{"role_id":{"id":66}}})",
    };
    for (const char* reply : replies) {
        advance(1);
        // This role differs from the accepted one in both role_id and service_id, so the order at
        // the end shows whether either of them was taken over.
        reportRole(R"({"role_id":"r2","role_name":"法师","role_level":"3","service_id":"s2","service_name":"二区"})",
                   base::Json::parse(reply).value());
        advance(1);
        EXPECT_EQ(props_->calls.size(), propsCalls) << reply << " " << props_->lastCall();
        EXPECT_EQ(channel_->calls.size(), channelCalls) << reply;
        EXPECT_EQ(callbackNames(), (std::vector<std::string>{"login", "role"})) << reply;
    }
    core().vzjh_superOrder(R"({"good_id":"10","good_name":"G","money":"6","game_order_sn":"X1"})");
    ASSERT_EQ(requestsTo("/order/index").size(), 1u);
    EXPECT_EQ(formOf(loader().requests()[requestsTo("/order/index")[0]])["role_id"], "r1");
    EXPECT_EQ(formOf(loader().requests()[requestsTo("/order/index")[0]])["service_id"], "s1");
}

// The game reports its role, and more than a second later reports again (a
// level-up, or another role); the two replies come in either order, each accepted,
// refused or lost. The role in place is the last one accepted: a reply older than
// it changes nothing, and a refused or lost one leaves it in place. The next
// purchase, from the page and from the props mall, takes that role; the props SDK
// and the page hear of each role accepted and of nothing else.
TEST_F(CoreRoleReportTest, TheRoleInPlaceIsTheLastOneAcceptedWhateverOrderTheRepliesComeIn) {
    enum class Reply { Accepted, Refused, Lost };
    struct Case {
        const char* name;
        Reply first;
        Reply second;
        bool secondRepliesFirst;
        const char* role;  // the game's role id the purchases carry; "" when they stop for want of one
        std::vector<std::string> propsHears;  // the roles handed to the props SDK: game's and platform's ids
        size_t pageHears;                     // the page's "uploadGameRoleInfo" answers
    };
    // In the two cases where r1 is accepted after r2 failed, the late reply still counts, because
    // no newer role was accepted. Once r2 is accepted, r1's late acceptance is ignored, and the
    // props SDK hears of "r2 66" alone.
    const Case cases[] = {
        {"first accepted, then the second refused", Reply::Accepted, Reply::Refused, false, "r1", {"r1 55"}, 1},
        {"first accepted, then the second lost", Reply::Accepted, Reply::Lost, false, "r1", {"r1 55"}, 1},
        {"second refused, then the first accepted late", Reply::Accepted, Reply::Refused, true, "r1", {"r1 55"}, 1},
        {"second lost, then the first accepted late", Reply::Accepted, Reply::Lost, true, "r1", {"r1 55"}, 1},
        {"first accepted, then the second accepted", Reply::Accepted, Reply::Accepted, false, "r2",
         {"r1 55", "r2 66"}, 2},
        {"second accepted, then the first accepted late", Reply::Accepted, Reply::Accepted, true, "r2", {"r2 66"}, 1},
        {"second accepted, then the first refused late", Reply::Refused, Reply::Accepted, true, "r2", {"r2 66"}, 1},
        {"first refused, then the second accepted", Reply::Refused, Reply::Accepted, false, "r2", {"r2 66"}, 1},
        {"both refused", Reply::Refused, Reply::Refused, false, "", {}, 0},
    };
    // Answers the request at a given index, not the newest one, which is what lets the second
    // report be answered before the first. The second on the clock gives the reply time to pass
    // through the queue before the next one is given.
    const auto answer = [this](size_t request, Reply reply, const char* platformRoleId) {
        switch (reply) {
        case Reply::Accepted:
            loader().respond(request, jsonResponse({{"code", 200}, {"data", {{"role_id", platformRoleId}}}}));
            break;
        case Reply::Refused:
            loader().respond(request, jsonResponse({{"code", 500}, {"msg", "角色不存在"}}));
            break;
        case Reply::Lost:
            loader().respond(request, net::Response::failure(net::UrlError::kTimedOut));
            break;
        }
        advance(1);
    };
    // The props mall's order as the props SDK hands it over, with the role it knows.
    const std::string propsOrder =
        R"({"super_user_id":"9001","good_id":"113","good_name":"资源柜3","game_order_sn":"P1","money":"90",)"
        R"("service_id":"s9","service_name":"九区","role_id":"r9","role_name":"旧角色","remark":"113"})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core().vzjh_logout();  // every case starts a login of its own, with no role
        advance(3);
        logIn();
        advance(1);
        // Drops what the login and the earlier cases recorded, since the lists below are compared
        // as a whole.
        props_->calls.clear();
        listener_->callbacks.clear();
        watch(coreMessageOverlay());

        core().vzjh_superRoleUpdate(kRoleJson);
        const size_t first = requestsTo("/role/index").back();
        // More than the one second in which a report is dropped, so both reports are under way
        // together.
        advance(1.5);
        core().vzjh_superRoleUpdate(
            R"({"role_id":"r2","role_name":"法师","role_level":"13","service_id":"s2","service_name":"二区"})");
        const size_t second = requestsTo("/role/index").back();
        // Had the second report been dropped, back() would give the first request again and both
        // answers would go to it.
        ASSERT_NE(first, second);
        if (c.secondRepliesFirst) {
            answer(second, c.second, "66");
            answer(first, c.first, "55");
        } else {
            answer(first, c.first, "55");
            answer(second, c.second, "66");
        }

        std::vector<std::string> propsHears;
        for (const auto& call : props_->calls) {
            if (call.name == "props_roleUpdateWithRoleModel") propsHears.push_back(call.argument);
        }
        EXPECT_EQ(propsHears, c.propsHears);
        const std::vector<std::string> names = callbackNames();
        EXPECT_EQ(static_cast<size_t>(std::count(names.begin(), names.end(), "role")), c.pageHears);

        // The loader keeps the requests of the earlier cases, so the orders of this case are those
        // from this index on: two with a role in place, none without.
        const size_t ordersBefore = requestsTo("/order/index").size();
        core().vzjh_superOrder(R"({"good_id":"10","good_name":"G","money":"6","game_order_sn":"X1"})");
        advance(1);
        core().props_order(propsOrder);
        advance(1);
        const std::vector<size_t> orders = requestsTo("/order/index");
        const bool hasRole = c.role[0] != '\0';
        EXPECT_EQ(orders.size(), ordersBefore + (hasRole ? 2 : 0)) << "the page's purchase and the props mall's";
        for (size_t i = ordersBefore; i < orders.size(); ++i) {
            const Value form = formOf(loader().requests()[orders[i]]);
            const char* which = i == ordersBefore ? "the page's" : "the props mall's";
            EXPECT_EQ(base::describeKey(form, "role_id"), c.role) << which;
            // The service must change together with the role: r1 belongs to s1 and r2 to s2, and a
            // mix of the two would credit the purchase to the wrong server.
            EXPECT_EQ(base::describeKey(form, "service_id"), std::string(c.role) == "r1" ? "s1" : "s2") << which;
        }
        // Without a role both purchases stop before a request is made, each with the same message,
        // hence the text twice.
        const std::vector<std::string> stopped = {"role_id为空", "role_id为空"};
        EXPECT_EQ(messagesOf(coreMessageOverlay()), hasRole ? std::vector<std::string>{} : stopped);
        // Ends the requests still waiting, such as the orders just sent, so that none is left over
        // for the next case.
        while (loader().timeOut()) {
        }
        advance(1);
    }
}

// The second runs from the report that was sent. The one dropped at 0.5 does not start it again,
// so the third, at 1.0, is accepted although it comes half a second after the second.
TEST_F(CoreRoleReportTest, ASecondReportWithinOneSecondIsDropped) {
    core().vzjh_superRoleUpdate(kRoleJson);
    advance(0.5);
    core().vzjh_superRoleUpdate(kRoleJson);
    EXPECT_EQ(requestsTo("/role/index").size(), 1u);
    advance(0.5);
    core().vzjh_superRoleUpdate(kRoleJson);
    EXPECT_EQ(requestsTo("/role/index").size(), 2u);
}

// The badge goes before the role is checked or even parsed, so text that is not JSON removes it
// too. The second report also follows the first without a step of the clock, within the time in
// which a report is dropped.
TEST_F(CoreRoleReportTest, EveryReportFirstTakesTheAgeRatingBadgeAway) {
    for (const char* role : {R"({"role_id":"7","service_id":"1"})", "not json"}) {
        periphery_->calls.clear();
        core().vzjh_superRoleUpdate(role);
        ASSERT_EQ(periphery_->calls.size(), 1u) << role;
        EXPECT_EQ(periphery_->lastCall(), "removeAgeButton");
    }
}

// The account is the same in both logins, so comparing user ids would not reveal that the reply is
// out of date; it has to be tied to the login its report was sent in.
TEST_F(CoreRoleReportTest, ARoleAcceptedAfterALogoutChangesNothing) {
    core().vzjh_superRoleUpdate(kRoleJson);
    ASSERT_EQ(requestsTo("/role/index").size(), 1u);
    // Remembers the report by its index, so that the late answer reaches it whatever the second
    // login has sent since.
    const size_t report = requestsTo("/role/index")[0];
    core().vzjh_logout();
    // The same account logs in again before the reply comes.
    advance(3);
    logIn();
    const size_t propsCalls = props_->calls.size();
    const size_t channelCalls = channel_->calls.size();
    listener_->callbacks.clear();
    loader().respond(report, jsonResponse({{"code", 200}, {"data", {{"role_id", "55"}}}}));
    advance(1);
    EXPECT_EQ(props_->calls.size(), propsCalls) << props_->lastCall();
    EXPECT_EQ(channel_->calls.size(), channelCalls) << channel_->lastCall();
    EXPECT_TRUE(listener_->callbacks.empty());
    watch(coreMessageOverlay());
    core().vzjh_superOrder(R"({"good_id":"10","good_name":"G","money":"6","game_order_sn":"X1"})");
    drain();
    EXPECT_TRUE(requestsTo("/order/index").empty()) << "no role was accepted in this login";
}

// Puts the logout at three later and later points on the way of an accepted role. In each of them
// the page hears the logout and nothing of the role after it.
TEST_F(CoreRoleReportTest, ALogoutWhileTheAcceptedRoleIsOnItsWayEndsItThere) {
    struct Case {
        const char* name;
        std::function<void()> run;
        bool channelHears;
    };
    const Case cases[] = {
        {"the reply is handled, then the logout comes before the channel hears of the role",
         [this] {
             core().vzjh_superRoleUpdate(kRoleJson);
             loader().respondJson({{"code", 200}, {"data", {{"role_id", "55"}}}});
             // Queued behind the handling of the reply, so the logout runs after the role was
             // accepted but before the step that tells the channel.
             base::Dispatch::main().async([] { core().vzjh_logout(); });
         },
         false},
        {"the channel's confirmation comes after the logout",
         [this] {
             reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
             // The page has already heard of the role from the accepted reply. Clearing here
             // leaves the channel's confirmation as the one thing that could still add a "role".
             listener_->callbacks.clear();
             core().vzjh_logout();
             core().vzjhChannel_getUpdateRoleCallBack({{"status", "success"}});
         },
         true},
        {"the logout comes while the confirmation is on its way to the page",
         [this] {
             reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
             listener_->callbacks.clear();
             core().vzjhChannel_getUpdateRoleCallBack({{"status", "success"}});
             // Called without draining first, so the page's callback is still in the queue when
             // the login ends and has to be dropped there.
             core().vzjh_logout();
         },
         true},
    };
    for (const Case& c : cases) {
        advance(3);
        logIn();
        advance(1);
        listener_->callbacks.clear();
        // Taken before the run because the calls add up over the cases. The expected flag then
        // adds 0 or 1 to it.
        const size_t reportsToTheChannel = channel_->count("SetUserInfoDataWithRoleId");
        c.run();
        advance(1);
        EXPECT_EQ(callbackNames(), std::vector<std::string>{"logout"}) << c.name;
        EXPECT_EQ(channel_->count("SetUserInfoDataWithRoleId"), reportsToTheChannel + c.channelHears) << c.name;
    }
}
