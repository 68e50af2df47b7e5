/*
 * Checks the question whether a player may enter a game service, from the arguments to the
 * listener's "canEnter" callback. Blank arguments or a missing login end in a message before any
 * request; otherwise a form goes to /login/enter, and its answer reaches the listener as "1" or
 * "0". The rows of a table share one core, so each round clears the callbacks and watches the
 * overlay anew before it acts.
 */
#include <gtest/gtest.h>

#include "core/CoreCanEnter.h"
#include "core/CoreOverlay.h"
#include "core/ZOVCoreEntity.h"
#include "tests/core/support/CoreEntityTest.h"

using base::Value;

class CoreCanEnterTest : public testsupport::CoreEntityTest {
protected:
    void SetUp() override {
        CoreEntityTest::SetUp();
        launch();
        watch(coreMessageOverlay());
    }
};

TEST_F(CoreCanEnterTest, BlankArgumentsOrNoLoginShowTheirMessageAndAskNothing) {
    struct Case {
        const char* serviceId;
        const char* serviceName;
        bool loggedIn;
        const char* message;
    };
    // The rows also fix the order of the checks: service id, then name, then login. With both
    // texts empty and no login, the message is still the one about the id. Whitespace, "(null)"
    // and "NULL" count as blank.
    const Case cases[] = {
        {"", "一区", true, "区服ID为空"},     {" \n", "一区", true, "区服ID为空"},
        {"(null)", "", true, "区服ID为空"},   {"s1", "", true, "区服名为空"},
        {"s1", "NULL", true, "区服名为空"},   {"", "", false, "区服ID为空"},
        {"s1", "一区", false, "未检测到您的登录信息"},
    };
    for (const Case& c : cases) {
        // Login state carries over from the row before, so it is changed just where the row needs
        // the other one.
        if (c.loggedIn && !core().super_user_id()) logIn();
        if (!c.loggedIn && core().super_user_id()) {
            core().vzjh_logout();
            drain();
        }
        // Drops the callbacks of the login or logout above, so that the check below sees those of
        // the question alone.
        listener_->callbacks.clear();
        watch(coreMessageOverlay());
        core().vzjh_canEnterGameWithServiceID(c.serviceId, c.serviceName);
        drain();
        EXPECT_EQ(messagesOf(coreMessageOverlay()), std::vector<std::string>{c.message})
            << c.serviceId << "/" << c.serviceName;
        EXPECT_TRUE(callbackNames().empty());
    }
    EXPECT_TRUE(requestsTo("/login/enter").empty());
}

TEST_F(CoreCanEnterTest, TheServersAnswerReachesTheListenerAsOneOrZero) {
    logIn();
    struct Case {
        std::optional<Value> reply;  // none: a transport failure
        const char* answer;
        std::vector<std::string> messages;
    };
    // A refusal passes on the server's message, while a lost request answers "0" and shows none.
    const Case cases[] = {
        {Value({{"code", 200}, {"msg", "ok"}}), "1", {}},
        {Value({{"code", 403}, {"msg", "区服维护中"}}), "0", {"区服维护中"}},
        {std::nullopt, "0", {}},
    };
    for (const Case& c : cases) {
        listener_->callbacks.clear();
        watch(coreMessageOverlay());
        core().vzjh_canEnterGameWithServiceID("s1", "一区");
        // Requests of earlier rows stay in the list, so the newest one, at the back, belongs to
        // this row.
        const std::vector<size_t> requests = requestsTo("/login/enter");
        ASSERT_FALSE(requests.empty());
        const Value form = formOf(loader().requests()[requests.back()]);
        EXPECT_EQ(form["super_user_id"], "9001");
        EXPECT_EQ(form["service_id"], "s1");
        if (c.reply) loader().respond(requests.back(), jsonResponse(*c.reply));
        else loader().fail(net::UrlError::kNotConnectedToInternet);
        drain();
        ASSERT_EQ(callbackNames(), std::vector<std::string>{"canEnter"});
        EXPECT_EQ(listener_->callbacks[0].argument, c.answer);
        EXPECT_EQ(messagesOf(coreMessageOverlay()), c.messages);
    }
}

// The check asks for the player who logged in; answered after the logout, it
// tells no one and shows nothing.
TEST_F(CoreCanEnterTest, AnAnswerAfterALogoutReachesNoOne) {
    struct Case {
        std::optional<Value> reply;  // none: a transport failure
    };
    const Case cases[] = {{Value({{"code", 200}, {"msg", "ok"}})},
                          {Value({{"code", 403}, {"msg", "区服维护中"}})},
                          {Value({{"code", 400}, {"msg", "区服维护中"}})},
                          {std::nullopt}};
    for (const Case& c : cases) {
        // Each round ends logged out, so the next has to log in again.
        logIn();
        core().vzjh_canEnterGameWithServiceID("s1", "一区");
        // The index is taken before the logout, so the answer goes to the question even if the
        // logout sends something of its own.
        const size_t request = requestsTo("/login/enter").back();
        core().vzjh_logout();
        // Cleared after the logout and before the answer, so that whatever is recorded from here
        // on comes from the late answer.
        listener_->callbacks.clear();
        watch(coreMessageOverlay());
        if (c.reply) loader().respond(request, jsonResponse(*c.reply));
        else loader().fail(net::UrlError::kNotConnectedToInternet);
        drain();
        EXPECT_TRUE(listener_->callbacks.empty()) << (c.reply ? c.reply->dump() : "lost");
        EXPECT_TRUE(messagesOf(coreMessageOverlay()).empty()) << (c.reply ? c.reply->dump() : "lost");
        advance(3);
    }
}
