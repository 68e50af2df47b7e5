// The main road under double taps and races, with every real layer against the
// devserver's servers over loopback: a double tap makes one order at each server,
// a second login while the login window is open opens no second window, a logout
// while a request is in flight leaves no screen opening or reporting after it, an
// order that arrives while the account centre is open shows its pay centre over it,
// and a payment's result racing the close of its screen reports once.
#include <gtest/gtest.h>

#include "app/ViewController.h"
#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/HVJHelperBtn.h"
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

class MainRoadIntegrationTest : public testsupport::MainRoadTest {
protected:
    // Runs the main queue until every request sent has its reply handled.
    bool everyReplyArrived() {
        return road().waitUntil([this] { return loader_->inFlight() == 0; });
    }
    // Logs in, reports the role and has the page order; the aggregation server holds
    // the order's reply until its fault is lifted.
    void orderOnItsWay() {
        ASSERT_TRUE(road().logIn()) << road().failure();
        ASSERT_TRUE(road().reportRole()) << road().failure();
        aggregation_.setFault("/order/index", ApiServer::Fault::Hold);
        ASSERT_TRUE(road().post("pay", testsupport::MainRoad::sampleOrder()));
        ASSERT_TRUE(road().waitUntil([this] { return countPath(aggregation_.requests(), "/order/index") == 1; }));
    }
};

TEST_F(MainRoadIntegrationTest, TheRoadWalkedTwiceAnswersThePageEachTime) {
    ASSERT_TRUE(road().walk()) << road().failure();
    ASSERT_TRUE(road().walk()) << road().failure();
    EXPECT_EQ(road().pageActions(), (std::vector<std::string>{"loginNotify", "uploadGameRoleInfo", "payNotify",
                                                       "clientlogout", "loginNotify", "uploadGameRoleInfo",
                                                       "payNotify", "clientlogout"}));
}

// The channel forgets the account when its server answers the logout: a reply that
// comes late must not take the account of the next login with it.
TEST_F(MainRoadIntegrationTest, TheRoadWalkedAgainAfterASlowLogoutReplyLogsIn) {
    channelServer_.setFault(ChannelPaths::kLoginLogout, ChannelServer::Fault::Delay, 0.3);
    ASSERT_TRUE(road().walk()) << road().failure();
    ASSERT_TRUE(road().walk()) << road().failure();
    EXPECT_EQ(road().pageActions().size(), 8u);
}

TEST_F(MainRoadIntegrationTest, ADoubleTapOnPayMakesOneOrderAtEachServer) {
    ASSERT_TRUE(road().logIn()) << road().failure();
    ASSERT_TRUE(road().reportRole()) << road().failure();
    ASSERT_TRUE(road().post("pay", testsupport::MainRoad::sampleOrder()));
    ASSERT_TRUE(road().post("pay", testsupport::MainRoad::sampleOrder()));
    ASSERT_TRUE(road().waitUntil([this] { return road().payCentre() && road().payCentre()->payStyle == 1; }));
    advance(0.5);
    EXPECT_EQ(countPath(aggregation_.requests(), "/order/index"), 1u);

    auto centre = road().payCentre();
    const size_t before = road().engine().scripts().size();
    testsupport::tap(centre->payBtn);
    testsupport::tap(centre->payBtn);
    ASSERT_TRUE(road().waitUntil([this, before] { return road().engine().scripts().size() > before; }));
    advance(2);
    EXPECT_EQ(countPath(channelServer_.requests(), ChannelPaths::kTtbpayBillionTtbnew), 1u);
    EXPECT_EQ(road().pageActions(), (std::vector<std::string>{"loginNotify", "uploadGameRoleInfo", "payNotify"}));
}

TEST_F(MainRoadIntegrationTest, ASecondLoginWhileTheLoginWindowIsOpenOpensNoSecondWindow) {
    ASSERT_TRUE(road().openLoginWindow()) << road().failure();
    // Past the core's re-entry guard, the page asks again.
    advance(4);
    ASSERT_TRUE(road().post("login"));
    advance(1);
    EXPECT_EQ(road().loginWindows().size(), 1u);
    ASSERT_TRUE(road().logInInTheWindow()) << road().failure();
    advance(1);
    EXPECT_TRUE(road().loginWindows().empty());
    EXPECT_EQ(road().pageActions(), std::vector<std::string>{"loginNotify"});
}

TEST_F(MainRoadIntegrationTest, ALogoutWhileTheOrderIsInFlightOpensNoPayCentreAfterIt) {
    ASSERT_NO_FATAL_FAILURE(orderOnItsWay());
    ASSERT_TRUE(road().logOut()) << road().failure();
    aggregation_.setFault("/order/index", ApiServer::Fault::None);
    ASSERT_TRUE(everyReplyArrived());
    advance(2);
    EXPECT_FALSE(road().payCentre());
    EXPECT_EQ(road().pageActions(), (std::vector<std::string>{"loginNotify", "uploadGameRoleInfo", "clientlogout"}));
}

