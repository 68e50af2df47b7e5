/*
 * Sets up and clears away the surroundings of a layer test and gives it readers for request bodies
 * and overlay messages. Recording starts before the settings and the window are made, and TearDown
 * lets go in the opposite order, with the base fixture last.
 */
#include "tests/sdkkit/support/LayerTest.h"

#include "platform/base/Base64.h"
#include "platform/base/Device.h"
#include "platform/base/Plist.h"
#include "platform/base/TripleDes.h"
#include "platform/net/FakeLoader.h"

namespace testsupport {

void LayerTest::SetUp() {
    UiTest::SetUp();
    messages_.emplace();
    writeSettings();
    writeBundleFile("VZJHPLIST.plist", base::Plist::writeXml({{"game_id", kGameId}}));
    base::DeviceInfo device = base::Device::current();
    device.machine = kMachine;
    base::Device::install(device);
    window_ = makeKeyWindow();
}

void LayerTest::TearDown() {
    window_.reset();
    messages_.reset();
    UiTest::TearDown();
}

void LayerTest::writeSettings(const base::Value& overrides) {
    base::Value settings = {{"gamePageURL", kGamePageUrl},
                            {"allowedPageOrigins", base::Value::array({kGamePageOrigin})},
                            {"aggregationBaseURL", kAggregationUrl},
                            {"gameServiceBaseURL", kGameServiceUrl},
                            {"cipherKey", kCipherKey},
                            {"cipherIV", kCipherIV}};
    // An override replaces a default or adds a new entry; null erases one, so {"cipherKey", null}
    // tests settings without a key.
    for (const auto& [key, value] : overrides.items()) {
        if (value.is_null()) settings.erase(key);
        else settings[key] = value;
    }
    installSettings(settings);
}

std::optional<std::string> LayerTest::decryptBody(const std::string& body) {
    std::optional<std::string> cipher = base::Base64::decodeStrict(body);
    if (!cipher) return std::nullopt;
    // Triple DES takes a key of 24 bytes, so only the first 24 of the 32 characters are used. A
    // body that is not strict Base64 has already given nullopt.
    return base::TripleDes::decrypt(*cipher, std::string_view(kCipherKey).substr(0, 24), kCipherIV);
}

base::Value LayerTest::formOf(const net::Request& request) {
    base::Value fields = base::Value::object();
    for (const auto& [key, value] : net::FakeLoader::formFields(request)) fields[key] = value;
    return fields;
}

// Stores the count so far as the number of messages to skip: watched after two, an overlay reports
// from its third on.
void LayerTest::watch(const ui::MessageOverlay& overlay) { watched_[&overlay] = messages_->count(overlay); }

std::vector<std::string> LayerTest::messagesOf(const ui::MessageOverlay& overlay) const {
    auto found = watched_.find(&overlay);
    return messages_->of(overlay, found == watched_.end() ? 0 : found->second);
}

// Both must go together: a count of 2 kept over an emptied record would hide the next two
// messages.
void LayerTest::forgetMessages() {
    messages_->clear();
    watched_.clear();
}

}  // namespace testsupport
