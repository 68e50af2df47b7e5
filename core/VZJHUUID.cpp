/*
 * Picks the identifier for a device and hands out other UUIDs that differ in how long they last.
 * The device choice walks from the fingerprint through the stored value and the advertising
 * identifier to a random one, and stores what it newly picks so that later calls can find it. The
 * keychain, install and app-open variants share one pattern: return the kept value, else make and
 * keep one.
 */
#include "core/VZJHUUID.h"

#include "core/VZJHDeviceInfoUUID.h"
#include "core/VZJHKeyChain.h"
#include "platform/base/Device.h"
#include "platform/base/Random.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/Registry.h"

namespace {

bool isMissing(const std::optional<std::string>& identifier) {
    return !identifier || identifier->empty() || *identifier == VZJHUUID::kZeroIdentifier;
}

}  // namespace

std::string VZJHUUID::uuidForDevice() { return uuidForDeviceWithFingerprint(uuidForDeviceInfo()); }

std::string VZJHUUID::uuidForDeviceWithFingerprint(std::string_view fingerprint) {
    if (!fingerprint.empty()) {
        // A fingerprint replaces whatever was stored, so a later call with an empty one still
        // returns it: "F1" and then "" both give "F1".
        VZJHKeyChain::setData(fingerprint, kDeviceDomain);
        return std::string(fingerprint);
    }
    std::optional<std::string> kept = VZJHKeyChain::getDataWithServiceDomain(kDeviceDomain);
    if (!isMissing(kept)) return *kept;
    const std::string advertising = uuidForIDFA();
    if (!isMissing(advertising)) {
        VZJHKeyChain::setData(advertising, kDeviceDomain);
        return advertising;
    }
    const std::string random = uuid();
    // An empty result is not stored, so the next call tries again.
    if (random.empty()) return "";
    VZJHKeyChain::setData(random, kDeviceDomain);
    return random;
}

std::string VZJHUUID::uuidForDeviceInfo() { return VZJHDeviceInfoUUID::createDeviceInfoUUID(); }

std::string VZJHUUID::uuidForIDFA() {
    const base::DeviceInfo device = base::Device::current();
    // Tested from the newest version down: version 15 meets both tests and must be judged by the
    // authorization, not by the older switch.
    if (base::Device::systemVersionAtLeast(14)) {
        return device.trackingAuthorized ? device.advertisingId : kZeroIdentifier;
    }
    if (base::Device::systemVersionAtLeast(10)) {
        return device.advertisingTrackingEnabled ? device.advertisingId : kZeroIdentifier;
    }
    return device.advertisingId;
}

std::string VZJHUUID::uuid() { return base::Random::uuidString(); }

std::string VZJHUUID::uuidForKeychain() {
    std::optional<std::string> kept = VZJHKeyChain::getDataWithServiceDomain(kServiceDomain);
    if (kept && !kept->empty()) return *kept;
    const std::string made = uuid();
    VZJHKeyChain::setData(made, kServiceDomain);
    return made;
}

std::string VZJHUUID::uuidForInstall() {
    base::UserDefaults& defaults = base::UserDefaults::standard();
    std::optional<std::string> kept = defaults.string(kInstallKey);
    if (kept && !kept->empty()) return *kept;
    const std::string made = uuid();
    defaults.setString(kInstallKey, made);
    return made;
}

std::string VZJHUUID::uuidForAppOpen() {
    VZJHUUID& manager = shareManager();
    // Kept on the shared instance, so a value given to setAppOpenUUID is returned from then on,
    // unless it is empty.
    if (!manager.appOpenUUID_ || manager.appOpenUUID_->empty()) manager.appOpenUUID_ = uuid();
    return *manager.appOpenUUID_;
}

std::string VZJHUUID::uuidForIDFV() { return base::Device::current().vendorId; }

VZJHUUID& VZJHUUID::shareManager() {
    return base::Registry::instance<VZJHUUID>([] { return std::shared_ptr<VZJHUUID>(new VZJHUUID()); });
}
