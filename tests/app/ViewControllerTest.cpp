/*
 * Drives a ViewController with a scripted web engine and a recording core, and checks both
 * directions of the bridge between them. Page messages go in through post and are judged by the
 * calls the core recorded; core callbacks go in through the listener and are judged by the scripts
 * the engine was given. Some of this work runs in a later turn of the main queue, so a test drains
 * or advances time before it looks for the result. Recorded calls and scripts pile up within a
 * test, so the loops clear the calls or compare sizes before and after.
 */
#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include "app/ViewController.h"
#include "platform/base/Json.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/app/support/FakeCore.h"
#include "tests/app/support/PageCall.h"
#include "tests/sdkkit/support/LayerTest.h"

namespace {

// The JSON argument the page's CallbackFromIOS receives from a script.
base::Value pageArgument(const std::string& script) {
    // An ASSERT macro can't be used in a function that returns a value, so a script without a
    // readable argument fails the test here and yields null, and the caller's own comparison then
    // runs against that null.
    const std::optional<base::Value> argument = testsupport::pageCallArgument(script);
    EXPECT_TRUE(argument) << script;
    return argument.value_or(base::Value());
}

// Runs script in a bare script engine as the page whose location.origin is origin
// would, with a CallbackFromIOS that keeps its arguments; the arguments it got.
// A script that fails to run fails the test.
std::vector<std::string> runAsPage(const std::string& script, const std::string& origin) {
    // The bare context has no page objects, so location, the array and the callback are declared
    // first as globals that the tested script finds by name.
    JSCContext* context = jsc_context_new();
    // The origin is written as JSON, which gives a quoted and escaped script literal; an origin
    // with an apostrophe or a quote therefore can't break the setup.
    const std::string page = "var location = {origin: " + base::Json::writeCompact(base::Value(origin)) +
                             "}; var received = []; function CallbackFromIOS(json) { received.push(json); }";
    // jsc_context_evaluate returns a reference that the caller owns, even when the result is of no
    // interest, so it is released at once.
    g_object_unref(jsc_context_evaluate(context, page.c_str(), static_cast<gssize>(page.size())));
    g_object_unref(jsc_context_evaluate(context, script.c_str(), static_cast<gssize>(script.size())));
    // An exception that the script doesn't catch stays on the context, and this is the only place
    // where it shows. The context still owns it, so it is not released here.
    if (JSCException* exception = jsc_context_get_exception(context)) {
        ADD_FAILURE() << jsc_exception_get_message(exception) << " in " << script;
    }
    // The array comes back as one JSON string and is parsed natively, which avoids walking script
    // values. A script whose origin check is false leaves it as [], and the result is an empty
    // vector.
    JSCValue* received = jsc_context_evaluate(context, "JSON.stringify(received)", -1);
    char* text = jsc_value_to_string(received);
    const base::Value list = base::Json::parse(text).value_or(base::Value::array());
    g_free(text);
    g_object_unref(received);
    g_object_unref(context);
    std::vector<std::string> arguments;
    for (const base::Value& argument : list) arguments.push_back(argument.get<std::string>());
    return arguments;
}

}  // namespace

// Puts a fresh controller with its own fake core into the window for each test. The window, the
// settings and the control over time and the main queue are inherited from LayerTest, so its SetUp
// has to run first.
class ViewControllerTest : public testsupport::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        core_->calls.clear();
        controller_ = std::make_shared<ViewController>(core_);
        window_->setRootViewController(controller_);
        // Installing the controller also registers it as the core's listener, which the fake
        // records like any other call. Clearing the record lets a test expect an empty lastCall
        // until it acts itself.
        core_->calls.clear();
        drain();
    }

    // The cast is to a reference, so an engine of another type throws std::bad_cast instead of
    // handing the test a null pointer.
    web::ScriptedEngine& engine() { return dynamic_cast<web::ScriptedEngine&>(controller_->wkWebView()->engine()); }
    testsupport::FakeCore& core() { return *core_; }
    bool spinning() { return controller_->activityIndicator()->isAnimating(); }
    // The default origin is the game page's own. The ASSERT leaves only this helper when the
    // message isn't accepted; the calling test goes on.
    void post(const base::Value& body, const std::string& origin = kGamePageOrigin) {
        ASSERT_TRUE(engine().postMessage(ViewController::kMessageName, body, {true, origin}));
    }
    // The page's arguments of every script evaluated so far.
    std::vector<base::Value> pageCalls() {
        // Index n of the result belongs to script n of the engine, since an unreadable script
        // still takes a place, as null.
        std::vector<base::Value> calls;
        for (const std::string& script : engine().scripts()) calls.push_back(pageArgument(script));
        return calls;
    }
    // Takes the same way in as the core, through the registered listener. The page call is only
    // queued by the callback, and the drain lets it be evaluated before login returns.
    void login(const base::Value& result) {
        core().listener()->vzjh_LightGetChannelLoginCallBack(result);
        drain();
    }

    std::shared_ptr<testsupport::FakeCore> core_ = std::make_shared<testsupport::FakeCore>();
    std::shared_ptr<ViewController> controller_;
};

