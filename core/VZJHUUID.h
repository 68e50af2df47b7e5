#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The device identifier that the aggregation and game-service servers know a device
// by: the device fingerprint, else the identifier kept in the secure store, else
// the advertising identifier, else a random UUID. The chosen value is written back
// to the store item "VZJHUUID-KeyChain-Device-Idfa" on every call; nothing is kept in
// memory. The all-zero identifier counts as missing.
class VZJHUUID {
public:
    static constexpr char kDeviceDomain[] = "VZJHUUID-KeyChain-Device-Idfa";
    static constexpr char kServiceDomain[] = "VZJHUUID-KeyChain-ServiceDomain";
    static constexpr char kInstallKey[] = "VZJHUUID-Install";
    static constexpr char kZeroIdentifier[] = "00000000-0000-0000-0000-000000000000";

    // The device identifier; the empty text only when even a random UUID failed.
    static std::string uuidForDevice();
    // The choice uuidForDevice makes for a given fingerprint (an empty one walks the
    // fall-backs), with the same store writes.
    static std::string uuidForDeviceWithFingerprint(std::string_view fingerprint);
    // The device fingerprint (VZJHDeviceInfoUUID).
    static std::string uuidForDeviceInfo();
    // The advertising identifier when tracking allows it, else the all-zero one.
    static std::string uuidForIDFA();
    // A new random UUID, upper case with hyphens.
    static std::string uuid();
    // A random UUID kept in the store item "VZJHUUID-KeyChain-ServiceDomain", made
    // when missing or empty.
    static std::string uuidForKeychain();
    // A random UUID kept under the user-defaults key "VZJHUUID-Install", made when
    // missing or empty.
    static std::string uuidForInstall();
    // A random UUID kept for the life of the process.
    static std::string uuidForAppOpen();
    // The vendor identifier.
    static std::string uuidForIDFV();

    static VZJHUUID& shareManager();

    const std::optional<std::string>& appOpenUUID() const { return appOpenUUID_; }
    void setAppOpenUUID(std::string uuid) { appOpenUUID_ = std::move(uuid); }

private:
    VZJHUUID() = default;
    std::optional<std::string> appOpenUUID_;
};
