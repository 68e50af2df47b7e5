/*
 * Plays the channel server for the login window's tests. Requests that the fake loader has
 * recorded are found by kBaseUrl plus a path, and the path table decides whether a reply is
 * written, or a request read, as plain data or in the coded form. Each answering method hands its
 * response to the loader and then drains, so the callbacks have run by the time it returns. What
 * the login window reports ends up in successes and failures, in the order it came.
 */
#include "tests/channel/support/ChannelLoginTest.h"

#include "channel/base/ChannelPaths.h"
#include "channel/base/HVJDizNetTool.h"
#include "channel/login/JVLoginNibs.h"
#include "platform/base/Json.h"
#include "platform/base/Percent.h"
#include "platform/base/Text.h"
#include "platform/net/UrlError.h"
#include "platform/ui/TextField.h"
#include "tests/support/UiTest.h"

namespace testsupport {
namespace {

// Whether the path table sends path over the plain form transport.
bool isPlain(const std::string& path) {
    for (const auto& entry : ChannelPaths::all()) {
        if (path == entry.path) return entry.transport == ChannelPaths::Transport::Plain;
    }
    // A path that isn't in the table counts as not plain, so it is answered and read in the coded
    // form.
    return false;
}

}  // namespace

void ChannelLoginTest::SetUp() {
    ChannelUiTest::SetUp();
    JVLoginNibs::install();
}

// Both blocks append instead of overwriting, so a test can tell one report from several. They hold
// the fixture, so they must not run after it is gone.
std::shared_ptr<JVLoginVC> ChannelLoginTest::openWindow() {
    auto controller = JVLoginVC::loadAlterLoginVCResultSuccess(
        [this](const std::string& loginTime, const std::string& userName, const std::string& sign,
               const std::string& rzStatus) {
            successes.push_back({loginTime, userName, sign, rzStatus});
        },
        [this](const std::string& message, const std::string& code) {
            failures.push_back({message, code});
        });
    drain();
    return controller;
}

// Finds the newest match whether or not it has been answered; respond then decides, and its result
// is what replyTo and failRequest return. Matching by prefix lets a query string follow the path,
// but a longer path that begins with the same text matches too.
std::optional<size_t> ChannelLoginTest::pendingIndex(const std::string& path) {
    const std::string url = std::string(kBaseUrl) + path;
    const auto& all = loader().requests();
    // The test comes before the decrement: three requests are visited as 2, 1, 0, and an empty
    // list never enters the loop, so the unsigned index isn't used after wrapping.
    for (size_t i = all.size(); i-- > 0;) {
        if (base::hasPrefix(all[i].url, url)) return i;
    }
    return std::nullopt;
}

net::Response ChannelLoginTest::codedReply(const std::string& path, const base::Value& reply) {
    net::Response response;
    response.status = 200;
    if (isPlain(path)) {
        response.body = base::Json::writeCompact(reply);
        response.headers = {{"Content-Type", "application/json"}};
    } else {
        response.body = DecodeGzipBase64::codingReply(reply, keyTable()).value_or("");
        response.headers = {{"Content-Type", "text/html"}};
    }
    return response;
}

bool ChannelLoginTest::replyTo(const std::string& path, const base::Value& reply) {
    const auto index = pendingIndex(path);
    if (!index) return false;
    const bool answered = loader().respond(*index, codedReply(path, reply));
    drain();
    return answered;
}

size_t ChannelLoginTest::replyToEach(const std::string& path, const base::Value& reply) {
    const std::string url = std::string(kBaseUrl) + path;
    size_t answered = 0;
    // The size is read afresh on each turn, so a request added while answering is reached too. The
    // drain comes after the loop, so requests that it sets off stay unanswered.
    for (size_t i = 0; i < loader().requests().size(); ++i) {
        if (base::hasPrefix(loader().requests()[i].url, url) && loader().respond(i, codedReply(path, reply))) {
            ++answered;
        }
    }
    drain();
    return answered;
}

bool ChannelLoginTest::failRequest(const std::string& path) {
    const auto index = pendingIndex(path);
    if (!index) return false;
    net::Response response;
    response.errorCode = net::UrlError::kCannotConnectToHost;
    const bool answered = loader().respond(*index, response);
    drain();
    return answered;
}

bool ChannelLoginTest::answerOldestWaiting(const std::string& path, const std::optional<base::Value>& reply) {
    const std::string url = std::string(kBaseUrl) + path;
    net::Response failed;
    failed.errorCode = net::UrlError::kCannotConnectToHost;
    for (size_t i = 0; i < loader().requests().size(); ++i) {
        if (!base::hasPrefix(loader().requests()[i].url, url)) continue;
        // A request that respond turns down is passed over and the search goes on: if requests 0
        // and 2 match and 0 is already answered, 2 gets the reply.
        if (loader().respond(i, reply ? codedReply(path, *reply) : failed)) {
            drain();
            return true;
        }
    }
    return false;
}

std::vector<base::Value> ChannelLoginTest::requestsTo(const std::string& path) {
    std::vector<base::Value> found;
    const std::string url = std::string(kBaseUrl) + path;
    const bool plain = isPlain(path);
    for (const net::Request& request : loader().requests()) {
        if (!base::hasPrefix(request.url, url)) continue;
        if (!plain) {
            // A body that can't be decoded still adds a null value, so the number of entries
            // equals the number of matching requests.
            found.push_back(decodedParams(request));
            continue;
        }
        base::Value fields = base::Value::object();
        for (const auto& [key, value] : net::FakeLoader::formFields(request)) {
            // A value that isn't valid percent-encoding is kept as it was sent; keys are not
            // decoded.
            fields[key] = base::percentDecode(value).value_or(value);
        }
        found.push_back(fields);
    }
    return found;
}

// The four real-name flags must change together. A real-named user has rz "0" and frz 0 but isck
// "1" and nrz "1", and the other case turns each around. Note that frz is a number while the
// others are strings.
base::Value ChannelLoginTest::loginReply(const std::string& user, bool realNamed) {
    return {{"z", 1},
            {"b", user},
            {"c", "pass1234"},
            {"d", "mainsign"},
            {"e", "1700000000"},
            {"x", "登录成功"},
            {"sid", "sid1"},
            {"rz", realNamed ? "0" : "1"},
            {"isck", realNamed ? "1" : "0"},
            {"frz", realNamed ? 0 : 1},
            {"nrz", realNamed ? "1" : "0"},
            {"lmit", "0"},
            {"url", "http://channel.test/box"}};
}

// The sub-account's name is derived from the user: "demo01" gives "demo01_1". Its id 7 and
// nickname are the ones that ChannelCentreTest puts into the login state.
base::Value ChannelLoginTest::subAccountList(const std::string& user) {
    return {{"code", 1},
            {"msg", "获取成功"},
            {"headimage", ""},
            {"data", base::Value::array({base::Value{{"id", 7},
                                                     {"nickname", "小号1"},
                                                     {"username", user + "_1"},
                                                     {"sign", "subsign"},
                                                     {"login_time", "1700000100"},
                                                     {"lasttime", 1}}})}};
}

// The tap must come first, because typeText isn't told which field to fill. A failed ASSERT leaves
// only this function, so the calling test goes on unless it checks for the failure.
void ChannelLoginTest::typeInto(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
    ASSERT_TRUE(tap(field)) << "the field takes the tap";
    ASSERT_TRUE(typeText(text));
}

}  // namespace testsupport
