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
#include "platform/base/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextView.h"
#include "tests/core/support/CoreEntityTest.h"

using base::Value;

class CoreLogoutTest : public testsupport::CoreEntityTest {};

TEST_F(CoreLogoutTest, AccountCentreLogoutLogsTheGameOut) {
    launch();
    loader().respond(logInThroughTheChannel(),
                     jsonResponse({{"code", 200}, {"data", {{"super_user_id", "9001"}, {"token", "abcdef"}}}}));
    advance(0);
    ASSERT_EQ(core().super_user_id(), "9001");
    advance(3);
    core().vzjh_lightLoginStart();
    drain();
    channel_->failLogin(-9, "注销");
    drain();
    EXPECT_EQ(callbackNames(), (std::vector<std::string>{"login", "logout"}));
    EXPECT_EQ(listener_->callbacks.back().argument, "success");
    EXPECT_FALSE(core().super_user_id());
    EXPECT_EQ(props_->lastCall(), "props_logout");
    EXPECT_EQ(channel_->count("LoginOut"), 0u) << "the channel server is not told";
}

TEST_F(CoreLogoutTest, PageLogoutIsStillAStandIn) {
    launch();
    loader().respond(logInThroughTheChannel(),
                     jsonResponse({{"code", 200}, {"data", {{"super_user_id", "9001"}, {"token", "abcdef"}}}}));
    advance(0);
    const size_t calls = channel_->calls.size();
    core().vzjh_logout();
    drain();
    EXPECT_EQ(core().super_user_id(), "9001");
    EXPECT_EQ(channel_->calls.size(), calls);
    EXPECT_EQ(callbackNames(), std::vector<std::string>{"login"});
}
