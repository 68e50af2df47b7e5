// Feeds arbitrary bytes as the channel server's reply to every request of the
// account centre's screens: their first and next pages (the paging list base's
// reply handling), the profile, claims of gift packs and vouchers, reviews and
// their likes, and every image a reply names. A request of the scrambled
// transport gets the bytes as the JSON inside the server's coding, any other
// request the bytes as they are. The first byte picks the screen
// (CentreFixture::open), which is used everywhere (CentreFixture::useScreen); the
// rest is the reply body, which also goes to the centre's reply readers and models
// directly. Nothing may crash, hang or leak, whatever the server answers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "channel/accountcentre/JVPingModel.h"
#include "channel/accountcentre/JVRefreshViewController.h"
#include "channel/accountcentre/JVSuCouponModel.h"
#include "channel/accountcentre/JVSuOrderModel.h"
#include "channel/accountcentre/JVSuSubNameModel.h"
#include "channel/accountcentre/JVUserMsgModel.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/DecodeGzipBase64.h"
#include "platform/base/Base64.h"
#include "platform/base/Json.h"
#include "platform/net/FakeLoader.h"
#include "tests/fuzz/CentreFixture.h"
#include "tests/fuzz/FuzzHarness.h"

namespace {

// Whether the request goes over the scrambled transport: its path, below the
// channel server's base address, is one of the table's scrambled paths.
bool scrambled(const net::Request& request) {
    const std::string base = ChannelPaths::baseAddress();
    if (base.empty() || request.url.rfind(base, 0) != 0) return false;
    const std::string_view rest = std::string_view(request.url).substr(base.size());
    const std::string_view path = rest.substr(0, rest.find('?'));
    for (const ChannelPaths::Entry& entry : ChannelPaths::all()) {
        if (path == entry.path) return entry.transport == ChannelPaths::Transport::Scrambled;
    }
    return false;
}

void readModels(const base::Value& rows) {
    (void)JVSuCouponModel::modelsWithArray(&rows);
    (void)JVSuOrderModel::modelsWithArray(&rows);
    (void)JVSuSubNameModel::modelsWithArray(&rows);
    (void)JVUserMsgModel::modelsWithArray(&rows);
    (void)JVPingModel::modelsWithArray(&rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (const std::optional<base::Value> json = base::Json::parse(body)) {
        readModels(*json);
        readModels(JVRefreshViewController::readStatusPage(*json).rows);
        readModels(JVRefreshViewController::readListsPage(*json).rows);
    }

    auto& harness = fuzz::FuzzHarness<fuzz::CentreFixture>::next();
    // With the content types the channel server sends: the plain transport takes
    // no reply of another.
    net::Response plain;
    plain.status = 200;
    plain.body = body;
    plain.headers = {{"Content-Type", "application/json"}};
    net::Response coded;
    coded.status = 200;
    coded.body = DecodeGzipBase64::scramble(base::Base64::encode(body), harness.keyTable());
    coded.headers = {{"Content-Type", "text/html"}};
    harness.loader().setResponder([plain, coded](const net::Request& request) {
        return std::optional(scrambled(request) ? coded : plain);
    });
    harness.open(data[0]);
    harness.useScreen();
    harness.close();
    return 0;
}