// Checks the state right after installation, then ends the load to show that this is what stops
// the spinner. Exactly one load has to have been made by then, without extra headers.
TEST_F(ViewControllerTest, LoadsTheGamePageWithTheSpinnerRunning) {
    EXPECT_EQ(controller_->view()->backgroundColor(), ui::Color::black());
    // The cast turns the controller's address into that of its delegate base, so that both sides
    // of the comparison have the same pointer type.
    EXPECT_EQ(core().listener().get(), static_cast<ZOVCoreEntityDelegate*>(controller_.get()));
    ASSERT_EQ(engine().loads().size(), 1u);
    const net::Request& request = engine().loads()[0].request;
    EXPECT_EQ(request.url, kGamePageUrl);
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.headers.empty());
    EXPECT_TRUE(engine().messageNames().count("eventComplete"));
    EXPECT_FALSE(engine().scrollEnabled());
    EXPECT_FALSE(controller_->wkWebView()->adjustsContentInsets());
    EXPECT_TRUE(controller_->wkWebView()->configuration().prefersMobileContent);
    EXPECT_EQ(controller_->wkWebView()->backgroundColor(), ui::Color::clear());
    EXPECT_TRUE(controller_->prefersStatusBarHidden());
    EXPECT_TRUE(spinning());
    const ui::Rect spinner = controller_->activityIndicator()->frame();
    EXPECT_EQ(spinner.width(), 100);
    // The spinner is centred on a 667 by 375 screen, at 333.5 and 187.5. Dividing by 2.0 keeps the
    // half point that integer division would drop.
    EXPECT_EQ(spinner.midX(), 667 / 2.0);
    EXPECT_EQ(spinner.midY(), 375 / 2.0);
    engine().finishLoad();
    EXPECT_FALSE(spinning());
}

TEST_F(ViewControllerTest, AFailedLoadIsRetriedWithoutLimitAfterGrowingPauses) {
    // Each round adds seven loads: one at once and six after pauses. Starting from the first load,
    // the count goes from 1 to 8 and then to 15. The second round can only pass if the successful
    // load between them has reset the pauses.
    for (int round = 0; round < 2; ++round) {
        const size_t before = engine().loads().size();
        engine().failProvisionalLoad(-1009, "offline");
        EXPECT_EQ(engine().loads().size(), before + 1) << "the first retry is at once";
        // Then one more load after each pause: 0.5, 1, 2, 4, 8 and 8 seconds.
        for (const double pause : {0.5, 1.0, 2.0, 4.0, 8.0, 8.0}) {
            // The count is taken before the failure, so the check just ahead of the pause's end
            // also shows that this failure, unlike the first of the round, starts no load at once.
            const size_t loaded = engine().loads().size();
            engine().failProvisionalLoad(-1009, "offline");
            EXPECT_TRUE(spinning());
            // The two steps close in on the moment of the retry: for a pause of 0.5 s there is no
            // load at 0.49 s and there is one at 0.5 s.
            advance(pause - 0.01);
            EXPECT_EQ(engine().loads().size(), loaded) << "not before " << pause << " s";
            advance(0.01);
            EXPECT_EQ(engine().loads().size(), loaded + 1) << "after " << pause << " s";
        }
        for (const auto& load : engine().loads()) EXPECT_EQ(load.request.url, kGamePageUrl);
        // A page that loads starts the pauses over.
        engine().finishLoad();
        EXPECT_FALSE(spinning());
    }
    // A failure after content arrived is left alone.
    const size_t loaded = engine().loads().size();
    // This failure comes after the page finished loading, not while it was being fetched. Sixty
    // seconds is well past the longest pause of 8 s, so a retry on the same schedule would have
    // shown up.
    engine().failLoad(-1005);
    advance(60);
    EXPECT_EQ(engine().loads().size(), loaded);
}

