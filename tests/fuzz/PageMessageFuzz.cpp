// Feeds arbitrary bytes to the game shell's page bridge as the text body of a page
// message from the allowed origin, through the scripted web engine, and runs what
// the message set off. Nothing may crash, hang or leak, whatever the page sends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ViewController.h"
#include "core/ZOVCoreEntity.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/fuzz/LayerFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& harness = fuzz::FuzzHarness<fuzz::LayerFixture>::next();
    // The controller lives in the harness's window, which the harness replaces now
    // and then; it is looked up there, so nothing of it outlives the harness.
    if (!harness.window()->rootViewController()) {
        harness.window()->setRootViewController(
            std::make_shared<ViewController>(ZOVCoreEntity::sharedInstance().shared_from_this()));
    }
    auto controller = std::static_pointer_cast<ViewController>(harness.window()->rootViewController());
    auto& engine = dynamic_cast<web::ScriptedEngine&>(controller->wkWebView()->engine());
    const std::string body(reinterpret_cast<const char*>(data), size);
    engine.postMessage(ViewController::kMessageName, body, {true, fuzz::LayerFixture::kGamePageOrigin});
    harness.advance(5);
    return 0;
}
