#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace base {

// The facts the layers read about the device they run on.
struct DeviceInfo {
    std::string systemVersion;  // "15.0"
    std::string machine;        // the machine field of uname
    std::string hwModel;        // the hardware model name
    std::string hwMachine;      // the hardware machine identifier
    int32_t physicalMemory = 0; // bytes, saturated to 32 bits as a 4-byte query reads it
    std::optional<int64_t> bootTime;  // seconds since 1970, when known
    std::string deviceName;     // the user-visible name
    int cpuType = 0;            // 7 x86, 12 arm, 0x1000007 x86_64, 0x100000c arm64
    double screenWidth = 0;     // main-screen bounds in points
    double screenHeight = 0;
    double screenScale = 1;
    int statusBarOrientation = 0;  // 0 unknown, 1 portrait, 2 upside down, 3/4 landscape left/right
    std::string advertisingId;  // UUID text; all zeros when not available
    bool trackingAuthorized = false;
    bool advertisingTrackingEnabled = false;
    std::string vendorId;       // UUID text, one per process
};

// The one provider of device facts. By default they come from this machine where
// it has the fact (uname, boot time, host name, memory, the CPU the program was
// built for) and from the host's default profile for the rest: a 667 x 375 point
// landscape screen at scale 2, system version "15.0", no advertising identifier
// and no tracking. Tests and the host install their own facts. Main thread
// only.
class Device {
public:
    static DeviceInfo current();
    static void install(DeviceInfo info);
    // Back to this machine's facts.
    static void reset();

    // Whether the major number of the system version is at least major.
    static bool systemVersionAtLeast(int major);
};

}  // namespace base