TEST_F(ViewControllerTest, TheWebViewCoversTheSafeArea) {
    // With 44 on the left and right and 21 at the bottom, the frame starts at x 44 and measures
    // 667 - 88 = 579 by 375 - 21 = 354.
    ui::Screen::setSafeAreaInsets({0, 44, 21, 44});
    controller_->view()->setNeedsLayout();
    window_->layoutIfNeeded();
    EXPECT_EQ(controller_->wkWebView()->frame(), ui::Rect(44, 0, 667 - 88, 375 - 21));
    // Going back to empty insets shows that the frame is worked out anew in each layout and can
    // grow again, not only shrink.
    ui::Screen::setSafeAreaInsets({});
    controller_->view()->setNeedsLayout();
    window_->layoutIfNeeded();
    EXPECT_EQ(controller_->wkWebView()->frame(), ui::Rect(0, 0, 667, 375));
}

// Sends one message for each row and checks which core operation it leads to, if any, and with
// what JSON. Unknown actions, unreadable bodies and role data with a required field missing or
// empty have to end without a call.
TEST_F(ViewControllerTest, PageActionsReachTheCore) {
    const base::Value role = {{"service_id", "1"}, {"service_name", "S1"}, {"role_id", "7"}, {"role_name", "A"}};
    // Builds an upload message from a complete role with some changes on top. A null change
    // removes the key, which stands for a missing field; role_id is the exception and keeps the
    // null, so that a field present as null can be tested too.
    auto with = [&role](const base::Value& changes) {
        base::Value data = role;
        for (const auto& [key, value] : changes.items()) {
            if (value.is_null() && key != "role_id") data.erase(key);
            else data[key] = value;
        }
        return base::Json::writeCompact({{"action", "uploadGameRoleInfo"}, {"data", data}});
    };
    // The JSON expected by the core for a given id, level and power. The other fields are the same
    // in each row, including describe, money and experience, which the page never sends here.
    auto roleJson = [](const char* roleId, const char* level, const char* power) {
        return base::Value({{"service_id", "1"},
                            {"service_name", "S1"},
                            {"role_id", roleId},
                            {"role_name", "A"},
                            {"role_level", level},
                            {"power_value", power},
                            {"describe", ""},
                            {"money", "金币"},
                            {"experience", ""}});
    };
    struct Case {
        base::Value body;
        const char* call;      // "" for none
        base::Value argument;  // the JSON handed to the core, when the call takes one
    };
    // Action names are matched exactly: "openResourseStore" works while "openResourceStore" and
    // "Login" do nothing. A missing level, or one sent as "(null)", becomes "1", a missing power
    // becomes "(null)", and numbers become strings, so 12 arrives as "12". A null role_id still
    // goes through as "<null>", whereas an empty one, or a service_id of "(null)", blocks the
    // upload.
    const Case cases[] = {
        {R"({"action":"login"})", "vzjh_lightLoginStart", {}},
        {R"({"action":"login","data":"x"})", "vzjh_lightLoginStart", {}},
        {R"({"action":"logout","data":{}})", "vzjh_logout", {}},
        {R"({"action":"openStore"})", "vzjh_openGmShop", {}},
        {R"({"action":"openResourseStore"})", "vzjh_openResourceStore", {}},
        {R"({"action":"openResourceStore"})", "", {}},
        {R"({"action":"onOpenSuperDiscount"})", "vzjh_openSuperDiscount", {}},
        {R"({"action":"Login"})", "", {}},
        {R"({"data":{}})", "", {}},
        {"not json", "", {}},
        {"", "", {}},
        {R"(["login"])", "", {}},
        {base::Value({{"action", "login"}}), "", {}},  // an object, not JSON text
        {"{\"action\":\"login\",\"note\":\"\xff\"}", "vzjh_lightLoginStart", {}},
        {with({}), "vzjh_superRoleUpdate", roleJson("7", "1", "(null)")},
        {with({{"role_level", "(null)"}, {"power_value", 99}}), "vzjh_superRoleUpdate", roleJson("7", "1", "99")},
        {with({{"role_level", 12}}), "vzjh_superRoleUpdate", roleJson("7", "12", "(null)")},
        {with({{"role_id", base::Value()}}), "vzjh_superRoleUpdate", roleJson("<null>", "1", "(null)")},
        {with({{"role_name", base::Value()}}), "", {}},  // missing
        {with({{"role_id", ""}}), "", {}},
        {with({{"service_id", "(null)"}}), "", {}},
        {with({{"service_name", ""}}), "", {}},
        {R"({"action":"uploadGameRoleInfo","data":[1]})", "", {}},
    };
    for (const Case& c : cases) {
        core().calls.clear();
        post(c.body);
        drain();
        EXPECT_EQ(core().lastCall(), c.call) << c.body.dump();
        // Rows without an argument skip the comparison, and the check for an empty record keeps
        // back() from being called on an empty vector when the expected call didn't come.
        if (!c.argument.is_null() && !core().calls.empty()) {
            EXPECT_EQ(base::Json::parse(core().calls.back().argument), c.argument) << c.body.dump();
            EXPECT_NE(core().calls.back().argument.find('\n'), std::string::npos) << "pretty-printed";
        }
        EXPECT_LE(core().calls.size(), 1u);
        // The scripts are never cleared, so this also covers the rows before the current one.
        EXPECT_TRUE(engine().scripts().empty()) << "no answer to the page";
    }
}

