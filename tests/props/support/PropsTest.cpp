/*
 * Prepares the common ground for the props tests: a fake entry in place of the real one, a watched
 * message overlay and canned replies by path. setUpEntry() hands over to the real entry when a
 * test needs it.
 */
#include "tests/props/support/PropsTest.h"

#include "platform/base/Json.h"
#include "props/core/PropsOverlay.h"
#include "props/sdk/VZPropsSDK.h"

namespace testsupport {

void PropsTest::SetUp() {
    LayerTest::SetUp();
    // The entry as the app makes it at start, which registers the page families; not
    // set up, so the fake answers the client and the screens.
    VZPropsSDK::sharedInstance();
    // The fixture keeps its own reference, so propsEntry() stays usable after setUpEntry() has put
    // the real binding in place.
    entry_ = std::make_shared<FakePropsEntry>(kPropsDeviceId, kPropsPlatformId);
    PropsEntry::install(entry_);
    watch(propsMessageOverlay());
}

void PropsTest::setUpEntry() {
    VZPropsSDK::sharedInstance().props_initDatasWithDevicesInfo(kPropsDeviceId, kPropsPlatformId);
}

}  // namespace testsupport

namespace testsupport {

namespace {

// The result keeps its leading slash and loses the query; an address outside base gives "".
std::string pathOf(const std::string& url, const std::string& base) {
    if (url.rfind(base, 0) != 0) return "";
    const std::string rest = url.substr(base.size());
    return rest.substr(0, rest.find('?'));
}

}  // namespace

// The responder owns the map, so the caller's copy need not outlive the call. Keys need the
// leading slash, as in "/shop/coins".
void PropsTest::answerPaths(std::map<std::string, base::Value> replies) {
    loader().setResponder([replies = std::move(replies)](const net::Request& request) -> std::optional<net::Response> {
        const auto it = replies.find(pathOf(request.url, kGameServiceUrl));
        if (it == replies.end()) return std::nullopt;
        net::Response response;
        response.status = 200;
        response.headers.push_back({"Content-Type", "application/json"});
        response.body = base::Json::writeCompact(it->second);
        return response;
    });
}

// Returns copies, which stay valid while the loader records further requests.
std::vector<net::Request> PropsTest::requestsTo(const std::string& path) {
    std::vector<net::Request> found;
    for (const net::Request& request : loader().requests()) {
        if (pathOf(request.url, kGameServiceUrl) == path) found.push_back(request);
    }
    return found;
}

}  // namespace testsupport
