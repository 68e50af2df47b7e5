/*
 * Puts the shared screen state into a known condition around a channel screen test. SetUp lets the
 * base fixture prepare first, then resets windows, application and photo album, copies the
 * resource bundle and opens a key window. TearDown drops that window and resets the shared state
 * again before the base fixture ends.
 */
#include "tests/channel/support/ChannelUiTest.h"

#include <filesystem>

#include "platform/base/Device.h"
#include "platform/base/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/PhotoAlbum.h"
#include "platform/ui/Screen.h"
#include "tests/support/UiTest.h"

namespace testsupport {

void ChannelUiTest::SetUp() {
    ChannelTest::SetUp();
    ui::Screen::setSafeAreaInsets({});
    ui::Window::resetAll();
    ui::Application::shared().reset();
    ui::PhotoAlbum::setPermissionDenied(false);
    const std::filesystem::path bundle = std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app" / "VEVUZ.bundle";
    // Copies the top level of the bundle under the same file names; a file that cannot be read is
    // written empty.
    for (const auto& entry : std::filesystem::directory_iterator(bundle)) {
        writeBundleFile("VEVUZ.bundle/" + entry.path().filename().string(),
                        base::Files::readFile(entry.path()).value_or(""));
    }
    gameWindow = std::make_shared<ui::Window>();
    gameWindow->setBackgroundColor(ui::Color::rgb(40, 60, 90));
    gameWindow->makeKeyAndVisible();
}

void ChannelUiTest::TearDown() {
    gameWindow.reset();
    closeAllWindows();
    ui::Application::shared().reset();
    ui::PhotoAlbum::setPermissionDenied(false);
    ChannelTest::TearDown();
}

void ChannelUiTest::setPortrait(bool portrait) {
    base::DeviceInfo device = base::Device::current();
    // Sorting the sides first makes the call repeatable: 667 x 375 becomes 375 x 667 for portrait,
    // and a second portrait call leaves it so.
    const double longSide = std::max(device.screenWidth, device.screenHeight);
    const double shortSide = std::min(device.screenWidth, device.screenHeight);
    device.screenWidth = portrait ? shortSide : longSide;
    device.screenHeight = portrait ? longSide : shortSide;
    base::Device::install(device);
    ui::Application::shared().setStatusBarOrientation(portrait ? ui::InterfaceOrientation::Portrait
                                                               : ui::InterfaceOrientation::LandscapeRight);
}

}  // namespace testsupport