// Follows an order with and without a login. Before the login the JSON has ten fields and no user;
// after it super_user_id makes eleven. The page's power_value is left out both times.
TEST_F(ViewControllerTest, PayReachesTheCoreInALaterTurnWithTheLoggedInUser) {
    const base::Value data = {{"money", "6"},        {"good_name", "60 gems"}, {"remark", "r"},
                              {"good_id", "g1"},     {"game_order_sn", "sn1"}, {"role_id", "7"},
                              {"role_name", "A"},    {"role_level", "3"},      {"service_id", "1"},
                              {"service_name", "S1"}, {"power_value", "99"}};
    post(base::Json::writeCompact({{"action", "pay"}, {"data", data}}));
    // Checked before the drain on purpose: the order must not reach the core within the turn that
    // delivers the message.
    EXPECT_EQ(core().lastCall(), "");
    drain();
    ASSERT_EQ(core().lastCall(), "vzjh_superOrder");
    EXPECT_EQ(base::Json::parse(core().calls.back().argument),
              base::Value({{"good_id", "g1"},
                           {"good_name", "60 gems"},
                           {"game_order_sn", "sn1"},
                           {"role_level", "3"},
                           {"money", "6"},
                           {"service_id", "1"},
                           {"service_name", "S1"},
                           {"role_id", "7"},
                           {"role_name", "A"},
                           {"remark", "r"}}));

    // The user id comes as a number and is kept as the string "12345", the form in which later
    // orders and role updates carry it.
    login({{"channel_id", "256"}, {"super_user_id", 12345}, {"token", "t1"}, {"auth", "1"}});
    EXPECT_EQ(controller_->super_user_id(), "12345");
    EXPECT_EQ(controller_->serviceToken(), "t1");
    core().calls.clear();
    // A pay message without data still produces an order. Each absent field is filled with
    // "(null)" instead of being dropped, so the size stays at eleven.
    post(R"({"action":"pay"})");
    drain();
    const base::Value order = base::Json::parse(core().calls.back().argument).value_or(base::Value());
    EXPECT_EQ(order["super_user_id"], "12345");
    EXPECT_EQ(order["good_id"], "(null)");
    EXPECT_EQ(order.size(), 11u);
    EXPECT_FALSE(order.contains("power_value"));

    post(base::Json::writeCompact({{"action", "uploadGameRoleInfo"},
                                   {"data", {{"service_id", "1"}, {"service_name", "S1"}, {"role_id", "7"}, {"role_name", "A"}}}}));
    // Read without a drain, since a role update is handed over in the same turn as its message,
    // unlike an order. The first key shows that the user id is placed ahead of the role's own
    // fields.
    const base::Value role = base::Json::parse(core().calls.back().argument).value_or(base::Value());
    EXPECT_EQ(role.begin().key(), "super_user_id");
    EXPECT_EQ(role["super_user_id"], "12345");
}

