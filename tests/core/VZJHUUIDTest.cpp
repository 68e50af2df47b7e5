/*
 * Checks which identifier VZJHUUID hands out and where it is kept afterwards. The device tests
 * prepare a keychain entry and a base::Device with chosen tracking flags, ask for an identifier,
 * then read the keychain directly to see that the returned value is also the kept one. The
 * fingerprint comes first, then an earlier kept identifier, then the advertising identifier, and a
 * random UUID last.
 */
#include <gtest/gtest.h>

#include "core/VZJHDeviceInfoUUID.h"
#include "core/VZJHKeyChain.h"
#include "core/VZJHUUID.h"
#include "platform/base/Device.h"
#include "platform/base/Pattern.h"
#include "platform/base/Random.h"
#include "platform/base/UserDefaults.h"
#include "tests/support/PlatformTest.h"

namespace {

constexpr char kAdvertisingId[] = "AD000000-1111-2222-3333-444444444444";
constexpr char kEarlier[] = "EA000000-1111-2222-3333-444444444444";

// Tests the shape only, in upper-case hex, so a caller that must rule out kZeroIdentifier compares
// against it separately.
bool isUuid(const std::string& text) {
    static const base::Pattern kUuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    return kUuid.matchesWhole(text);
}

}  // namespace

class VZJHUUIDTest : public testsupport::PlatformTest {
protected:
    void TearDown() override {
        base::Device::reset();
        base::Random::reset();
        PlatformTest::TearDown();
    }
    // Starts from a copy of the current device and changes four fields, so the others, such as
    // vendorId, keep their values.
    static void installAdvertising(const char* systemVersion, bool authorized, bool trackingEnabled,
                                   const char* advertisingId = kAdvertisingId) {
        base::DeviceInfo device = base::Device::current();
        device.systemVersion = systemVersion;
        device.trackingAuthorized = authorized;
        device.advertisingTrackingEnabled = trackingEnabled;
        device.advertisingId = advertisingId;
        base::Device::install(device);
    }
    static std::optional<std::string> kept() { return VZJHKeyChain::getDataWithServiceDomain(VZJHUUID::kDeviceDomain); }
};

TEST_F(VZJHUUIDTest, FingerprintIsTheIdentifierAndIsKept) {
    const std::string id = VZJHUUID::uuidForDevice();
    EXPECT_EQ(id, VZJHDeviceInfoUUID::createDeviceInfoUUID());
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(kept(), id);
    // The second call finds an entry already kept and must still give the same identifier.
    EXPECT_EQ(VZJHUUID::uuidForDevice(), id);
}

// With a fingerprint at hand the kept entry is overwritten; it wins only when the fingerprint is
// empty, as in the next test.
TEST_F(VZJHUUIDTest, FingerprintReplacesAnEarlierKeptIdentifier) {
    VZJHKeyChain::setData(kEarlier, VZJHUUID::kDeviceDomain);
    const std::string id = VZJHUUID::uuidForDevice();
    EXPECT_NE(id, kEarlier);
    EXPECT_EQ(kept(), id);
}

TEST_F(VZJHUUIDTest, FallBacksWithoutAFingerprint) {
    struct Case {
        const char* name;
        std::optional<std::string> kept;  // in the store before
        const char* systemVersion;
        bool authorized;
        bool trackingEnabled;
        const char* expected;  // nullptr: a random UUID
    };
    // Each row falls through until a source is usable. For example, 13.0 with nothing kept and
    // tracking limited gets no advertising identifier, although authorized is true, and so ends at
    // a random UUID.
    const Case cases[] = {
        {"earlier identifier wins", kEarlier, "15.0", true, true, kEarlier},
        {"zero identifier kept, no tracking permission", VZJHUUID::kZeroIdentifier, "15.0", false, true, nullptr},
        {"empty kept, tracking authorized", "", "15.0", true, false, kAdvertisingId},
        {"nothing kept, older system with tracking", std::nullopt, "13.0", false, true, kAdvertisingId},
        {"nothing kept, older system, tracking limited", std::nullopt, "13.0", true, false, nullptr},
        {"nothing kept, very old system", std::nullopt, "9.3", false, false, kAdvertisingId},
    };
    for (const Case& c : cases) {
        // Every row leaves its result in the keychain, so without this delete a "nothing kept" row
        // would get the identifier of the row before.
        VZJHKeyChain::deleteDataWithServiceDomain(VZJHUUID::kDeviceDomain);
        // Tests whether the optional is set, not whether the text is empty, so the "" row really
        // stores an empty entry.
        if (c.kept) VZJHKeyChain::setData(*c.kept, VZJHUUID::kDeviceDomain);
        installAdvertising(c.systemVersion, c.authorized, c.trackingEnabled);
        const std::string id = VZJHUUID::uuidForDeviceWithFingerprint("");
        if (c.expected) {
            EXPECT_EQ(id, c.expected) << c.name;
        } else {
            EXPECT_TRUE(isUuid(id)) << c.name;
            EXPECT_NE(id, VZJHUUID::kZeroIdentifier) << c.name;
        }
        EXPECT_EQ(kept(), id) << c.name;
    }
}

TEST_F(VZJHUUIDTest, AdvertisingIdentifierFollowsTheTrackingRules) {
    struct Case {
        const char* systemVersion;
        bool authorized;
        bool trackingEnabled;
        const char* expected;
    };
    // The two flags are opposed in the first four rows, so reading the wrong one fails. 14.0
    // follows authorized, 10.0 and 12.4 follow trackingEnabled, and 9.0 gives the identifier with
    // both off.
    const Case cases[] = {
        {"14.0", true, false, kAdvertisingId},   {"14.0", false, true, VZJHUUID::kZeroIdentifier},
        {"10.0", false, true, kAdvertisingId},   {"12.4", true, false, VZJHUUID::kZeroIdentifier},
        {"9.0", false, false, kAdvertisingId},
    };
    for (const Case& c : cases) {
        installAdvertising(c.systemVersion, c.authorized, c.trackingEnabled);
        EXPECT_EQ(VZJHUUID::uuidForIDFA(), c.expected) << c.systemVersion;
    }
}

TEST_F(VZJHUUIDTest, KeptRandomIdentifiers) {
    const std::string keychain = VZJHUUID::uuidForKeychain();
    EXPECT_TRUE(isUuid(keychain));
    EXPECT_EQ(VZJHUUID::uuidForKeychain(), keychain);
    EXPECT_EQ(VZJHKeyChain::getDataWithServiceDomain(VZJHUUID::kServiceDomain), keychain);

    const std::string install = VZJHUUID::uuidForInstall();
    EXPECT_TRUE(isUuid(install));
    EXPECT_EQ(VZJHUUID::uuidForInstall(), install);
    // The install identifier is kept in user defaults, whereas the one above is kept in the
    // keychain.
    EXPECT_EQ(base::UserDefaults::standard().string(VZJHUUID::kInstallKey), install);

    const std::string appOpen = VZJHUUID::uuidForAppOpen();
    EXPECT_TRUE(isUuid(appOpen));
    EXPECT_EQ(VZJHUUID::uuidForAppOpen(), appOpen);
    EXPECT_EQ(VZJHUUID::shareManager().appOpenUUID(), appOpen);
    // Compares addresses: both calls must return the same object, since it holds the app-open
    // identifier.
    EXPECT_EQ(&VZJHUUID::shareManager(), &VZJHUUID::shareManager());
    EXPECT_EQ(VZJHUUID::uuidForIDFV(), base::Device::current().vendorId);
}
