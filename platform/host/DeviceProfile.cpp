/*
 * Keeps a fixed table of phone screens and makes a chosen one current for the rest of the program.
 * Lookups by name copy a row out of the table, and install writes that row into the global device
 * and screen state.
 */
#include "platform/host/DeviceProfile.h"

#include "platform/base/Device.h"
#include "platform/ui/Screen.h"

namespace host {
namespace {

// The status-bar orientations of the device facts.
constexpr int kPortrait = 1;
constexpr int kLandscapeRight = 3;

}  // namespace

DeviceProfile::DeviceProfile(std::string name, ui::Size size, ui::EdgeInsets insets)
    : name_(std::move(name)), size_(size), insets_(insets) {}

// Dereferences the lookup unchecked, so the table must keep a row called "default".
DeviceProfile DeviceProfile::defaultProfile() { return *named("default"); }

const std::vector<DeviceProfile>& DeviceProfile::all() {
    static const std::vector<DeviceProfile> table = {
        {"default", {667, 375}, {}},
        {"x", {812, 375}, {0, 44, 0, 44}},
        {"portrait", {375, 667}, {}},
        {"x-portrait", {375, 812}, {44, 0, 34, 0}},
    };
    return table;
}

std::optional<DeviceProfile> DeviceProfile::named(std::string_view name) {
    for (const auto& profile : all()) {
        if (profile.name_ == name) return profile;
    }
    return std::nullopt;
}

std::vector<std::string> DeviceProfile::names() {
    std::vector<std::string> out;
    for (const auto& profile : all()) out.push_back(profile.name_);
    return out;
}

void DeviceProfile::install() const {
    // Starts from the current facts so that those not set here keep their values.
    base::DeviceInfo info = base::Device::current();
    info.screenWidth = size_.width;
    info.screenHeight = size_.height;
    info.screenScale = scale_;
    // A square size would count as landscape, since isPortrait needs height strictly above width.
    info.statusBarOrientation = isPortrait() ? kPortrait : kLandscapeRight;
    base::Device::install(info);
    ui::Screen::setSafeAreaInsets(insets_);
}

}  // namespace host