TEST_F(ViewControllerTest, MessagesFromOtherOriginsAreDropped) {
    struct Case {
        base::Value settings;  // overrides of the fixture's settings
        const char* origin;
        bool reaches;
    };
    // Origins are compared by scheme, host and port after normalising: capitals and an explicit
    // 443 make no difference for https, but http or port 8443 does. A null or empty list falls
    // back to the game page's own origin and does not open the bridge to others.
    const Case cases[] = {
        {base::Value::object(), "https://game.test", true},
        {base::Value::object(), "HTTPS://Game.Test:443", true},
        {base::Value::object(), "https://evil.test", false},
        {base::Value::object(), "http://game.test", false},
        {base::Value::object(), "https://game.test:8443", false},
        {base::Value::object(), "", false},
        {base::Value::object(), "null", false},
        {{{"allowedPageOrigins", {"https://game.test", "https://cdn.game.test:8443"}}}, "https://cdn.game.test:8443", true},
        {{{"allowedPageOrigins", base::Value()}}, "https://game.test", true},
        {{{"allowedPageOrigins", base::Value()}}, "https://other.test", false},
        {{{"allowedPageOrigins", base::Value::array()}}, "https://game.test", true},
    };
    for (const Case& c : cases) {
        // The controller already exists when the settings change, so each row also shows that the
        // list is read when a message arrives and not once at the start.
        writeSettings(c.settings);
        core().calls.clear();
        // The previous message stopped the spinner, so it is started again to tie the check below
        // to this message, including those from a refused origin.
        controller_->activityIndicator()->startAnimating();
        post(R"({"action":"login"})", c.origin);
        EXPECT_EQ(core().lastCall() == "vzjh_lightLoginStart", c.reaches) << c.origin << " " << c.settings.dump();
        EXPECT_FALSE(spinning()) << "any message stops the spinner";
    }
}

// The page calls go only to a main frame of an allowed origin, checked when the
// call is evaluated; a dropped call is logged by its action, without its data.
TEST_F(ViewControllerTest, CallbacksGoOnlyToAPageOfAnAllowedOrigin) {
    struct Case {
        base::Value settings;  // overrides of the fixture's settings
        const char* address;   // where the page has gone
        bool reaches;
    };
    // The page's path plays no part, so another page of the same origin is still reached.
    // Addresses such as about:blank and data: have no matching origin. In the last row a list that
    // leaves out the game page's origin shuts that page out: a non-empty list replaces the default
    // and doesn't add to it.
    const Case cases[] = {
        {base::Value::object(), "https://game.test/h5/other.html", true},
        {base::Value::object(), "https://evil.test/h5/index.html", false},
        {base::Value::object(), "http://game.test/h5/index.html", false},
        {base::Value::object(), "https://game.test:8443/h5/index.html", false},
        {base::Value::object(), "about:blank", false},
        {base::Value::object(), "data:text/html,<p>x</p>", false},
        {{{"allowedPageOrigins", {"https://game.test", "https://cdn.game.test:8443"}}},
         "https://cdn.game.test:8443/play", true},
        {{{"allowedPageOrigins", {"https://cdn.game.test:8443"}}}, "https://game.test/h5/index.html", false},
    };
    for (const Case& c : cases) {
        writeSettings(c.settings);
        net::Request request;
        request.url = c.address;
        // The navigation itself is allowed in each row, which leaves the origin check on the call
        // as the only thing that can hold the script back.
        ASSERT_EQ(engine().navigate(request), web::NavigationActionPolicy::Allow) << c.address;
        const size_t before = engine().scripts().size();
        // The capture has to surround the whole login, because the drain inside it is what runs
        // the queued call and writes the log line.
        testing::internal::CaptureStderr();
        login({{"super_user_id", "u1"}, {"token", "SECRET-TOKEN-1"}});
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(engine().scripts().size(), before + (c.reaches ? 1 : 0)) << c.address;
        EXPECT_EQ(log.find("SECRET-TOKEN-1"), std::string::npos) << log;
        if (!c.reaches) {
            EXPECT_NE(log.find("dropped the page call \"loginNotify\""), std::string::npos) << log;
        }
    }
    EXPECT_EQ(controller_->serviceToken(), "SECRET-TOKEN-1") << "the login itself is kept";

    // The page leaves after the call was queued, before it runs: dropped too.
    writeSettings(base::Value::object());
    net::Request back;
    back.url = kGamePageUrl;
    ASSERT_EQ(engine().navigate(back), web::NavigationActionPolicy::Allow);
    const size_t before = engine().scripts().size();
    // Only queues the page call. Without a drain here, the next navigation gets in before the
    // block runs, so a check made at queueing time would have let the call through.
    core().listener()->getPaySuccessCallBack({{"order_id", "o1"}, {"cpOrder", "c1"}});
    net::Request away;
    away.url = "https://evil.test/";
    ASSERT_EQ(engine().navigate(away), web::NavigationActionPolicy::Allow);
    drain();
    EXPECT_EQ(engine().scripts().size(), before);
}

