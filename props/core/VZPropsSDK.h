#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdkkit/VZJSuperRoleModel.h"
#include "props/core/VZPropsSDKDelegate.h"

// The props SDK's entry: one instance for the process, set up by the aggregation
// core at launch with the device identifier and the platform id, which the props
// client sends with every request; told of accepted roles, paid orders and logout;
// asked to open its three screens. Used on the main queue.
//
// FIXME: the boot request, the pop-up queue, the crash report upload, the countdowns,
// the screens and the notifications come with the props SDK's boot and screens.
// Until then every operation besides keeping the set-up texts and the delegate is
// only recorded (calls()), so the core can be built and tested against it.
class VZPropsSDK {
public:
    // One received call: the operation's name and its argument ("" when it has none).
    struct Call {
        std::string name;
        std::string argument;
    };

    static VZPropsSDK& sharedInstance();

    // Keeps both texts for the requests of the props client and becomes the crash
    // guard's handler for the kinds of kGuardedMisuse; each catch is recorded as a
    // "crash" call with its report type (the kind's number plus 200).
    void props_initDatasWithDevicesInfo(const std::string& devicesInfo, const std::string& platformId);
    std::shared_ptr<VZPropsSDKDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VZPropsSDKDelegate> delegate) { delegate_ = std::move(delegate); }

    // An accepted role report (recorded with its role_id and superrole_id).
    void props_roleUpdateWithRoleModel(const VZJSuperRoleModel& role);
    // A paid order.
    void postOrderNotification();
    void props_logout();
    // The gift-pack screen, the mall and the discount screen.
    void props_openPropsShop();
    void props_openResourceStore();
    void props_openSuperDiscount();

    // No value before the set-up.
    const std::optional<std::string>& devicesInfo() const { return devicesInfo_; }
    const std::optional<std::string>& platformId() const { return platformId_; }
    // Every call so far, oldest first, and the newest one's name ("" when none).
    const std::vector<Call>& calls() const { return calls_; }
    std::string lastCall() const { return calls_.empty() ? "" : calls_.back().name; }
    void clearCalls() { calls_.clear(); }

private:
    // Unrecognised messages, dictionaries, arrays and sets, the notification centre
    // and strings.
    static constexpr long kGuardedMisuse = 398;

    VZPropsSDK() = default;
    void record(std::string name, std::string argument = "");
    void registerWithCrashGuard();

    std::optional<std::string> devicesInfo_;
    std::optional<std::string> platformId_;
    std::weak_ptr<VZPropsSDKDelegate> delegate_;
    std::vector<Call> calls_;
};
