/*
 * Checks the facts reported about the device. Device holds one set of them for the whole process:
 * install replaces it, current returns it, and reset goes back to defaults drawn from the machine
 * and a fixed profile. The fixture resets after each test, so facts installed by one cannot reach
 * the next.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <string>

#include "platform/base/Device.h"
#include "platform/base/Pattern.h"

using base::Device;
using base::DeviceInfo;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override { Device::reset(); }
};

}  // namespace

TEST_F(DeviceTest, DefaultsComeFromThisMachineAndTheHostProfile) {
    const DeviceInfo info = Device::current();
    struct utsname names {};
    ASSERT_EQ(uname(&names), 0);
    // One byte longer than the size passed to gethostname. A name that is cut short may come back
    // without a terminator, and the zeroed last byte supplies it.
    char host[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);

    EXPECT_EQ(info.machine, names.machine);
    EXPECT_EQ(info.hwMachine, names.machine);
    EXPECT_EQ(info.deviceName, host);
    EXPECT_EQ(info.systemVersion, "15.0");
    EXPECT_GT(info.physicalMemory, 0);
    ASSERT_TRUE(info.bootTime);
    EXPECT_GT(*info.bootTime, 0);
    EXPECT_LE(*info.bootTime, std::time(nullptr));
#if defined(__x86_64__)
    // The expected value follows the architecture the test is built for; on others it is not
    // checked.
    EXPECT_EQ(info.cpuType, 0x1000007);
#elif defined(__aarch64__)
    EXPECT_EQ(info.cpuType, 0x100000c);
#endif
    EXPECT_EQ(info.screenWidth, 667);
    EXPECT_EQ(info.screenHeight, 375);
    EXPECT_EQ(info.screenScale, 2);
    EXPECT_EQ(info.statusBarOrientation, 3);
    EXPECT_EQ(info.advertisingId, "00000000-0000-0000-0000-000000000000");
    EXPECT_FALSE(info.trackingAuthorized);
    EXPECT_FALSE(info.advertisingTrackingEnabled);
    // A version 4 UUID in capitals: the third group starts with 4 and the fourth with 8, 9, A or
    // B.
    const base::Pattern uuid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    EXPECT_TRUE(uuid.matchesWhole(info.vendorId)) << info.vendorId;
    EXPECT_EQ(Device::current().vendorId, info.vendorId);  // one per process
}

TEST_F(DeviceTest, InstalledFactsReplaceTheMachineUntilReset) {
    const std::string vendorId = Device::current().vendorId;
    DeviceInfo phone;
    phone.systemVersion = "13.7";
    phone.machine = "Phone10,4";
    phone.deviceName = "Test phone";
    phone.screenWidth = 375;
    phone.screenHeight = 812;
    phone.screenScale = 3;
    phone.statusBarOrientation = 1;
    Device::install(phone);
    const DeviceInfo info = Device::current();
    EXPECT_EQ(info.machine, "Phone10,4");
    EXPECT_EQ(info.deviceName, "Test phone");
    EXPECT_EQ(info.screenHeight, 812);
    // Installed facts are not merged with those of the machine: a field left unset stays empty,
    // although the defaults have a boot time.
    EXPECT_FALSE(info.bootTime);
    EXPECT_FALSE(Device::systemVersionAtLeast(14));

    Device::reset();
    EXPECT_EQ(Device::current().systemVersion, "15.0");
    EXPECT_EQ(Device::current().vendorId, vendorId);
}

TEST_F(DeviceTest, SystemVersionChecksReadTheMajorNumber) {
    struct Case {
        const char* version;
        int major;
        bool atLeast;
    };
    const Case cases[] = {
        {"15.0", 11, true}, {"15.0", 15, true},  {"15.0", 16, false}, {"13.7", 14, false},
        {"13.7", 13, true}, {"14", 14, true},    {"", 1, false},      {"beta", 1, false},
    };
    // Text without a leading number fails even for major version 1. Each install replaces the one
    // before, so no reset is needed between rounds.
    for (const auto& c : cases) {
        DeviceInfo info;
        info.systemVersion = c.version;
        Device::install(info);
        EXPECT_EQ(Device::systemVersionAtLeast(c.major), c.atLeast) << c.version << " >= " << c.major;
    }
}
