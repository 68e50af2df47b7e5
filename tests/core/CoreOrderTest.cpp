/*
 * Drives an order from the game's JSON through the "/order/index" request to a payment, and the
 * payment's outcome back to the page's listener and the props SDK. The fake loader, channel and
 * props SDK stand at the ends: a test sends an order, answers the request by hand, drains the main
 * queue, then reads what was recorded. The reply's extend_status picks the channel's pay centre or
 * a web-pay sheet, and an outcome counts while the login that placed the order lasts. Orders sent
 * within one second of an earlier one are dropped, so tests advance the clock between them. A
 * second fixture runs the order code on a state of its own with the test platform's id, where a
 * chooser comes before the request.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CoreOverlay.h"
#include "core/VZJHPayView.h"
#include "core/ZOVCoreEntity.h"
#include "platform/base/Bundle.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Md5.h"
#include "platform/net/FakeLoader.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "tests/core/support/CoreEntityTest.h"

using base::Value;

// Starts each test with player 9001 logged in, a role accepted under the platform's id "55", and
// no callbacks on record. The helpers cover one order at a time; tests that need two orders open
// at once, or a reply held back, call the core and the loader themselves.
class CoreOrderTest : public testsupport::CoreEntityTest {
protected:
    // The role_id "page" and role_level "99" differ on purpose from the reported role "r1", so a
    // request that copied the role from the page's JSON would show it in its form.
    static constexpr char kOrderJson[] =
        R"({"good_id":"10","good_name":"G","money":"6","game_order_sn":"X1","role_id":"page","role_level":"99"})";

    // The order of steps matters: a role belongs to a login, so it is reported after logIn(). The
    // callbacks are cleared last, so that a test can compare the whole list with what its own
    // order caused.
    void SetUp() override {
        CoreEntityTest::SetUp();
        launch();
        logIn();
        reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
        advance(1);
        watch(coreMessageOverlay());
        listener_->callbacks.clear();
    }
    // Sends the order and answers "/order/index" with reply.
    void order(const Value& reply, const std::string& json = kOrderJson) {
        // The count is taken first so that a dropped order stops here, instead of the reply going
        // to the request of an earlier order. ASSERT_EQ leaves this helper alone, and the calling
        // test runs on after it.
        const size_t before = requestsTo("/order/index").size();
        core().vzjh_superOrder(json);
        ASSERT_EQ(requestsTo("/order/index").size(), before + 1);
        loader().respond(requestsTo("/order/index").back(), jsonResponse(reply));
        drain();
    }
    // The order id is "S9" in every reply built here. A test with two orders overwrites
    // data.order_id with "S10" to tell them apart.
    static Value accepted(const char* extendStatus) {
        return {{"code", 200}, {"msg", "ok"}, {"data", {{"order_id", "S9"}, {"extend_status", extendStatus}}}};
    }
    // Gives the last sheet among the window's subviews, or null when there is none. With two
    // sheets open the earlier one is reached through subviewsOfType instead.
    std::shared_ptr<VZJHPayView> sheet() const {
        const auto sheets = window_->subviewsOfType<VZJHPayView>();
        return sheets.empty() ? nullptr : sheets.back();
    }
};

// Compares the whole form, so that an extra field fails as a missing one does. The role fields
// hold the reported role: role_id is the game's "r1", not the platform's "55", which goes to the
// pay centre later.
TEST_F(CoreOrderTest, RequestCarriesTheOrderTheCurrentRoleAndTheSign) {
    core().vzjh_superOrder(kOrderJson);
    ASSERT_EQ(requestsTo("/order/index").size(), 1u);
    const net::Request& request = loader().requests()[requestsTo("/order/index")[0]];
    EXPECT_EQ(request.method, "POST");
    const Value form = formOf(request);
    // The random part differs between requests, so it is read back from the form and used to work
    // out the expected sign. The signed text joins user "9001", platform "256", order number "X1",
    // game "1001", the random part and the key, in that order.
    const std::string random = form["random"].get<std::string>();
    EXPECT_EQ(form, Value({{"good_id", "10"},
                           {"good_name", "G"},
                           {"platform_id", "256"},
                           {"game_id", "1001"},
                           {"game_order_sn", "X1"},
                           {"package", base::Bundle::main().bundleIdentifier()},
                           {"super_user_id", "9001"},
                           {"power_value", "8800"},
                           {"money", "6"},
                           {"service_id", "s1"},
                           {"service_name", "%E4%B8%80%E5%8C%BA"},
                           {"role_id", "r1"},
                           {"role_name", "%E5%8B%87%E8%80%85"},
                           {"remark", ""},
                           {"os_type", "2"},
                           {"random", random},
                           {"sign", base::Md5::hex("9001256X11001" + random + kSignKey)}}));
}

TEST_F(CoreOrderTest, ExtendStatusChoosesThePayment) {
    struct Case {
        Value extendStatus;  // null: missing
        bool webPay;
    };
    // Web payment needs exactly "1", as text or as a number. An empty or missing status falls to
    // the pay centre, and "11" shows that a value merely starting with 1 does not count.
    const Case cases[] = {{"0", false}, {"1", true}, {1, true}, {"", false}, {Value(), false}, {"11", false}};
    for (const Case& c : cases) {
        // Puts a second between this order and the one before, which would otherwise make the core
        // drop it.
        advance(1);
        Value reply = accepted("");
        if (c.extendStatus.is_null()) reply["data"].erase("extend_status");
        else reply["data"]["extend_status"] = c.extendStatus;
        // The channel's calls pile up over the cases, so each case compares with the count before
        // its own order.
        const size_t payCentres = channel_->count("loadToPayVCWithroleid");
        order(reply);
        if (c.webPay) {
            ASSERT_TRUE(sheet()) << reply.dump();
            EXPECT_EQ(sheet()->name()->text(), "G");
            EXPECT_EQ(sheet()->payMoney()->text(), "6元");
            EXPECT_EQ(sheet()->order_id(), "S9");
            EXPECT_EQ(channel_->count("loadToPayVCWithroleid"), payCentres);
            // The sheet has to go before the next case, since a pay centre case expects sheet() to
            // be null.
            sheet()->dissmiss();
            drain();
        } else {
            EXPECT_FALSE(sheet()) << reply.dump();
            ASSERT_EQ(channel_->count("loadToPayVCWithroleid"), payCentres + 1) << reply.dump();
            EXPECT_EQ(channel_->calls.back().arguments, (std::vector<std::string>{"55", "6", "s1", "G", "G", "S9"}))
                << "the platform's role id, and the aggregation order id as attach";
        }
    }
    // Opening a payment is no outcome: over all six cases the page has heard nothing.
    EXPECT_TRUE(callbackNames().empty());
}

// Uses one open pay centre for both outcomes. The page gets the platform's order id and the game's
// own number as cpOrder in either case, while the props SDK is told of the payment alone.
TEST_F(CoreOrderTest, ThePayCentresOutcomeReachesThePageAndAPaymentTheProps) {
    order(accepted("0"));
    channel_->paySuccess("支付成功", "6");
    drain();
    ASSERT_EQ(callbackNames(), std::vector<std::string>{"paySuccess"});
    EXPECT_EQ(listener_->callbacks[0].argument, Value({{"order_id", "S9"}, {"cpOrder", "X1"}}));
    EXPECT_EQ(props_->lastCall(), "postOrderNotification");

    // Taken after the payment's notification, so that the comparison below shows that the failure
    // adds no call.
    const size_t propsCalls = props_->calls.size();
    channel_->payFailure("支付失败", 1, "6");
    drain();
    ASSERT_EQ(callbackNames(), (std::vector<std::string>{"paySuccess", "payFail"}));
    EXPECT_EQ(listener_->callbacks[1].argument, Value({{"order_id", "S9"}, {"cpOrder", "X1"}}));
    EXPECT_EQ(props_->calls.size(), propsCalls) << "the props SDK hears only of payments";
}

TEST_F(CoreOrderTest, APayCentresOutcomeCarriesTheIdsOfTheOrderItWasOpenedFor) {
    // A second order comes in while the first one's centre is open; the channel
    // refuses it, then the first one is paid: each report names its own order.
    order(accepted("0"));
    // Copied before the second order, because the channel's handlers then belong to the centre
    // opened last. Calling the copy later plays the first centre's payment.
    const auto firstPaid = channel_->paySuccess;
    advance(1);
    Value second = accepted("0");
    second["data"]["order_id"] = "S10";
    // The second order differs in game number, goods and price, so a report that mixed the two
    // would show a wrong pair, such as "S9" with "X2".
    order(second, R"({"good_id":"11","good_name":"H","money":"648","game_order_sn":"X2","role_level":"99"})");
    channel_->payFailure("无法通知服务器", 3, "648");
    drain();
    firstPaid("支付成功", "6");
    drain();
    ASSERT_EQ(callbackNames(), (std::vector<std::string>{"payFail", "paySuccess"}));
    EXPECT_EQ(listener_->callbacks[0].argument, Value({{"order_id", "S10"}, {"cpOrder", "X2"}}));
    EXPECT_EQ(listener_->callbacks[1].argument, Value({{"order_id", "S9"}, {"cpOrder", "X1"}}));
}

// Follows the sheet from its question to its end: coming back to the foreground asks whether the
// player has paid, the "paid" button sends a check, and the code of the check's reply decides.
// Code 200 gives paySuccess and 500 gives payFail; the sheet closes on both.
TEST_F(CoreOrderTest, TheWebPaySheetsCheckDecidesPaid) {
    struct Case {
        int checkCode;
        const char* callback;
    };
    for (const Case& c : {Case{200, "paySuccess"}, Case{500, "payFail"}}) {
        advance(1);
        listener_->callbacks.clear();
        props_->calls.clear();
        order(accepted("1"));
        ASSERT_TRUE(sheet());
        // Stands for the player returning from the payment outside the app, which is what brings
        // up the question.
        ui::Application::shared().enterForeground();
        drain();
        ASSERT_TRUE(testsupport::tap(testsupport::findByText(VZJHPayView::kPaidTitle)));
        advance(1);
        loader().respondJson({{"code", c.checkCode}});
        drain();
        ASSERT_EQ(callbackNames(), std::vector<std::string>{c.callback});
        EXPECT_EQ(listener_->callbacks[0].argument, Value({{"order_id", "S9"}, {"cpOrder", "X1"}}));
        // Tests both directions at once: the notification must be the last props call for code 200
        // and must not be for code 500.
        EXPECT_EQ(props_->lastCall() == "postOrderNotification", c.checkCode == 200);
        EXPECT_FALSE(sheet());
    }
}

// A refused order gives the player one message and the page one payFail. The server's msg is shown
// when it is text; a missing, null, object or array msg, or a body that is no JSON, gives the
// general server error.
TEST_F(CoreOrderTest, ARefusedOrderShowsTheMessageAndFailsToThePage) {
    struct Case {
        int status;
        std::string body;
        const char* message;
    };
    const Case cases[] = {
        {200, R"({"code":500,"msg":"商品已下架"})", "商品已下架"},
        // The client shows a "400" message of its own: the order shows it once.
        {200, R"({"code":400,"msg":"订单重复"})", "订单重复"},
        {200, R"({"code":500})", "服务器错误"},
        {200, R"({"code":500,"msg":null})", "服务器错误"},
        // A message that is no text would show as its description.
        {200, R"({"code":500,"msg":{"text":"商品已下架"}})", "服务器错误"},
        {200, R"({"code":500,"msg":["商品已下架"]})", "服务器错误"},
        {502, "<html><body><h1>502 Bad Gateway</h1></body></html>", "服务器错误"},
    };
    for (const Case& c : cases) {
        listener_->callbacks.clear();
        watch(coreMessageOverlay());
        core().vzjh_superOrder(kOrderJson);
        net::Response response;
        response.status = c.status;
        response.body = c.body;
        ASSERT_TRUE(loader().respond(response));
        // Lets the message and the callback arrive, and also puts the needed second before the
        // next case's order.
        advance(1);
        EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{c.message}) << c.body;
        ASSERT_EQ(callbackNames(), std::vector<std::string>{"payFail"}) << c.body;
        // The order was refused, so there is no platform order id to report; the game can still
        // match the failure by its own number "X1".
        EXPECT_EQ(listener_->callbacks[0].argument, Value({{"order_id", ""}, {"cpOrder", "X1"}}));
    }
    EXPECT_EQ(channel_->count("loadToPayVCWithroleid"), 0u);
}

// Covers requests that end with an error instead of a response. Known transport errors show their
// own text, and 401 falls back to the general one.
TEST_F(CoreOrderTest, AnOrderLostInTransportSaysSoAndFailsToThePageOnce) {
    struct Case {
        int error;
        const char* message;
    };
    const Case cases[] = {
        {net::UrlError::kNotConnectedToInternet, "互联网连接似乎是离线！"},
        {net::UrlError::kTimedOut, "网络请求超时，请稍后重试！"},
        {401, "服务器错误"},  // the client has no text of its own for it
    };
    for (const Case& c : cases) {
        listener_->callbacks.clear();
        watch(coreMessageOverlay());
        core().vzjh_superOrder(kOrderJson);
        advance(0.3);
        core().vzjh_superOrder(kOrderJson);  // within 1 s: dropped without an answer
        // One pending request proves that the second order was dropped. The single payFail below
        // then shows that a dropped order gets no callback, not even when the first one fails.
        ASSERT_EQ(loader().pendingCount(), 1u);
        loader().fail(c.error);
        advance(1);
        ASSERT_EQ(callbackNames(), std::vector<std::string>{"payFail"}) << c.message;
        EXPECT_EQ(listener_->callbacks[0].argument, Value({{"order_id", ""}, {"cpOrder", "X1"}}));
        EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(channel_->count("loadToPayVCWithroleid"), 0u);
}

// Runs each kind of answer against two timings: a logout before the answer is handled, and a
// logout after it is handled but before its step on the main queue runs. In both, the old order
// must give no message, no payment and no payment callback.
TEST_F(CoreOrderTest, AnOrderAnsweredAfterALogoutChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(net::FakeLoader&)> answer;
    };
    const Case cases[] = {
        {"accepted", [](net::FakeLoader& loader) { loader.respond(jsonResponse(accepted("0"))); }},
        {"refused", [](net::FakeLoader& loader) { loader.respondJson({{"code", 500}, {"msg", "商品已下架"}}); }},
        {"lost", [](net::FakeLoader& loader) { loader.timeOut(); }},
    };
    for (const Case& c : cases) {
        core().vzjh_superOrder(kOrderJson);
        ASSERT_EQ(loader().pendingCount(), 1u);
        core().vzjh_logout();
        // The same account logs in again and reports its role before the reply comes.
        advance(3);
        // The same account comes back on purpose: the user id is "9001" before and after, so
        // comparing ids would take the old reply for one of the new login.
        logIn();
        reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
        listener_->callbacks.clear();
        watch(coreMessageOverlay());
        c.answer(loader());
        advance(2);
        EXPECT_TRUE(listener_->callbacks.empty()) << c.name;
        EXPECT_TRUE(messagesOf(coreMessageOverlay()).empty()) << c.name;
        EXPECT_EQ(channel_->count("loadToPayVCWithroleid"), 0u) << c.name;

        // The reply is handled first, and the logout comes while its step is on its
        // way to the main queue.
        advance(1);
        core().vzjh_superOrder(kOrderJson);
        ASSERT_EQ(loader().pendingCount(), 1u);
        c.answer(loader());
        // Queued after the answer, so the logout takes its turn behind whatever the answer has
        // already put on the main queue.
        base::Dispatch::main().async([] { core().vzjh_logout(); });
        advance(2);
        // The page hears of the logout and of nothing else; a payFail for the refused or lost
        // order would show up in this list.
        EXPECT_EQ(callbackNames(), std::vector<std::string>{"logout"}) << c.name;
        EXPECT_TRUE(messagesOf(coreMessageOverlay()).empty()) << c.name;
        EXPECT_EQ(channel_->count("loadToPayVCWithroleid"), 0u) << c.name;
        // Restores the login and role that the second timing ended, since the next case starts by
        // sending an order.
        advance(3);
        logIn();
        reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
        advance(1);
    }
}

// The pay centre answers for an order after its login ended: with the page's logout
// alone, or with a new login of the same account since. Neither that page nor the
// props SDK hears of it.
TEST_F(CoreOrderTest, APayCentresOutcomeAfterItsLoginEndedReachesNoOne) {
    struct Case {
        const char* name;
        std::function<void(testsupport::FakeChannelSDK&)> outcome;
    };
    const Case cases[] = {
        {"paid", [](testsupport::FakeChannelSDK& channel) { channel.paySuccess("支付成功", "6"); }},
        {"not paid", [](testsupport::FakeChannelSDK& channel) { channel.payFailure("支付失败", 1, "6"); }},
    };
    for (const Case& c : cases) {
        // The second pass logs the same account in again, so that a listener, a user id and a role
        // are all in place when the old outcome arrives. It must still be told apart from an
        // outcome of the new login.
        for (bool loggedInAgain : {false, true}) {
            advance(1);
            order(accepted("0"));
            core().vzjh_logout();
            if (loggedInAgain) {
                advance(3);
                logIn();
                reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
            }
            listener_->callbacks.clear();
            props_->calls.clear();
            // Plays the handlers of the centre opened before the logout, as a pay centre left on
            // the screen would.
            c.outcome(*channel_);
            advance(1);
            EXPECT_TRUE(listener_->callbacks.empty())
                << c.name << loggedInAgain << testing::PrintToString(callbackNames());
            EXPECT_TRUE(props_->calls.empty()) << c.name << loggedInAgain;
            // Without a login here the next pass could not send its order; the other pass has
            // already logged in above.
            if (!loggedInAgain) {
                advance(3);
                logIn();
                reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
            }
        }
    }
}

// A logout takes the web-pay sheet off the screen with the question it asks, and
// a check still on its way when the player left reports nothing to anyone.
TEST_F(CoreOrderTest, ALogoutTakesTheWebPaySheetAndItsOutcomes) {
    struct Case {
        const char* name;
        bool answered;  // the player said "已支付" before the logout
    };
    for (const Case& c : {Case{"question open", false}, Case{"check on its way", true}}) {
        advance(1);
        order(accepted("1"));
        // Holding the sheet keeps it alive after its removal, so that its superview can still be
        // asked for.
        auto shown = sheet();
        ASSERT_TRUE(shown) << c.name;
        ui::Application::shared().enterForeground();
        drain();
        ASSERT_TRUE(ui::AlertController::topAlert()) << c.name;
        if (c.answered) {
            ASSERT_TRUE(testsupport::tap(testsupport::findByText(VZJHPayView::kPaidTitle)));
            // Gives the check time to go out. The pending request asserted next is the one
            // answered after the logout.
            advance(1);
            ASSERT_EQ(loader().pendingCount(), 1u) << c.name;
        }
        core().vzjh_logout();
        drain();
        EXPECT_FALSE(shown->superview()) << c.name;
        EXPECT_FALSE(ui::AlertController::topAlert()) << c.name;
        EXPECT_FALSE(testsupport::findByText(VZJHPayView::kPaidQuestion)) << c.name;
        listener_->callbacks.clear();
        props_->calls.clear();
        // Only the second case has a check to answer. Its reply says "paid", the outcome that
        // would do most harm if it reached the page or the props SDK of a later login.
        if (c.answered) loader().respondJson({{"code", 200}, {"msg", "支付成功"}});
        advance(2);
        EXPECT_TRUE(listener_->callbacks.empty()) << c.name;
        EXPECT_TRUE(props_->calls.empty()) << c.name;
        advance(3);
        logIn();
        reportRole(kRoleJson, {{"code", 200}, {"data", {{"role_id", "55"}}}});
    }
}

// Two orders go to web payment while the first one's reply is slow, and both
// replies come before the first sheet opens: each sheet answers for its own order,
// whichever reply came last.
TEST_F(CoreOrderTest, EachWebPaySheetReportsTheIdsOfItsOwnOrder) {
    core().vzjh_superOrder(kOrderJson);
    // Just past the one-second limit, so the second order goes out while the first is still
    // unanswered.
    advance(1.1);
    core().vzjh_superOrder(R"({"good_id":"11","good_name":"H","money":"648","game_order_sn":"X2","role_level":"99"})");
    const std::vector<size_t> orders = requestsTo("/order/index");
    ASSERT_EQ(orders.size(), 2u);
    // Both replies come before the first one's sheet opens.
    loader().respond(orders[0], jsonResponse(accepted("1")));
    Value second = accepted("1");
    second["data"]["order_id"] = "S10";
    loader().respond(orders[1], jsonResponse(second));
    drain();
    const auto sheets = window_->subviewsOfType<VZJHPayView>();
    ASSERT_EQ(sheets.size(), 2u);
    // Makes sure that the first subview is the first order's sheet before the test relies on that
    // position.
    ASSERT_EQ(sheets[0]->order_id(), "S9");

    // Starts the check directly, without the foreground question. The expected pair is "S9" with
    // "X1", although the reply that came last belonged to "S10" and "X2".
    sheets[0]->checkOrderWithOrderID(sheets[0]->order_id());
    loader().respondJson({{"code", 200}, {"msg", "支付成功"}});
    advance(1);
    ASSERT_EQ(callbackNames(), std::vector<std::string>{"paySuccess"});
    EXPECT_EQ(listener_->callbacks[0].argument, Value({{"order_id", "S9"}, {"cpOrder", "X1"}}));
}

// An accepted order without a usable order id cannot be paid nor told apart: it
// fails to the page as a refused one does, and neither the pay centre nor a sheet
// opens for it.
TEST_F(CoreOrderTest, AnAcceptedOrderWithoutAnOrderIdFails) {
    // No value: the reply leaves the order id out.
    const std::optional<Value> ids[] = {std::nullopt, Value(), "", "  ", Value::object(), Value::array({"S9"}), true};
    // The order id is checked on both roads: each of the seven ids runs with "0" for the pay
    // centre and with "1" for the sheet, fourteen orders in all.
    for (const char* extendStatus : {"0", "1"}) {
        for (const std::optional<Value>& id : ids) {
            advance(1);
            listener_->callbacks.clear();
            watch(coreMessageOverlay());
            Value reply = accepted(extendStatus);
            // A Value() writes an explicit null into the reply, which is a different case from the
            // missing key made below.
            if (id) reply["data"]["order_id"] = *id;
            else reply["data"].erase("order_id");
            order(reply);
            advance(1);
            const std::string name = std::string(extendStatus) + " " + reply.dump();
            ASSERT_EQ(callbackNames(), std::vector<std::string>{"payFail"}) << name;
            // The unusable id is not passed on: the page gets an empty order_id, whether the reply
            // held blanks, an object or true.
            EXPECT_EQ(listener_->callbacks[0].argument, Value({{"order_id", ""}, {"cpOrder", "X1"}})) << name;
            EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{"服务器错误"}) << name;
            EXPECT_FALSE(sheet()) << name;
        }
    }
    EXPECT_EQ(channel_->count("loadToPayVCWithroleid"), 0u);
}

// Every web-pay sheet of a login goes with it, not only the last one opened.
TEST_F(CoreOrderTest, ALogoutTakesEveryWebPaySheetOfItsLogin) {
    order(accepted("1"));
    advance(1.1);
    Value second = accepted("1");
    second["data"]["order_id"] = "S10";
    // The same goods and game number are ordered again, which is allowed after the interval; the
    // two sheets differ by their platform ids "S9" and "S10".
    order(second);
    const auto sheets = window_->subviewsOfType<VZJHPayView>();
    ASSERT_EQ(sheets.size(), 2u);
    core().vzjh_logout();
    drain();
    EXPECT_FALSE(sheets[0]->superview());
    EXPECT_FALSE(sheets[1]->superview());
    EXPECT_FALSE(sheet());
}

// The sheet's paid check is answered, and the player logs out while the outcome
// is on its way to the page: neither the page nor the props SDK hears of it.
TEST_F(CoreOrderTest, AWebPayOutcomeOnItsWayWhenItsLoginEndsReachesNoOne) {
    order(accepted("1"));
    ASSERT_TRUE(sheet());
    sheet()->checkOrderWithOrderID(sheet()->order_id());
    listener_->callbacks.clear();
    props_->calls.clear();
    loader().respondJson({{"code", 200}, {"msg", "支付成功"}});
    // The check's answer runs first; the logout comes two turns of the main queue
    // later, while the outcome hops to the page.
    base::Dispatch::main().async([] { base::Dispatch::main().async([] { core().vzjh_logout(); }); });
    advance(1);
    EXPECT_EQ(callbackNames(), std::vector<std::string>{"logout"});
    // The logout may make props calls of its own, so the test looks for the payment notification
    // alone instead of expecting an empty list.
    for (const auto& call : props_->calls) EXPECT_NE(call.name, "postOrderNotification");
}

TEST_F(CoreOrderTest, ADoubleTapSendsOneOrder) {
    core().vzjh_superOrder(kOrderJson);
    advance(0.3);
    core().vzjh_superOrder(kOrderJson);
    EXPECT_EQ(requestsTo("/order/index").size(), 1u);
    // Now 1.0 s after the first order but 0.7 s after the dropped one. The order goes out, so the
    // interval runs from the order that was sent, and a dropped tap does not prolong it.
    advance(0.7);
    core().vzjh_superOrder(kOrderJson);
    EXPECT_EQ(requestsTo("/order/index").size(), 2u);
}

// Removes one required field at a time. The check stops the order before any request and shows its
// message, but the page gets no payFail. The cases follow without advancing the clock, so an order
// stopped here must not cause the next one to be dropped as a double tap.
TEST_F(CoreOrderTest, AMissingFieldEndsTheOrderWithItsMessage) {
    struct Case {
        const char* field;
        const char* message;
    };
    for (const Case& c : {Case{"good_id", "商品ID为空"}, Case{"good_name", "商品名称为空"},
                          Case{"game_order_sn", "订单号为空"}, Case{"money", "支付金额为空"}}) {
        Value order = base::Json::parse(kOrderJson).value();
        order.erase(c.field);
        watch(coreMessageOverlay());
        core().vzjh_superOrder(base::Json::writeCompact(order));
        drain();
        EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{c.message}) << c.field;
    }
    EXPECT_TRUE(requestsTo("/order/index").empty());
    EXPECT_TRUE(callbackNames().empty());
}

// A purchase from the props SDK brings its own user, role and service, here "1", "z" and "x". They
// give way to the login's "9001", "r1" and "s1", while the order number and the remark are kept.
TEST_F(CoreOrderTest, APropsPurchaseTakesTheSameRoad) {
    core().props_order(R"({"super_user_id":"1","good_id":"7","good_name":"礼包","game_order_sn":"N1",)"
                       R"("money":"30","service_id":"x","service_name":"y","role_id":"z","role_name":"w","remark":"r"})");
    ASSERT_EQ(requestsTo("/order/index").size(), 1u);
    const Value form = formOf(loader().requests()[requestsTo("/order/index")[0]]);
    EXPECT_EQ(form["super_user_id"], "9001");
    EXPECT_EQ(form["role_id"], "r1");
    EXPECT_EQ(form["service_id"], "s1");
    EXPECT_EQ(form["game_order_sn"], "N1");
    EXPECT_EQ(form["remark"], "r");
}

// The test platform's road, on an order road of its own over a core state whose
// platform id is "1" (the channel adapter always gives "256").
class CoreOrderTestPathTest : public CoreOrderTest {
protected:
    // The base set-up still runs, for the window, the loader and the listener. The state here is
    // separate from the core's, so it needs the shared listener, a platform id and a login of its
    // own.
    void SetUp() override {
        CoreOrderTest::SetUp();
        state_->platform_id = CoreOrder::kTestPlatformId;
        state_->listener = listener_;
        logInWithRole();
    }
    // Player 9001 with an accepted role.
    void logInWithRole() {
        // The login begins before the role is set, because a change of player ends the login
        // before it together with its role. The role carries both ids: "r1" from the game and "55"
        // from the platform.
        state_->beginLogin("9001");
        state_->roleModel = VZJSuperRoleModel::fromJsonText(
            R"({"role_id":"r1","superrole_id":"55","game_id":"1001","platform_id":"1","role_name":"勇者",)"
            R"("service_id":"s1","service_name":"一区","power_value":"8800"})");
    }
    // Compares the title, so that some other alert on top is not taken for the chooser. Gives null
    // when the chooser is not on top.
    std::shared_ptr<ui::AlertController> chooser() const {
        auto alert = ui::AlertController::topAlert();
        return alert && alert->title() == CoreOrder::kTestChooserTitle ? alert : nullptr;
    }

    // Declared before road_, which is built from it: members are initialised in the order of their
    // declaration.
    std::shared_ptr<CoreState> state_ = std::make_shared<CoreState>();
    std::shared_ptr<CoreOrder> road_ = std::make_shared<CoreOrder>(state_);
};

TEST_F(CoreOrderTestPathTest, TheChooserOpensInsteadOfTheOrderRequest) {
    road_->vzjh_superOrder(kOrderJson);
    EXPECT_FALSE(chooser()) << "the chooser opens from the main queue";
    drain();
    ASSERT_TRUE(chooser());
    EXPECT_TRUE(requestsTo("/order/index").empty());
    std::vector<std::string> titles;
    for (const auto& action : chooser()->actions()) titles.push_back(action->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"pay Success", "pay Fail", "取消"}));
    EXPECT_EQ(chooser()->actions()[2]->style(), ui::AlertAction::Style::Cancel);
    // The chooser has a window of its own, kept in the state while it is open. Its level, one
    // above the status bar, places it over the game's window.
    ASSERT_TRUE(state_->keyWindow);
    EXPECT_TRUE(state_->keyWindow->isKeyWindow());
    EXPECT_EQ(state_->keyWindow->windowLevel(), ui::Window::kLevelStatusBar + 1);
    EXPECT_EQ(state_->keyWindow->backgroundColor(), ui::Color::white());
}

TEST_F(CoreOrderTestPathTest, FailAndCancelReportAFailureWithTheGamesOrderNumber) {
    // Cancelling counts as a failure, so that the page gets an answer for the order whichever of
    // the two buttons is tapped.
    for (const char* button : {CoreOrder::kTestPayFail, CoreOrder::kTestCancel}) {
        listener_->callbacks.clear();
        road_->vzjh_superOrder(kOrderJson);
        drain();
        ASSERT_TRUE(chooser()) << button;
        // A weak pointer does not keep the window alive, so the check below accepts a window that
        // is destroyed as well as one that is hidden.
        std::weak_ptr<ui::Window> window = state_->keyWindow;
        ASSERT_TRUE(chooser()->tapActionWithTitle(button));
        advance(1);
        ASSERT_EQ(callbackNames(), std::vector<std::string>{"payFail"}) << button;
        EXPECT_EQ(listener_->callbacks[0].argument, Value({{"order_id", ""}, {"cpOrder", "X1"}}));
        EXPECT_FALSE(state_->keyWindow);
        EXPECT_FALSE(window.lock() && window.lock()->isVisible()) << "the chooser's window is closed";
        EXPECT_FALSE(chooser());
    }
    EXPECT_TRUE(requestsTo("/order/index").empty());
}

// Tapping success does not report a payment; it lets the held order go on to the server as an
// ordinary one. The mark that lets it past the chooser serves one order, and the next one meets
// the chooser again.
TEST_F(CoreOrderTestPathTest, PaySuccessSendsTheOrderOnceAndTheNextOrderAsksAgain) {
    road_->vzjh_superOrder(kOrderJson);
    drain();
    ASSERT_TRUE(chooser()->tapActionWithTitle(CoreOrder::kTestPaySuccess));
    // The request has to go out within half a second of the order, so the one-second limit between
    // orders does not hold back an order resumed from the chooser.
    advance(0.5);
    ASSERT_EQ(requestsTo("/order/index").size(), 1u);
    const Value form = formOf(loader().requests()[requestsTo("/order/index")[0]]);
    EXPECT_EQ(form["game_order_sn"], "X1");
    EXPECT_EQ(form["platform_id"], "1");
    // No reply has been given at this point: the mark is already gone once the request is on its
    // way.
    EXPECT_FALSE(state_->isTestSuccess) << "the accepted order uses up the pass mark";
    EXPECT_FALSE(state_->keyWindow);
    EXPECT_FALSE(chooser());
    EXPECT_TRUE(callbackNames().empty());

    advance(1);
    road_->vzjh_superOrder(kOrderJson);
    drain();
    EXPECT_TRUE(chooser()) << "each order asks the tester";
    EXPECT_EQ(requestsTo("/order/index").size(), 1u);
}

TEST_F(CoreOrderTestPathTest, ThePageLogoutClearsThePassMark) {
    state_->isTestSuccess = true;
    CoreLogout(state_).vzjh_logout();
    EXPECT_FALSE(state_->isTestSuccess);
    // Set again because the page's logout has just cleared it; otherwise the last check would
    // prove nothing.
    state_->isTestSuccess = true;
    CoreLogout(state_).channelLoginEnded();
    CoreLogout(state_).channelLoggedOut("success");
    EXPECT_TRUE(state_->isTestSuccess) << "a channel-side logout keeps it";
}

// The chooser belongs to the login it opened under: each way that login can end
// closes it, and the page hears nothing of its order. (The assembled host runs on
// the product's platform id, where no chooser opens: its own table of the ends of
// a login leaves this row to this one.)
TEST_F(CoreOrderTestPathTest, EveryEndOfTheLoginClosesTheChooserUnanswered) {
    struct Way {
        const char* name;
        std::function<void(const std::shared_ptr<CoreState>&)> end;
    };
    // The account centre's logout takes two calls in the order the channel makes them: the login
    // ends first, then the logout is reported. A login window over the login makes the first call
    // alone, and another player's login reaches the state without a CoreLogout.
    const Way ways[] = {
        {"the page's logout", [](const auto& state) { CoreLogout(state).vzjh_logout(); }},
        {"the account centre's logout",
         [](const auto& state) {
             CoreLogout(state).channelLoginEnded();
             CoreLogout(state).channelLoggedOut("success");
         }},
        {"a login window over the login", [](const auto& state) { CoreLogout(state).channelLoginEnded(); }},
        {"another player's login", [](const auto& state) { state->beginLogin("9002"); }},
    };
    for (const Way& way : ways) {
        // Each way ends the login or leaves player 9002 in it, so 9001 and the role are set up
        // afresh for the next one.
        logInWithRole();
        listener_->callbacks.clear();
        road_->vzjh_superOrder(kOrderJson);
        drain();
        ASSERT_TRUE(chooser()) << way.name;
        std::weak_ptr<ui::Window> window = state_->keyWindow;
        way.end(state_);
        advance(1);
        EXPECT_FALSE(chooser()) << way.name;
        EXPECT_FALSE(state_->keyWindow) << way.name;
        EXPECT_FALSE(window.lock() && window.lock()->isVisible()) << way.name;
        // A way may bring a logout callback of its own, so only a payFail, the answer of an
        // unanswered chooser's order, is ruled out.
        for (const auto& callback : listener_->callbacks) EXPECT_NE(callback.name, "payFail") << way.name;
        EXPECT_TRUE(requestsTo("/order/index").empty()) << way.name;
    }
}

// The counterpart on the assembled core, whose platform id is "256": the same order sends its
// request without asking, and no alert is open once the main queue has drained.
TEST_F(CoreOrderTest, OrdersOnTheProductsPlatformMeetNoChooser) {
    core().vzjh_superOrder(kOrderJson);
    drain();
    EXPECT_FALSE(ui::AlertController::topAlert());
    EXPECT_EQ(requestsTo("/order/index").size(), 1u);
}
