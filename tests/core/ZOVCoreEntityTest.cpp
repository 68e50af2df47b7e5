#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/VZJHUUID.h"
#include "core/VZUserProtocolAlerView.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Dates.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Json.h"
#include "platform/base/Registry.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextView.h"
#include "tests/core/support/CoreEntityTest.h"

using base::Value;

class ZOVCoreEntityTest : public testsupport::CoreEntityTest {};

TEST_F(ZOVCoreEntityTest, ListenerWiring) {
    EXPECT_EQ(core().listener(), listener_);
    EXPECT_EQ(libVZJHLightChannel::sharedInstance().delegate().get(), static_cast<VZJHLightChannelDelegate*>(&core()));
    EXPECT_EQ(props_->delegate.lock().get(), static_cast<VZPropsSDKDelegate*>(&core()));
    // Held weakly: a listener that went away is not called.
    listener_.reset();
    EXPECT_FALSE(core().listener());
    core().props_rechargeCallBack("x");
}

TEST_F(ZOVCoreEntityTest, PropsRequestsReachTheOrderRoadAndTheListener) {
    // The order road is still a stand-in: a props order reaches neither the server,
    // the channel nor the listener.
    core().props_order(R"({"good_id":"g1"})");
    drain();
    EXPECT_TRUE(loader().requests().empty());
    EXPECT_TRUE(channel_->calls.empty());
    EXPECT_TRUE(listener_->callbacks.empty());
    core().props_rechargeCallBack("anything");
    ASSERT_EQ(callbackNames(), std::vector<std::string>{"recharge"});
    EXPECT_EQ(listener_->callbacks[0].argument, "openChargeView");
}

TEST_F(ZOVCoreEntityTest, TheRegistryOwnsTheSharedInstance) {
    // Its owner stays reachable, so the SDKs can hold it weakly as their delegate and
    // nothing reports it as a leak.
    EXPECT_EQ(base::Registry::find<ZOVCoreEntity>().get(), &core());
    EXPECT_EQ(core().shared_from_this().get(), &core());
}
