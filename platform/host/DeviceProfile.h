#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

namespace host {

// The phone screen the host window stands for: its size in points, its pixel
// scale and its safe-area insets. The host window shows one profile at one screen
// pixel per point; screenshots are drawn at the profile's scale.
//
//   name         size (points)  insets (top, left, bottom, right)
//   default      667 x 375      none
//   x            812 x 375      0, 44, 0, 44
//   portrait     375 x 667      none
//   x-portrait   375 x 812      44, 0, 34, 0
class DeviceProfile {
public:
    static DeviceProfile defaultProfile();
    // No value for a name not in the table.
    static std::optional<DeviceProfile> named(std::string_view name);
    static std::vector<std::string> names();

    const std::string& name() const { return name_; }
    ui::Size size() const { return size_; }
    double scale() const { return scale_; }
    ui::EdgeInsets safeAreaInsets() const { return insets_; }
    bool isPortrait() const { return size_.height > size_.width; }

    // Makes this the device the layers see: the screen facts of base::Device (size,
    // scale, orientation) and the screen's safe-area insets.
    void install() const;

private:
    DeviceProfile(std::string name, ui::Size size, ui::EdgeInsets insets);
    static const std::vector<DeviceProfile>& all();

    std::string name_;
    ui::Size size_;
    double scale_ = 2;
    ui::EdgeInsets insets_;
};

}  // namespace host