// WebKit runs a script in whatever document is committed when it gets to it: a
// page the game page navigated to after the native check. The script itself calls
// CallbackFromIOS only when the running document's origin is an allowed one, and no
// setting can change what it does.
TEST_F(ViewControllerTest, ThePageCallItselfChecksTheOriginOfTheDocumentThatRunsIt) {
    // Closes a single-quoted literal and opens another. Pasted unescaped between the quotes of the
    // origin comparison, it would end that comparison and add a CallbackFromIOS call of its own
    // that runs for any origin; the last row expects no call at all.
    const char* const injection = "https://x.test');CallbackFromIOS('pwned";
    struct Case {
        base::Value settings;  // overrides of the fixture's settings
        const char* origin;    // of the document that runs the script
        bool reaches;
    };
    const Case cases[] = {
        {base::Value::object(), "https://game.test", true},
        {base::Value::object(), "https://evil.test", false},
        {base::Value::object(), "http://game.test", false},
        {base::Value::object(), "https://game.test:8443", false},
        {base::Value::object(), "https://game.test.evil.test", false},
        {base::Value::object(), "null", false},
        {base::Value::object(), "", false},
        {{{"allowedPageOrigins", {"https://game.test", "HTTPS://CDN.game.test:8443/play"}}},
         "https://cdn.game.test:8443", true},
        {{{"allowedPageOrigins", {"https://game.test", "https://cdn.game.test:8443"}}}, "https://evil.test", false},
        {{{"allowedPageOrigins", {"https://game.test", "https://o'neil.test"}}}, "https://o'neil.test", true},
        {{{"allowedPageOrigins", {"https://game.test", injection}}}, "https://evil.test", false},
    };
    for (const Case& c : cases) {
        writeSettings(c.settings);
        // The engine is still on the game page, whose origin is allowed in each row, so the native
        // check passes and a script is always made. Any refusal below therefore comes from the
        // script itself.
        login({{"super_user_id", "u1"}, {"token", "SECRET-TOKEN-1"}});
        const std::string& script = engine().scripts().back();
        const std::vector<std::string> received = runAsPage(script, c.origin);
        // An ASSERT, because received[0] is read next. The expected count of exactly one also
        // catches a script that calls back twice.
        ASSERT_EQ(received.size(), c.reaches ? 1u : 0u) << c.origin << " " << script;
        if (c.reaches) {
            EXPECT_EQ(base::Json::parse(received[0]),
                      base::Value({{"action", "loginNotify"},
                                   {"data", {{"super_user_id", "u1"}, {"token", "SECRET-TOKEN-1"}}}}));
        }
    }
}

