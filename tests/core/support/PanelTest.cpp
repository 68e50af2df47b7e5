/*
 * Copies the panel images into the test bundle before a test starts, and swaps the simulated phone
 * to an upright screen when asked.
 */
#include "tests/core/support/PanelTest.h"

#include <filesystem>

#include "platform/base/Device.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"

namespace testsupport {

namespace {

// The application's own bundle images.
constexpr char kImageFolder[] = GAMEHOST_RESOURCE_DIR "/GameHost.app/VADUVIVO.bundle";

}  // namespace

void PanelTest::SetUp() {
    CoreTest::SetUp();
    // Entries are paths relative to the image folder, so subfolders keep their place in the test
    // bundle. A file that cannot be read is left out without failing the test.
    for (const std::string& entry : base::Files::listRecursive(kImageFolder)) {
        if (!base::hasSuffix(entry, ".png")) continue;
        if (auto bytes = base::Files::readFile(std::filesystem::path(kImageFolder) / entry)) {
            writeBundleFile("VADUVIVO.bundle/" + entry, *bytes);
        }
    }
}

void PanelTest::turnPortrait() {
    base::DeviceInfo device = base::Device::current();
    device.screenWidth = 375;
    device.screenHeight = 667;
    device.statusBarOrientation = 1;
    // The device goes in before the window is made, since the new window is to have this screen's
    // size.
    base::Device::install(device);
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
    // The old window gives up key status and is hidden while window_ still refers to it.
    window_->resignKeyWindow();
    window_->setHidden(true);
    window_ = makeKeyWindow();
}

}  // namespace testsupport
