/*
 * Checks the device identifier derived from hardware and system facts. A fixed set of facts is
 * installed as the device, so part of the result can be recomputed in the test, and then one fact
 * at a time is changed to see which half of the identifier moves. The installed facts outlive a
 * single call, so TearDown resets them before the base fixture is torn down.
 */
#include <gtest/gtest.h>

#include "core/VZJHDeviceInfoUUID.h"
#include "platform/base/Device.h"
#include "platform/base/Md5.h"
#include "platform/base/Pattern.h"
#include "platform/base/Text.h"
#include "tests/support/PlatformTest.h"

class VZJHDeviceInfoUUIDTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        facts_.systemVersion = "15.0";
        facts_.hwModel = "J71AP";
        facts_.hwMachine = "iPhone10,4";
        facts_.physicalMemory = 2147483647;
        facts_.bootTime = 1779990000;
        facts_.deviceName = "Phone";
        facts_.screenWidth = 667;
        facts_.screenHeight = 375;
        base::Device::install(facts_);
    }
    void TearDown() override {
        base::Device::reset();
        PlatformTest::TearDown();
    }
    std::string fingerprintWith(const std::function<void(base::DeviceInfo&)>& change) {
        // Works on a copy of facts_, so changes from earlier calls do not add up.
        base::DeviceInfo changed = facts_;
        change(changed);
        base::Device::install(changed);
        return VZJHDeviceInfoUUID::createDeviceInfoUUID();
    }
    // The first 8 bytes come from the long side, hardware, dates and storage; the
    // last 8 from the short side, system version, boot window and device name.
    static std::string firstHalf(const std::string& id) { return id.substr(0, 18); }
    // Of the 36 characters, 0 to 17 are the first three groups and 18 is the hyphen between the
    // halves, so the second half starts at 19.
    static std::string lastHalf(const std::string& id) { return id.substr(19); }

    base::DeviceInfo facts_;
};

TEST_F(VZJHDeviceInfoUUIDTest, UpperCaseHexInGroups) {
    const std::string id = VZJHDeviceInfoUUID::createDeviceInfoUUID();
    EXPECT_TRUE(base::Pattern("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}").matchesWhole(id)) << id;
    EXPECT_EQ(VZJHDeviceInfoUUID::createDeviceInfoUUID(), id);
}

TEST_F(VZJHDeviceInfoUUIDTest, LastHalfIsTheMiddleOfTheShortSideDigest) {
    // Boot time 1779990000 gives the window 177999; "%f" writes six decimals.
    const std::string digest = base::Md5::hex("375.000000,15.0,177999,Phone");
    // The digest has 32 hex digits; digits 8 to 23 are used, split 4 and 12 to match the last two
    // groups.
    const std::string expected = base::toUpperAscii(digest.substr(8, 4) + "-" + digest.substr(12, 12));
    EXPECT_EQ(lastHalf(VZJHDeviceInfoUUID::createDeviceInfoUUID()), expected);
}

TEST_F(VZJHDeviceInfoUUIDTest, WhichFactsMoveWhichHalf) {
    const std::string base = VZJHDeviceInfoUUID::createDeviceInfoUUID();
    struct Case {
        const char* fact;
        std::function<void(base::DeviceInfo&)> change;
        bool firstChanges;
        bool lastChanges;
    };
    // The boot window is the boot time divided by 10000 with the remainder dropped: 1779999999
    // still gives 177999, and 1780000000 gives 178000. Swapping 667 and 375 changes nothing
    // because the sides are told apart by length, not by axis.
    const Case cases[] = {
        {"device name", [](base::DeviceInfo& d) { d.deviceName = "Other"; }, false, true},
        {"system update", [](base::DeviceInfo& d) { d.systemVersion = "15.1"; }, false, true},
        {"restart in the same window", [](base::DeviceInfo& d) { d.bootTime = 1779999999; }, false, false},
        {"restart in a new window", [](base::DeviceInfo& d) { d.bootTime = 1780000000; }, false, true},
        {"boot time unknown", [](base::DeviceInfo& d) { d.bootTime.reset(); }, false, true},
        {"memory", [](base::DeviceInfo& d) { d.physicalMemory = 1; }, true, false},
        {"hardware model", [](base::DeviceInfo& d) { d.hwModel = "D22AP"; }, true, false},
        {"rotated screen", [](base::DeviceInfo& d) { std::swap(d.screenWidth, d.screenHeight); }, false, false},
    };
    for (const Case& c : cases) {
        const std::string id = fingerprintWith(c.change);
        EXPECT_EQ(firstHalf(id) != firstHalf(base), c.firstChanges) << c.fact;
        EXPECT_EQ(lastHalf(id) != lastHalf(base), c.lastChanges) << c.fact;
    }
}
