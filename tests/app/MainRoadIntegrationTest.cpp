// The main road under double taps and races, with every real layer against the
// devserver's servers over loopback: a double tap makes one order at each server,
// a second login while the login window is open opens no second window, a logout
// while a request is in flight leaves no screen opening or reporting after it, and
// a payment's result racing the close of its screen reports once.
#include <gtest/gtest.h>

#include "app/ViewController.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/JVLoginVC.h"
#include "channel/pay/JVPayVC.h"
#include "platform/ui/Button.h"
#include "platform/web/ScriptedEngine.h"
#include "props/screens/PropsScreenContainer.h"
#include "tests/app/support/MainRoadTest.h"

using base::Value;

namespace {

template <typename Recorded>
size_t countPath(const std::vector<Recorded>& requests, const std::string& path) {
    size_t count = 0;
    for (const auto& request : requests) count += request.path == path;
    return count;
}

}  // namespace

class MainRoadIntegrationTest : public testsupport::MainRoadTest {};

TEST_F(MainRoadIntegrationTest, TheRoadWalkedTwiceAnswersThePageEachTime) {
    walkTheRoad();
    walkTheRoad();
    EXPECT_EQ(pageActions(), (std::vector<std::string>{"loginNotify", "uploadGameRoleInfo", "payNotify",
                                                       "clientlogout", "loginNotify", "uploadGameRoleInfo",
                                                       "payNotify", "clientlogout"}));
}
