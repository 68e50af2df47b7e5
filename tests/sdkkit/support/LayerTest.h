#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/net/Request.h"
#include "platform/ui/MessageOverlay.h"
#include "platform/ui/Window.h"
#include "tests/support/OverlayMessages.h"
#include "tests/support/UiTest.h"

namespace testsupport {

// The fixture of the tests of the layers built on sdkkit (sdkkit, props, core, the
// shell): UiTest plus a Settings.plist with the server addresses, cipher key and
// IV and the game page address, a VZJHPLIST with game id "1001", device facts of a
// known phone, and a key window.
class LayerTest : public UiTest {
protected:
    static constexpr char kAggregationUrl[] = "https://aggregation.test";
    static constexpr char kGameServiceUrl[] = "https://gameservice.test";
    static constexpr char kGamePageUrl[] = "https://game.test/h5/index.html";
    static constexpr char kGamePageOrigin[] = "https://game.test";
    static constexpr char kCipherKey[] = "35dae6d8ebacc8553d608f8c28c416ce";
    static constexpr char kCipherIV[] = "23194875";
    static constexpr char kGameId[] = "1001";
    static constexpr char kMachine[] = "iPhone10,4";

    void SetUp() override;
    // Lets go of the key window (and the views on it) while the shared instances,
    // which views may still be registered with, are alive.
    void TearDown() override;

    // Writes Settings.plist with these entries over the defaults above (a null value
    // removes an entry) and reloads the settings.
    void writeSettings(const base::Value& overrides = base::Value::object());
    // The plain text of an encrypted request body, as the servers decrypt it.
    static std::optional<std::string> decryptBody(const std::string& body);
    // The fields of a form request, in order.
    static base::Value formOf(const net::Request& request);
    // Overlays live for the process: watch() notes how many messages one has shown
    // in this test so far, and messagesOf() gives those shown since (all of this
    // test's for an overlay never watched).
    void watch(const ui::MessageOverlay& overlay);
    std::vector<std::string> messagesOf(const ui::MessageOverlay& overlay) const;
    // Forgets the messages recorded so far and what watch() noted, as a long test
    // does between its rounds.
    void forgetMessages();

    std::shared_ptr<ui::Window> window_;

private:
    std::optional<OverlayMessages> messages_;  // while the test runs
    std::map<const ui::MessageOverlay*, size_t> watched_;
};

}  // namespace testsupport