// The body has to be a string that holds a JSON object. Ready-made objects, arrays and numbers are
// ignored even when they contain a login action, and so is text nested too deeply to be read.
TEST_F(ViewControllerTest, OnlyReadableJsonTextsReachTheCore) {
    base::Value deepObject = {{"action", "login"}};
    base::Value* level = &deepObject;
    // Each step puts an empty object under "data" and moves the pointer into it, so the value ends
    // up 2000 levels deep without recursion in the test.
    for (int i = 0; i < 2000; ++i) level = &((*level)["data"] = base::Value::object());
    struct Case {
        const char* name;
        base::Value body;
        bool reaches;
    };
    // The last text has a valid login action at its top level, so a refusal must come from the
    // 80,000 nested arrays in its data. The names stand in for the bodies in failure messages,
    // which would be huge for the deep rows.
    const Case cases[] = {
        {"a JSON text", R"({"action":"login"})", true},
        {"an object", {{"action", "login"}}, false},
        {"a deep object", std::move(deepObject), false},
        {"an array", base::Value::array({R"({"action":"login"})"}), false},
        {"a number", 1, false},
        {"a text that is no JSON", "action=login", false},
        {"JSON nested 80,000 deep",
         R"({"action":"login","data":{"a":)" + std::string(80'000, '[') + std::string(80'000, ']') + "}}", false},
    };
    for (const Case& c : cases) {
        core().calls.clear();
        controller_->activityIndicator()->startAnimating();
        post(c.body);
        EXPECT_EQ(core().lastCall() == "vzjh_lightLoginStart", c.reaches) << c.name;
        EXPECT_FALSE(spinning()) << c.name;
    }
}

TEST_F(ViewControllerTest, CoreCallbacksBecomePageCalls) {
    // Holds the listener by shared pointer for the whole test, as the core itself keeps only a
    // weak one.
    auto listener = core().listener();
    ASSERT_TRUE(listener);
    listener->vzjh_LightGetChannelLoginCallBack({{"channel_id", "256"}, {"super_user_id", "u1"}, {"token", "t1"}});
    EXPECT_TRUE(engine().scripts().empty()) << "evaluated from a block on the main queue";
    drain();
    ASSERT_EQ(engine().scripts().size(), 1u);
    // Compares the exact text, because the origin test must stand before the call and guard it.
    // Only the user id and the token are passed on; channel_id stays behind.
    EXPECT_EQ(engine().scripts()[0],
              R"((location.origin === 'https://game.test') && )"
              R"(CallbackFromIOS('{"action":"loginNotify","data":{"super_user_id":"u1","token":"t1"}}'))");

    // These are queued together and must be evaluated in the same order. With the login that makes
    // six callbacks but five page calls, since canEnterListenCallBack sends nothing to the page.
    listener->getUpdateRoleCallBack({{"code", 200}});
    listener->getPaySuccessCallBack({{"order_id", "o1"}, {"cpOrder", "c1"}});
    listener->getPayFailCallBack({{"order_id", 9}});
    listener->rechargeCallBack("openChargeView");
    listener->canEnterListenCallBack("1");
    drain();
    const std::vector<base::Value> calls = pageCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1], base::Value({{"action", "uploadGameRoleInfo"}, {"data", ""}}));
    // One order id fills both order_id and channel_order. Status "1" stands for success and "2"
    // for failure; below, the number 9 becomes "9" and the absent cpOrder becomes "(null)".
    EXPECT_EQ(calls[2], base::Value({{"action", "payNotify"},
                                     {"data", {{"status", "1"}, {"order_id", "o1"}, {"channel_order", "o1"}, {"cp_order", "c1"}}}}));
    EXPECT_EQ(calls[3], base::Value({{"action", "payNotify"},
                                     {"data", {{"status", "2"}, {"order_id", "9"}, {"channel_order", "9"}, {"cp_order", "(null)"}}}}));
    // This call has no data key at all, unlike the ones that send an empty string, and the text
    // given to the callback is not passed on.
    EXPECT_EQ(engine().scripts()[4], R"((location.origin === 'https://game.test') && CallbackFromIOS('{"action":"goPay"}'))");
}

