/*
 * Answers what device the program runs on, as one DeviceInfo value. A profile put in place by
 * install() wins as a whole; without one, each request builds a new value from the system's own
 * sources and fixed defaults. Callers receive copies, so a later install() or reset() does not
 * change what they hold. The shared slot has no lock, which is why its users assert the main
 * thread first.
 */
#include "platform/base/Device.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <fstream>

#include "platform/base/MainThread.h"
#include "platform/base/Random.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"

namespace base {

namespace {

constexpr const char* kAllZeroId = "00000000-0000-0000-0000-000000000000";

std::optional<DeviceInfo> installedInfo;

int buildCpuType() {
#if defined(__x86_64__)
    return 0x1000007;
#elif defined(__i386__)
    return 7;
#elif defined(__aarch64__)
    return 0x100000c;
#elif defined(__arm__)
    return 12;
#else
    return 0;
#endif
}

// The first line of a small system file, trimmed; "" when it cannot be read.
std::string firstLineOf(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    line.erase(std::find(line.begin(), line.end(), '\0'), line.end());  // device-tree strings end in NUL
    return trim(line);
}

// The board's product name: the closest fact this machine has to a hardware model.
std::string hardwareModel() {
    std::string model = firstLineOf("/sys/class/dmi/id/product_name");
    // Boards described by a device tree have no DMI entry, so the second file answers there; the
    // result is empty when neither can be read.
    return model.empty() ? firstLineOf("/proc/device-tree/model") : model;
}

std::optional<int64_t> bootTime() {
    std::ifstream stat("/proc/stat");
    std::string line;
    while (std::getline(stat, line)) {
        // "btime " is six characters long, so the text from index 6 on is the number.
        if (hasPrefix(line, "btime ")) return integerValue(std::string_view(line).substr(6));
    }
    struct sysinfo info {};
    // Without a btime line the boot time is the current clock minus the uptime, in whole seconds;
    // it can therefore differ slightly between calls.
    if (sysinfo(&info) == 0) return static_cast<int64_t>(std::time(nullptr)) - info.uptime;
    return std::nullopt;
}

int32_t physicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // The product is formed in floating point because it may not fit a 32-bit long; 8 GiB, for
    // example, ends as INT32_MAX.
    const long double bytes = static_cast<long double>(pages) * pageSize;
    return bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
}

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    // A cut-off name may come back without a terminator; the last byte, zeroed and kept out of the
    // size passed, supplies it.
    if (gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

const std::string& processVendorId() {
    // Created at the first call and kept, so repeated calls of machineDefaults() report the same
    // id.
    static const std::string id = Random::uuidString();
    return id;
}

DeviceInfo machineDefaults() {
    DeviceInfo info;
    struct utsname names {};
    if (uname(&names) == 0) info.machine = names.machine;
    info.systemVersion = "15.0";
    info.hwModel = hardwareModel();
    info.hwMachine = info.machine;
    info.physicalMemory = physicalMemory();
    info.bootTime = bootTime();
    info.deviceName = hostName();
    info.cpuType = buildCpuType();
    info.screenWidth = 667;
    info.screenHeight = 375;
    info.screenScale = 2;
    info.statusBarOrientation = 3;
    info.advertisingId = kAllZeroId;
    info.vendorId = processVendorId();
    return info;
}

}  // namespace

DeviceInfo Device::current() {
    BASE_ASSERT_MAIN_THREAD();
    if (installedInfo) return *installedInfo;
    return machineDefaults();
}

void Device::install(DeviceInfo info) {
    BASE_ASSERT_MAIN_THREAD();
    installedInfo = std::move(info);
}

void Device::reset() {
    BASE_ASSERT_MAIN_THREAD();
    installedInfo.reset();
}

bool Device::systemVersionAtLeast(int major) {
    return intValue(current().systemVersion) >= major;
}

}  // namespace base
