#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sdkkit/VZJSuperRoleModel.h"
#include "props/core/VZPropsSDKDelegate.h"

// The props SDK's entry: one instance for the process, set up by the aggregation
// core at launch with the device identifier and the platform id, which the props
// client sends with every request; told of accepted roles, paid orders and logout;
// asked to open its three screens. Used on the main queue.
//
// Each misuse the crash guard catches becomes, once a role has been reported, a crash
// report uploaded by PropsCrashReports.
//
// FIXME: the boot request, the pop-up queue, the countdowns, the screens and the
// notifications come with the props SDK's boot and screens. Until then it keeps the
// set-up texts, the delegate and the role, reports crashes, and every other
// operation does nothing.
class VZPropsSDK : public std::enable_shared_from_this<VZPropsSDK> {
public:
    static VZPropsSDK& sharedInstance();

    // Keeps both texts for the requests of the props client and becomes the crash
    // guard's handler for the kinds of kGuardedMisuse; each catch is reported on the
    // main queue with the role of the last accepted role report.
    void props_initDatasWithDevicesInfo(const std::string& devicesInfo, const std::string& platformId);
    std::shared_ptr<VZPropsSDKDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VZPropsSDKDelegate> delegate) { delegate_ = std::move(delegate); }

    // An accepted role report: kept as the role of every props request and crash
    // report; crash reports still stored from earlier go out again.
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
    // The role of the last accepted role report; none before the first. Logout keeps it.
    const std::optional<VZJSuperRoleModel>& roleModel() const { return roleModel_; }

private:
    // Unrecognised messages, dictionaries, arrays and sets, the notification centre
    // and strings.
    static constexpr long kGuardedMisuse = 398;

    VZPropsSDK() = default;
    void registerWithCrashGuard();

    std::optional<std::string> devicesInfo_;
    std::optional<std::string> platformId_;
    std::weak_ptr<VZPropsSDKDelegate> delegate_;
    std::optional<VZJSuperRoleModel> roleModel_;
};