TEST_F(ViewControllerTest, LogoutReloadsThePageBeforeThePageHearsOfIt) {
    login({{"super_user_id", "u1"}, {"token", "t1"}});
    // Ends the first load so that the spinner is at rest; only then does finding it running after
    // the logout prove that the reload started it.
    engine().finishLoad();
    const size_t loads = engine().loads().size();
    const size_t scripts = engine().scripts().size();
    core().listener()->logOutCallBack("success");
    // Checked before the drain: the reload starts inside the callback, while the page call waits
    // for a later turn and so comes after it.
    EXPECT_EQ(engine().loads().size(), loads + 1);
    EXPECT_EQ(engine().loads().back().request.url, kGamePageUrl);
    EXPECT_TRUE(spinning());
    EXPECT_EQ(engine().scripts().size(), scripts);
    drain();
    ASSERT_EQ(engine().scripts().size(), scripts + 1);
    EXPECT_EQ(pageCalls().back(), base::Value({{"action", "clientlogout"}, {"data", ""}}));
    // The last login is kept across the logout.
    EXPECT_EQ(controller_->super_user_id(), "u1");
}

TEST_F(ViewControllerTest, EscapedJsonReachesThePageIntact) {
    // Each name is decoded twice on its way, first as a single-quoted script literal and then as
    // JSON, so quotes, backslashes and line ends must be escaped for both. U+2028 and U+2029 are
    // legal in JSON but used to end a line in script literals. The last name is a backslash
    // followed by u0027 and must not turn into an apostrophe.
    const std::string names[] = {
        "O'Neil\\", "'); alert(1); ('", "a\\'b", "line\nbreak\r", "sep\u2028par\u2029end", "\"quoted\" 中文 😀", "\\u0027",
    };
    for (const std::string& name : names) {
        login({{"super_user_id", name}, {"token", "t"}});
        const base::Value argument = pageArgument(engine().scripts().back());
        EXPECT_EQ(argument["data"]["super_user_id"], name) << engine().scripts().back();
    }
}

// Covers the three script dialogs. An alert is answered at once and shows nothing, while confirm
// and prompt put up a native panel and answer when a button is tapped.
TEST_F(ViewControllerTest, ScriptPanels) {
    bool alerted = false;
    engine().runAlert("hello", [&alerted] { alerted = true; });
    EXPECT_TRUE(alerted);
    EXPECT_FALSE(ui::AlertController::topAlert());

    struct Case {
        const char* button;
        bool answer;
    };
    for (const Case& c : {Case{"取消", false}, Case{"确认", true}}) {
        // Starts empty, so a handler that was never called can't be mistaken for the answer false.
        std::optional<bool> answer;
        controller_->activityIndicator()->startAnimating();
        engine().runConfirm("Leave?", [&answer](bool yes) { answer = yes; });
        EXPECT_FALSE(spinning());
        // Time is advanced before the panel is looked up and again after the tap, so the checks
        // don't depend on either taking effect in the same turn.
        advance(1);
        auto alert = ui::AlertController::topAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->message(), "Leave?");
        ASSERT_TRUE(alert->tapActionWithTitle(c.button));
        advance(1);
        EXPECT_EQ(answer, c.answer) << c.button;
    }

    // The first round taps the button with the field untouched and gets the default "Anna" back;
    // the second replaces it and gets "Bo".
    for (const bool typed : {false, true}) {
        std::optional<std::string> text;
        engine().runPrompt("Your name", "Anna", [&text](std::optional<std::string> t) { text = t; });
        advance(1);
        auto alert = ui::AlertController::topAlert();
        ASSERT_TRUE(alert);
        // The prompt's question becomes the title and the message stays empty, whereas confirm has
        // a fixed title and shows its question as the message.
        EXPECT_EQ(alert->title(), "Your name");
        EXPECT_EQ(alert->message(), "");
        ASSERT_EQ(alert->textFields().size(), 1u);
        EXPECT_EQ(alert->textFields()[0]->text(), "Anna");
        if (typed) alert->textFields()[0]->setText("Bo");
        ASSERT_TRUE(alert->tapActionWithTitle("完成"));
        advance(1);
        EXPECT_EQ(text, typed ? "Bo" : "Anna");
    }
}
