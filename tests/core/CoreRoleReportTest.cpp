#include <gtest/gtest.h>

#include "core/ZOVCoreEntity.h"
#include "tests/core/support/CoreEntityTest.h"

class CoreRoleReportTest : public testsupport::CoreEntityTest {};

// The role report is still a stand-in: a role and the channel's confirmation reach
// neither the server, the SDKs nor the listener.
TEST_F(CoreRoleReportTest, IsStillAStandIn) {
    core().vzjh_superRoleUpdate(R"({"role_id":"7","service_id":"1"})");
    core().vzjhChannel_getUpdateRoleCallBack({{"status", "success"}});
    drain();
    EXPECT_TRUE(loader().requests().empty());
    EXPECT_TRUE(channel_->calls.empty());
    EXPECT_TRUE(props_->calls.empty());
    EXPECT_TRUE(listener_->callbacks.empty());
    EXPECT_FALSE(core().guards().isRoleReport);
}
