/*
 * Checks the props entry that the fixture has already installed, reached through
 * PropsEntry::current(). Data set on the SDK singleton must come back through the entry, an order
 * given to the entry must reach the SDK's delegate, and popLogic must put a queued pop on the
 * window.
 */
#include "props/sdk/PropsEntryBinding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/BootSamples.h"
#include "props/core/PropsEntry.h"
#include "props/core/VZJHCountdown.h"
#include "props/core/VZPropsSDKDelegate.h"
#include "props/gifts/VZJHLimitTimePopView.h"
#include "props/sdk/VZJHTool.h"
#include "props/sdk/VZPropsSDK.h"
#include "tests/props/support/PropsBootTest.h"

namespace {

// The host as the props entry meets it: the orders handed over.
class OrderHost : public VZPropsSDKDelegate {
public:
    void props_order(const std::string& orderJson) override { orders.push_back(orderJson); }
    void props_rechargeCallBack(const std::string&) override {}

    std::vector<std::string> orders;
};

class PropsEntryBindingTest : public testsupport::PropsBootTest {};

TEST_F(PropsEntryBindingTest, TheSetUpInstallsTheBindingOverTheSdksTextsDelegateAndScheduler) {
    auto host = std::make_shared<OrderHost>();
    VZPropsSDK& sdk = VZPropsSDK::sharedInstance();
    sdk.setDelegate(host);
    sdk.props_initDatasWithDevicesInfo("device-1", "512");
    PropsEntry& entry = PropsEntry::current();
    // The pointer form of the cast yields null for another entry type, so a wrong installation
    // stops the test here instead of throwing.
    ASSERT_TRUE(dynamic_cast<PropsEntryBinding*>(&entry));
    EXPECT_EQ(entry.devicesInfo(), "device-1");
    EXPECT_EQ(entry.platformId(), "512");

    entry.props_order(R"({"good_id":"7"})");
    EXPECT_EQ(host->orders, std::vector<std::string>{R"({"good_id":"7"})"});

    // A reported role opens the scheduler's gates; the binding runs it.
    sdk.props_roleUpdateWithRoleModel(role());
    drain();
    VZJHCountdown::shareInstance().cancelTimer(VZJHCountdown::kLuckTime);
    // The queue is filled before popLogic runs; the single entry "2" must give exactly one
    // limit-time pop view.
    VZJHTool::storePopQueue({"2"});
    entry.popLogic();
    EXPECT_EQ(onWindow<VZJHLimitTimePopView>().size(), 1u);
}

}  // namespace
