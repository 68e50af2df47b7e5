#include <gtest/gtest.h>

#include "platform/base/Device.h"
#include "platform/host/DeviceProfile.h"
#include "platform/ui/Screen.h"

using host::DeviceProfile;

TEST(DeviceProfileTest, TheTableOfProfiles) {
    struct Case {
        const char* name;
        ui::Size size;
        ui::EdgeInsets insets;
        bool portrait;
    };
    const Case cases[] = {
        {"default", {667, 375}, {}, false},
        {"x", {812, 375}, {0, 44, 0, 44}, false},
        {"portrait", {375, 667}, {}, true},
        {"x-portrait", {375, 812}, {44, 0, 34, 0}, true},
    };
    for (const auto& c : cases) {
        const auto profile = DeviceProfile::named(c.name);
        ASSERT_TRUE(profile) << c.name;
        EXPECT_EQ(profile->name(), c.name);
        EXPECT_EQ(profile->size(), c.size) << c.name;
        EXPECT_EQ(profile->safeAreaInsets(), c.insets) << c.name;
        EXPECT_EQ(profile->scale(), 2) << c.name;
        EXPECT_EQ(profile->isPortrait(), c.portrait) << c.name;
    }
    EXPECT_EQ(DeviceProfile::names(), (std::vector<std::string>{"default", "x", "portrait", "x-portrait"}));
    EXPECT_EQ(DeviceProfile::defaultProfile().name(), "default");
}

TEST(DeviceProfileTest, UnknownNamesHaveNoProfile) {
    for (const char* name : {"", "X", "phone", "default ", "x-landscape"})
        EXPECT_FALSE(DeviceProfile::named(name)) << name;
}

TEST(DeviceProfileTest, InstallingMakesItTheScreenTheLayersSee) {
    DeviceProfile::named("x-portrait")->install();
    EXPECT_EQ(ui::Screen::bounds(), ui::Rect(0, 0, 375, 812));
    EXPECT_EQ(ui::Screen::scale(), 2);
    EXPECT_EQ(ui::Screen::safeAreaInsets(), (ui::EdgeInsets{44, 0, 34, 0}));
    EXPECT_EQ(base::Device::current().statusBarOrientation, 1);

    DeviceProfile::named("x")->install();
    EXPECT_EQ(ui::Screen::bounds(), ui::Rect(0, 0, 812, 375));
    EXPECT_EQ(base::Device::current().statusBarOrientation, 3);

    base::Device::reset();
    ui::Screen::setSafeAreaInsets({});
}
