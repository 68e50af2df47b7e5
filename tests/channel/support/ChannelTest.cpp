/*
 * Gives channel tests a fixed environment and the means to answer requests in the channel's coded
 * form. SetUp writes the settings and JV.plist and installs a known device before the test body
 * runs. The settings and keyTable share kKeyTableText, so the code under test and the helpers here
 * code and decode with the same table; changing only one side would make replies unreadable.
 */
#include "tests/channel/support/ChannelTest.h"

#include "platform/base/Device.h"
#include "platform/base/Plist.h"
#include "platform/net/UrlError.h"

namespace testsupport {

void ChannelTest::SetUp() {
    PlatformTest::SetUp();
    writeSettings(kBaseUrl);
    writeJVPlist({{"QELBIX_APPKEY", "appkey-1"},
                  {"QELBIX_GAMEID", "g100"},
                  {"QELBIX_APPID", "a200"},
                  {"QELBIX_AGENT", "agent7"}});
    // Changes a copy of the current device and installs it, so fields not set here keep their
    // values.
    base::DeviceInfo device = base::Device::current();
    device.systemVersion = "15.0";
    device.advertisingId = kAdvertisingId;
    device.advertisingTrackingEnabled = true;
    base::Device::install(device);
}

void ChannelTest::TearDown() {
    // The device is installed globally, so it is reset here to keep it from reaching the next
    // test.
    base::Device::reset();
    PlatformTest::TearDown();
}

void ChannelTest::writeSettings(const std::string& baseUrl) {
    const base::Value settings = {{"channelBaseURL", baseUrl},
                                  {"channelBoxDownloadURL", "http://channel.test/cdcloud/welcome/box"},
                                  {"channelPayReferer", "channel.test://"},
                                  {"channelKeyTable", kKeyTableText},
                                  {"channelWebSignKey", "websignkey"},
                                  {"channelTaskPageKey", "task.page-ky"},
                                  {"channelChatBaseURL", "http://chat.test/"},
                                  {"channelChatSysNum", "100 1"},
                                  {"channelChatSourceId", "sdk&ios"},
                                  {"channelPaymentAppSource", "com.alipay.app"},
                                  {"channelQuickLoginSources", base::Value::array({"com.zelubox.app"})}};
    installSettings(settings);
}

void ChannelTest::writeJVPlist(const base::Value& entries) { writeBundleFile("JV.plist", base::Plist::writeXml(entries)); }

const DecodeGzipBase64::KeyTable& ChannelTest::keyTable() {
    // Parsed once, on first use, and shared by later calls. The result is dereferenced unchecked,
    // so kKeyTableText must be a valid table.
    static const DecodeGzipBase64::KeyTable table = *DecodeGzipBase64::keyTableFromText(kKeyTableText);
    return table;
}

base::Value ChannelTest::decodedParams(const net::Request& request) {
    // A body that doesn't decode gives a null value instead of failing the test here.
    return DecodeGzipBase64::decodingRequest(request.body, keyTable()).value_or(base::Value());
}

// The body is coded whatever the status, so a test can pair a readable reply with an error status.
void ChannelTest::respondCoded(const base::Value& json, int status) {
    net::Response response;
    response.status = status;
    response.body = DecodeGzipBase64::codingReply(json, keyTable()).value_or("");
    response.headers = {{"Content-Type", "text/html"}};
    ASSERT_TRUE(loader().respond(response));
}

void ChannelTest::answer(Answer kind, const base::Value& reply) {
    switch (kind) {
    case Answer::Coded: respondCoded(reply); break;
    case Answer::PlainJson: ASSERT_TRUE(loader().respondJson(reply)); break;
    case Answer::Undecodable: {
        net::Response response;
        // Status 200 leaves the unreadable body as the only thing wrong with this reply.
        response.status = 200;
        response.body = "<html>proxy page</html>";
        ASSERT_TRUE(loader().respond(response));
        break;
    }
    case Answer::TransportFailure: ASSERT_TRUE(loader().fail(net::UrlError::kCannotConnectToHost)); break;
    }
    // Reached after respondCoded even if its own ASSERT failed, since that leaves only
    // respondCoded; a failed ASSERT in this switch returns before the drain.
    drain();
}

}  // namespace testsupport
