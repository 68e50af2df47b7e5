#pragma once

#include <optional>
#include <string>

#include "channel/base/DecodeGzipBase64.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Value.h"
#include "platform/net/Request.h"
#include "tests/support/PlatformTest.h"

namespace testsupport {

// The fixture of the channel tests: PlatformTest plus a Settings.plist with the
// channel server's address and key table, a JV.plist, device facts with tracking
// enabled, and a fresh login state (ShareVale) for each test.
class ChannelTest : public PlatformTest {
protected:
    static constexpr char kBaseUrl[] = "http://channel.test/sdkapicoupon2/";
    static constexpr char kKeyTableText[] = "O7Xy*-j0Tp+fA(/][,Du\\t3Bi|%2$Ixm6@{HsJ}aQkzKYNw;vWqRd1Er8C^ncU`Z";
    static constexpr char kAdvertisingId[] = "AD000000-1111-2222-3333-444444444444";

    // How a test answers the oldest pending request.
    enum class Answer {
        Coded,             // the reply coded as the server codes it
        PlainJson,         // the reply as plain JSON, as over the form transport
        Undecodable,       // HTTP 200 with a body that is neither
        TransportFailure,  // the connection cannot be made
    };

    void SetUp() override;
    void TearDown() override;

    // The login state, fresh for each test.
    static ShareVale& state() { return ShareVale::sharedInstance(); }

    // Writes Settings.plist into the test bundle with the key table, the given
    // channel base address and the other channel settings, and reloads settings.
    void writeSettings(const std::string& baseUrl);
    // Writes JV.plist with the given entries (a dictionary of texts).
    void writeJVPlist(const base::Value& entries);
    static const DecodeGzipBase64::KeyTable& keyTable();

    // The parameters of a request sent over the scrambled transport, decoded as the
    // server decodes them; null when the body does not decode.
    static base::Value decodedParams(const net::Request& request);
    // Answers the oldest pending request with json coded as the server codes a
    // reply.
    void respondCoded(const base::Value& json, int status = 200);
    // Answers the oldest pending request (reply for Coded and PlainJson) and runs
    // what is due.
    void answer(Answer kind, const base::Value& reply = base::Value());
};

}  // namespace testsupport
