#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/login/JVLoginVC.h"
#include "platform/base/Value.h"
#include "platform/net/Response.h"
#include "tests/channel/support/ChannelUiTest.h"

namespace testsupport {

// The fixture of the login window's tests: opens the window with blocks that note
// what they receive, and answers the channel server's requests by path.
class ChannelLoginTest : public ChannelUiTest {
protected:
    struct Success {
        std::string loginTime, userName, sign, rzStatus;
    };
    struct Failure {
        std::string message, code;
    };

    void SetUp() override;

    // Opens the login window and runs what is due.
    std::shared_ptr<JVLoginVC> openWindow();
    // Answers the newest pending request to path with reply, coded as the path's
    // transport codes it, then runs what is due. False when none is pending.
    bool replyTo(const std::string& path, const base::Value& reply);
    // Answers every pending request to path with reply, oldest first, then runs what
    // is due; how many it answered.
    size_t replyToEach(const std::string& path, const base::Value& reply);
    // Fails the newest pending request to path as a lost connection.
    bool failRequest(const std::string& path);
    // Answers the oldest request to path that still waits with reply, coded as
    // replyTo codes it (none: fails it as a lost connection), then runs what is due;
    // for answers that arrive in another order than their requests. False when none
    // waits.
    bool answerOldestWaiting(const std::string& path, const std::optional<base::Value>& reply);
    // The parameters of every request to path, oldest first.
    std::vector<base::Value> requestsTo(const std::string& path);
    // The login reply of an accepted login of user (real-named or not).
    static base::Value loginReply(const std::string& user, bool realNamed);
    // The one-row sub-account list of user.
    static base::Value subAccountList(const std::string& user);

    // Types text into field as a player would.
    static void typeInto(const std::shared_ptr<ui::TextField>& field, const std::string& text);

    std::vector<Success> successes;
    std::vector<Failure> failures;

private:
    std::optional<size_t> pendingIndex(const std::string& path);
    // reply as the channel server sends it over path's transport.
    static net::Response codedReply(const std::string& path, const base::Value& reply);
};

}  // namespace testsupport