// The player taps buy and opens the account centre from the floating button while
// the order is on its way: the pay centre shows over the account centre, its
// payment reports to the page once, and the account centre is still there after.
TEST_F(MainRoadIntegrationTest, AnOrderThatArrivesWhileTheAccountCentreIsOpenIsPaidOverIt) {
    ASSERT_NO_FATAL_FAILURE(orderOnItsWay());
    HVJHelperBtn::shared()->doShowHelperVC();
    auto accountCentre = std::dynamic_pointer_cast<JVSuTabBarVC>(controller_->presentedViewController());
    ASSERT_TRUE(accountCentre);
    aggregation_.setFault("/order/index", ApiServer::Fault::None);
    ASSERT_TRUE(road().waitUntil([this] { return road().payCentre() && road().payCentre()->payStyle == 1; }))
        << "no pay centre; the page heard: " << testing::PrintToString(road().pageActions());
    EXPECT_EQ(road().payCentre()->navigationController()->presentingViewController(), accountCentre);
    ASSERT_TRUE(road().payWithCoins()) << road().failure();
    ASSERT_TRUE(everyReplyArrived());
    advance(2);
    EXPECT_EQ(road().pageActions(), (std::vector<std::string>{"loginNotify", "uploadGameRoleInfo", "payNotify"}));
    EXPECT_EQ(controller_->presentedViewController(), accountCentre);
}

TEST_F(MainRoadIntegrationTest, ALogoutWhileAPropsScreenIsLoadingOpensNoScreenAfterIt) {
    ASSERT_TRUE(road().logIn()) << road().failure();
    ASSERT_TRUE(road().reportRole()) << road().failure();
    advance(2);
    gameService_.setFault("/report/boot", ApiServer::Fault::Hold);
    const size_t boots = countPath(gameService_.requests(), "/report/boot");
    ASSERT_TRUE(road().post("openStore"));
    ASSERT_TRUE(road().waitUntil([this, boots] { return countPath(gameService_.requests(), "/report/boot") > boots; }));
    ASSERT_TRUE(road().logOut()) << road().failure();
    gameService_.setFault("/report/boot", ApiServer::Fault::None);
    ASSERT_TRUE(everyReplyArrived());
    advance(2);
    EXPECT_TRUE(road().propsScreens().empty());
}

// After a logout the page's store actions open nothing for the account that left:
// the props screens wait for the next login's role report, and then open for it.
TEST_F(MainRoadIntegrationTest, AfterALogoutTheStoreActionsOpenNothingUntilTheNextRoleReport) {
    ASSERT_TRUE(road().logIn()) << road().failure();
    ASSERT_TRUE(road().reportRole()) << road().failure();
    ASSERT_TRUE(road().logOut()) << road().failure();
    ASSERT_TRUE(everyReplyArrived());
    advance(2);
    const size_t boots = countPath(gameService_.requests(), "/report/boot");
    for (const char* action : {"openStore", "openResourseStore", "onOpenSuperDiscount"}) {
        ASSERT_TRUE(road().post(action));
    }
    ASSERT_TRUE(everyReplyArrived());
    advance(2);
    EXPECT_TRUE(road().propsScreens().empty());
    EXPECT_EQ(countPath(gameService_.requests(), "/report/boot"), boots) << "nothing is asked for the role that left";

    ASSERT_TRUE(road().logIn()) << road().failure();
    ASSERT_TRUE(road().reportRole()) << road().failure();
    ASSERT_TRUE(road().post("openStore"));
    EXPECT_TRUE(road().waitUntil([this] { return !road().propsScreens().empty(); }));
}

TEST_F(MainRoadIntegrationTest, ALogoutWhileTheWeChatStatusPollIsPendingReportsAtMostOnce) {
    ASSERT_TRUE(road().logIn()) << road().failure();
    ASSERT_TRUE(road().reportRole()) << road().failure();
    channelServer_.setWeChatPaidAfterPolls(2);
    ASSERT_TRUE(road().orderToThePayCentre()) << road().failure();
    auto centre = road().payCentre();
    for (size_t row = 0; row < centre->dataSource.size() && centre->payStyle != 6; ++row) {
        if (base::integerValue(centre->dataSource[row]["z"]) != 6) continue;
        centre->tableView->selectRowAtIndexPath({0, static_cast<long>(row)}, false, ui::TableView::ScrollPosition::None);
        centre->didSelectRowAtIndexPath(*centre->tableView, {0, static_cast<long>(row)});
    }
    ASSERT_EQ(centre->payStyle, 6);
    testsupport::tap(centre->payBtn);
    ASSERT_TRUE(road().waitUntil([&centre] {
        return std::dynamic_pointer_cast<JVWebPayVC>(centre->navigationController()->topViewController()) != nullptr;
    }));
    auto page = std::dynamic_pointer_cast<JVWebPayVC>(centre->navigationController()->topViewController());
    page->webViewCallBack(*page);
    ASSERT_TRUE(road().waitUntil([this] { return countPath(channelServer_.requests(), ChannelPaths::kPayGetUserSuccess) == 1; }));
    channelServer_.setFault(ChannelPaths::kPayGetUserSuccess, ChannelServer::Fault::Hold);
    ASSERT_TRUE(road().logOut()) << road().failure();
    centre->popAction();
    channelServer_.setFault(ChannelPaths::kPayGetUserSuccess, ChannelServer::Fault::None);
    ASSERT_TRUE(everyReplyArrived());
    advance(10);
    size_t reports = 0;
    for (const std::string& action : road().pageActions()) reports += action == "payNotify";
    EXPECT_LE(reports, 1u);
}
