#pragma once

#include "platform/base/Device.h"
#include "platform/ui/Application.h"

// The phone turned to the orientation (its screen 667 x 375 or 375 x 667 points),
// for the benchmarks that lay pages out in either.
inline void turnTheDevice(bool landscape) {
    base::DeviceInfo device = base::Device::current();
    device.screenWidth = landscape ? 667 : 375;
    device.screenHeight = landscape ? 375 : 667;
    base::Device::install(device);
    ui::Application::shared().setStatusBarOrientation(landscape ? ui::InterfaceOrientation::LandscapeRight
                                                                : ui::InterfaceOrientation::Portrait);
}
