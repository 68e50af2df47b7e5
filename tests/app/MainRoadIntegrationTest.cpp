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
#include "channel/pay/JVWebPayVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "tests/support/UiTest.h"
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

TEST_F(MainRoadIntegrationTest, ADoubleTapOnPayMakesOneOrderAtEachServer) {
    logIn();
    reportRole();
    post("pay", sampleOrder());
    post("pay", sampleOrder());
    orderToThePayCentre();
    advance(0.5);
    EXPECT_EQ(countPath(aggregation_.requests(), "/order/index"), 1u);

    auto centre = payCentre();
    const size_t before = engine().scripts().size();
    testsupport::tap(centre->payBtn);
    testsupport::tap(centre->payBtn);
    ASSERT_TRUE(waitUntil([this, before] { return engine().scripts().size() > before; }));
    advance(2);
    EXPECT_EQ(countPath(channelServer_.requests(), ChannelPaths::kTtbpayBillionTtbnew), 1u);
    EXPECT_EQ(pageActions(), (std::vector<std::string>{"loginNotify", "uploadGameRoleInfo", "payNotify"}));
}

TEST_F(MainRoadIntegrationTest, ASecondLoginWhileTheLoginWindowIsOpenOpensNoSecondWindow) {
    openLoginWindow();
    // Past the core's re-entry guard, the page asks again.
    advance(4);
    post("login");
    advance(1);
    EXPECT_EQ(loginWindows().size(), 1u);
    logInInTheWindow();
    advance(1);
    EXPECT_TRUE(loginWindows().empty());
    EXPECT_EQ(pageActions(), std::vector<std::string>{"loginNotify"});
}

TEST_F(MainRoadIntegrationTest, ALogoutWhileTheOrderIsInFlightOpensNoPayCentreAfterIt) {
    logIn();
    reportRole();
    aggregation_.setFault("/order/index", ApiServer::Fault::Delay, 0.3);
    post("pay", sampleOrder());
    ASSERT_TRUE(waitUntil([this] { return countPath(aggregation_.requests(), "/order/index") == 1; }));
    logOut();
    clock().runUntil([] { return false; }, 0.6);
    advance(2);
    EXPECT_FALSE(payCentre());
    EXPECT_EQ(pageActions(), (std::vector<std::string>{"loginNotify", "uploadGameRoleInfo", "clientlogout"}));
}

TEST_F(MainRoadIntegrationTest, ALogoutWhileAPropsScreenIsLoadingOpensNoScreenAfterIt) {
    logIn();
    reportRole();
    advance(2);
    gameService_.setFault("/report/boot", ApiServer::Fault::Delay, 0.3);
    const size_t boots = countPath(gameService_.requests(), "/report/boot");
    post("openStore");
    ASSERT_TRUE(waitUntil([this, boots] { return countPath(gameService_.requests(), "/report/boot") > boots; }));
    logOut();
    clock().runUntil([] { return false; }, 0.6);
    advance(2);
    EXPECT_TRUE(propsScreens().empty());
}

TEST_F(MainRoadIntegrationTest, ALogoutWhileTheWeChatStatusPollIsPendingReportsAtMostOnce) {
    logIn();
    reportRole();
    channelServer_.setWeChatPaidAfterPolls(2);
    orderToThePayCentre();
    auto centre = payCentre();
    for (size_t row = 0; row < centre->dataSource.size() && centre->payStyle != 6; ++row) {
        if (base::integerValue(centre->dataSource[row]["z"]) != 6) continue;
        centre->tableView->selectRowAtIndexPath({0, static_cast<long>(row)}, false, ui::TableView::ScrollPosition::None);
        centre->didSelectRowAtIndexPath(*centre->tableView, {0, static_cast<long>(row)});
    }
    ASSERT_EQ(centre->payStyle, 6);
    testsupport::tap(centre->payBtn);
    ASSERT_TRUE(waitUntil([&centre] {
        return std::dynamic_pointer_cast<JVWebPayVC>(centre->navigationController()->topViewController()) != nullptr;
    }));
    auto page = std::dynamic_pointer_cast<JVWebPayVC>(centre->navigationController()->topViewController());
    page->webViewCallBack(*page);
    ASSERT_TRUE(waitUntil([this] { return countPath(channelServer_.requests(), ChannelPaths::kPayGetUserSuccess) == 1; }));
    channelServer_.setFault(ChannelPaths::kPayGetUserSuccess, ChannelServer::Fault::Delay, 0.3);
    logOut();
    centre->popAction();
    clock().runUntil([] { return false; }, 0.6);
    advance(10);
    size_t reports = 0;
    for (const std::string& action : pageActions()) reports += action == "payNotify";
    EXPECT_LE(reports, 1u);
}
