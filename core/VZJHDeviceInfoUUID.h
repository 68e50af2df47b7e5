#pragma once

#include <string>

// The device fingerprint: 36 characters of upper-case hexadecimal in groups
// 8-4-4-4-12, digested from device facts. It changes when the device gets a new
// name, a system update, a restart (boot times are taken in 10000-second windows)
// or a new storage size.
class VZJHDeviceInfoUUID {
public:
    static std::string createDeviceInfoUUID();
};
