#include <gtest/gtest.h>

#include "core/ZOVCoreEntity.h"
#include "tests/core/support/CoreEntityTest.h"

class CoreOrderTest : public testsupport::CoreEntityTest {};

// The order road is still a stand-in: an order and the pay centre's outcomes reach
// neither the server, the SDKs nor the listener.
TEST_F(CoreOrderTest, IsStillAStandIn) {
    core().vzjh_superOrder(R"({"good_id":"g1","money":"6"})");
    core().vzjhChannel_getPaySuccessCallBack({{"status", "success"}});
    core().vzjhChannel_getPayFailCallBack({{"status", "success"}});
    drain();
    EXPECT_TRUE(loader().requests().empty());
    EXPECT_TRUE(channel_->calls.empty());
    EXPECT_TRUE(props_->calls.empty());
    EXPECT_TRUE(listener_->callbacks.empty());
    EXPECT_FALSE(core().guards().isPayData);
}
