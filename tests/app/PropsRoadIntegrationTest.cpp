// The props SDK behind the aggregation core: the game page's role report reaches
// the props SDK, whose boot arms its pop-ups; the devserver's aggregation and
// game-service servers answer over loopback with the real loader. The sample role is
// at level 5, inside the server's first level range, so the level-reached offer
// shows first; the lucky gift comes due meanwhile and shows 1 s after the offer
// closes. The page's store actions open the props screens; a purchase there is
// created at the game-service server, paid on the core's order road through the
// channel's pay centre, and the paid order reloads the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ViewController.h"
#include "core/VZPropsSDKBinding.h"
#include "core/ZOVCoreEntity.h"
#include "devserver/AggregationServer.h"
#include "devserver/BootSamples.h"
#include "devserver/GameServiceServer.h"
#include "platform/base/Json.h"
#include "platform/net/CurlLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewController.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/core/VZJHProgressView.h"
#include "props/gifts/PropsLimitBuyList.h"
#include "props/gifts/PropsLimitBuyRow.h"
#include "props/gifts/PropsTimeLimitList.h"
#include "props/gifts/VZJHLimitBuyCell.h"
#include "props/gifts/VZJHLimitBuyPopView.h"
#include "props/gifts/VZLimiltTimeGiftCell.h"
#include "props/gifts/VZTimeLimitChildCell.h"
#include "props/privilege/PropsLargeBillList.h"
#include "props/privilege/PropsLargeBillRow.h"
#include "props/privilege/VZJHLargeBillCell.h"
#include "props/screens/PropsMenuScreen.h"
#include "props/sdk/VZJHTool.h"
#include "tests/core/support/CoreTest.h"

using base::Value;

// Joins a scripted page, the core with the real props binding and two loopback servers, one for
// the aggregation core and one for the game service. Tests act as the page through post() or as
// the player through taps, and the channel fake answers logins and payments. The request logs of
// the servers show what was really sent, and waitFor bridges the real HTTP round trips.
class PropsRoadIntegrationTest : public testsupport::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Both servers must be running before the settings are written, because their base URLs
        // are part of them.
        ASSERT_TRUE(aggregation_.start());
        ASSERT_TRUE(gameService_.start());
        writeSettings({{"platformWebURL", kPlatformWebUrl},
                       {"aggregationBaseURL", aggregation_.baseUrl()},
                       {"gameServiceBaseURL", gameService_.baseUrl()},
                       {"aggregationSignKey", kSignKey}});
        aggregation_.setSignKey(kSignKey);
        // The props resources are copied into the temporary bundle. Files that are already there
        // are kept, since skip_existing makes the copy pass over them instead of failing.
        std::filesystem::copy(std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app" / "VADUVIVO.bundle",
                              tempDir() / "GameHost.app" / "VADUVIVO.bundle",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        // The binding is set before the controller is created and before didFinishLaunching, so
        // the core has its props SDK from the start.
        core().setPropsSDK(std::make_shared<VZPropsSDKBinding>());
        previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
        controller_ = std::make_shared<ViewController>(core().shared_from_this());
        window_->setRootViewController(controller_);
        drain();
        // The page's load is reported by hand, as the scripted engine stands in for a browser, and
        // only then is the core told of the launch.
        page().finishLoad();
        core().didFinishLaunching(Value::object());
    }
    void TearDown() override {
        // The loader is a process-wide setting, so the previous one is restored before the base
        // class tears down.
        net::UrlLoader::setShared(previous_);
        CoreTest::TearDown();
    }
    web::ScriptedEngine& page() { return dynamic_cast<web::ScriptedEngine&>(controller_->wkWebView()->engine()); }
    // Wraps the action and its data in one JSON message sent from the game page's origin. A failed
    // assertion here ends only this helper, and the calling test runs on.
    void post(const std::string& action, const Value& data = Value::object()) {
        ASSERT_TRUE(page().postMessage(ViewController::kMessageName,
                                       base::Json::writeCompact(Value({{"action", action}, {"data", data}})),
                                       {true, kGamePageOrigin}));
    }
    bool waitFor(const std::function<bool()>& pred) { return clock().runUntil(pred, 10); }
    // Searches the window afresh on each call, so a result describes that moment only; callers ask
    // again after a tap or a time step.
    template <typename T>
    std::vector<std::shared_ptr<T>> onWindow() const {
        return window_->subviewsOfType<T>();
    }
    std::vector<std::shared_ptr<PropsScreenContainer>> screens() const {
        return PropsScreenContainer::openContainers();
    }
    // Logs in, waits for the page to hear of it, and only then reports the role. It does not wait
    // for the report's own answer: callers wait for a second page script or for a pop-up. The
    // level is a parameter because it decides which offers the server's boot reply leads to.
    void logInAndReportRole(const char* level) {
        post("login");
        drain();
        channel_->succeedLogin();
        ASSERT_TRUE(waitFor([this] { return page().scripts().size() >= 1; }));
        post("uploadGameRoleInfo", {{"role_id", "10001"},
                                    {"role_name", "勇者"},
                                    {"role_level", level},
                                    {"service_id", "1"},
                                    {"service_name", "一区"},
                                    {"power_value", "8800"}});
    }

    AggregationServer aggregation_{kCipherKey, kCipherIV};
    GameServiceServer gameService_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previous_;
    std::shared_ptr<ViewController> controller_;
};

// Checks the queue of pop-ups at its turning points: one shown, one waiting behind it, the first
// closed, and the second shown after its pause.
TEST_F(PropsRoadIntegrationTest, RoleReportBootsTheScheduledPopUpsOneAfterTheOther) {
    logInAndReportRole("5");
    ASSERT_TRUE(waitFor([this] { return !onWindow<VZJHLimitBuyPopView>().empty(); }));
    const auto offer = onWindow<VZJHLimitBuyPopView>()[0];
    EXPECT_EQ(VZJHTool::sharedInstance().isopen(), "1");

    // The lucky gift comes due while the offer is up: it waits.
    advance(BootSamples::kLuckSeconds);
    // The offer on screen keeps its place at the front as "7", and the gift waits behind it as
    // "1". An entry therefore leaves the queue when its pop-up closes, not when it appears.
    EXPECT_EQ(VZJHTool::popQueue(), (std::vector<std::string>{"7", "1"}));
    EXPECT_TRUE(onWindow<VZJHLuckyGiftView>().empty());

    testsupport::tap(offer->closeBtn());
    // Checked before the drain: the tap itself already takes the closed offer out of the queue.
    EXPECT_EQ(VZJHTool::popQueue(), std::vector<std::string>{"1"});
    drain();
    // The two steps enclose the pause of 1 s: after 0.9 s nothing may show, and the last 0.1 s
    // brings the gift up.
    advance(0.9);
    EXPECT_TRUE(onWindow<VZJHLuckyGiftView>().empty());
    advance(0.1);
    ASSERT_EQ(onWindow<VZJHLuckyGiftView>().size(), 1u);
    testsupport::screenshot("props_road_lucky_gift");

    testsupport::tap(onWindow<VZJHLuckyGiftView>()[0]->getBtn());
    // The claim is a real request, so the test looks through the server's log until it has
    // arrived.
    ASSERT_TRUE(waitFor([this] {
        for (const auto& request : gameService_.requests()) {
            if (request.path == "/boot/luck") return true;
        }
        return false;
    }));
}

// Goes through the three store actions in turn, closing each screen before the next, so
// screens()[0] is the one just opened.
TEST_F(PropsRoadIntegrationTest, ThePagesStoreActionsOpenThePropsScreens) {
    logInAndReportRole("15");
    // The first script answers the login and the second the role report, so the store is opened
    // only when the role is known.
    ASSERT_TRUE(waitFor([this] { return page().scripts().size() >= 2; }));
    struct Case {
        const char* action;
        const char* type;
    };
    for (const Case& c : {Case{"openStore", "1"}, Case{"openResourseStore", "2"}, Case{"onOpenSuperDiscount", "3"}}) {
        post(c.action);
        ASSERT_TRUE(waitFor([this] { return !screens().empty(); })) << c.action;
        // The screen's type is the link between the page's action and the content: "1", "2" and
        // "3" in the order of the list.
        EXPECT_EQ(screens()[0]->type(), c.type);
        auto screen = std::dynamic_pointer_cast<PropsMenuScreen>(screens()[0]);
        ASSERT_TRUE(screen);
        EXPECT_FALSE(screen->menus().empty());
        // The gift screen opens on the day-welfare page, whose requests show the
        // loading cover over the window; the player closes the screen once it is gone.
        ASSERT_TRUE(waitFor([this, &c] {
            // The log covers the whole test, but "openStore" comes first, so its two requests are
            // counted from zero. Without this count the wait could end before the requests start,
            // while the cover is not yet up. Each matching request adds 1, because the comparison
            // converts to 0 or 1.
            size_t dayWelfareReplies = 0;
            for (const auto& request : gameService_.requests()) {
                dayWelfareReplies += request.path == "/shop/gift" || request.path == "/shop/coins";
            }
            const auto cover = VZJHProgressView::sharedView()->coverView();
            // For the other two actions the first part is true at once, and only the absence of
            // the cover decides.
            return (std::string(c.action) != "openStore" || dayWelfareReplies >= 2) && !cover->superview();
        })) << c.action;
        drain();
        testsupport::tap(screen->closeBtn());
        drain();
        EXPECT_TRUE(screens().empty());
        advance(2);
    }
}

// Follows one purchase over both servers: the game service creates the props order, the core
// creates its own from it, the channel reports the payment, and the screen loads its menu again.
TEST_F(PropsRoadIntegrationTest, ALargeBillPurchaseIsPaidOnTheOrderRoadAndReloadsTheScreen) {
    logInAndReportRole("15");
    ASSERT_TRUE(waitFor([this] { return page().scripts().size() >= 2; }));
    post("onOpenSuperDiscount");
    ASSERT_TRUE(waitFor([this] { return !screens().empty(); }));
    auto screen = std::dynamic_pointer_cast<PropsMenuScreen>(screens()[0]);
    ASSERT_TRUE(screen);

    // The player taps the large-bill menu (18), then its first pack's buy button.
    long row = -1;
    // The menu is found by its id and not by a fixed position, so a changed order in the server's
    // sample does no harm. The row stays -1 if the id is absent, which the assertion below catches
    // before the row is used.
    for (size_t i = 0; i < screen->menus().size(); ++i) {
        if (screen->menus()[i]->menu_id == "18") row = static_cast<long>(i);
    }
    ASSERT_GE(row, 0);
    auto& menu = dynamic_cast<ui::TableViewController&>(screen->menu());
    ASSERT_TRUE(testsupport::tap(menu.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row))));
    std::shared_ptr<VZJHLargeBillCell> page;
    // The cell is fetched again in each round, because the pane may still show the previous menu's
    // content. The wait ends only when the pane has switched to menu 18, the cell has the right
    // type and its model has arrived; page then holds that cell.
    ASSERT_TRUE(waitFor([&] {
        page = std::dynamic_pointer_cast<VZJHLargeBillCell>(screen->pane().tableView()->cellForRowAtIndexPath({0, 0}));
        return screen->pane().eventID() == "18" && page && page->model();
    }));
    // Laid out first, so that the inner list has its rows before the first one is asked for.
    page->list()->tableView()->layoutIfNeeded();
    auto pack =
        std::dynamic_pointer_cast<PropsLargeBillRow>(page->list()->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(pack);
    testsupport::screenshot("props_road_large_bill");
    // Counts afresh from the server's log on each call, so the same function gives the number
    // before and after the purchase.
    const auto loadsOfMenu18 = [this] {
        size_t n = 0;
        for (const auto& request : gameService_.requests()) {
            n += request.path == "/newmenu/index" && base::describeKey(request.params, "menu_id") == "18";
        }
        return n;
    };
    // Opening the menu has already loaded it, so the reload can only be recognised as an increase
    // over this number.
    const size_t loadsBefore = loadsOfMenu18();
    ASSERT_TRUE(testsupport::tap(pack->getBtn()));

    // "/neworder/index" at the game service, then the core's "/order/index".
    ASSERT_TRUE(waitFor([this] { return channel_->count("loadToPayVCWithroleid") == 1; }));
    base::Value propsOrder;
    // Without a break the loop keeps the last matching request, which is the latest order.
    for (const auto& request : gameService_.requests()) {
        if (request.path == "/neworder/index") propsOrder = request.params;
    }
    EXPECT_EQ(base::describeKey(propsOrder, "menu_id"), "18");
    base::Value coreOrder;
    for (const auto& request : aggregation_.requests()) {
        if (request.path == "/order/index") coreOrder = request.params;
    }
    // The goods and the remark must pass unchanged from the props order into the core's. The field
    // is called "remarks" at the game service and "remark" at the aggregation server.
    EXPECT_EQ(base::describeKey(coreOrder, "good_id"), base::describeKey(propsOrder, "good_id"));
    EXPECT_EQ(base::describeKey(coreOrder, "remark"), base::describeKey(propsOrder, "remarks"));
    // rfind with position 0 can match only at the start, so this is a prefix test: "P123" gives 0,
    // and "X1P" gives npos.
    EXPECT_EQ(base::describeKey(coreOrder, "game_order_sn").rfind("P", 0), 0u) << "the props order id";
    EXPECT_EQ(base::describeKey(coreOrder, "role_id"), "10001") << "the game's own role id";

    // The pay centre reports the payment: the page hears it, and the open screen
    // loads its menu again.
    channel_->paySuccess("支付成功", base::describeKey(coreOrder, "money"));
    ASSERT_TRUE(waitFor([&] { return loadsOfMenu18() > loadsBefore; }));
    // The reload happens inside the open screen, which must still be attached to its parent view.
    EXPECT_TRUE(screen->superview());
    testsupport::tap(screen->closeBtn());
    drain();
    EXPECT_TRUE(screens().empty());
}

// Buys from two different gift pages in one session and taps each buy button twice, checking that
// a double tap creates a single order.
TEST_F(PropsRoadIntegrationTest, EachGiftPageBuysAPackThroughToThePayCentreOnceATap) {
    logInAndReportRole("15");
    ASSERT_TRUE(waitFor([this] { return page().scripts().size() >= 2; }));
    post("onOpenSuperDiscount");
    ASSERT_TRUE(waitFor([this] { return !screens().empty(); }));
    auto screen = std::dynamic_pointer_cast<PropsMenuScreen>(screens()[0]);
    ASSERT_TRUE(screen);
    // Collects the orders created from one menu, so the purchases of the two pages can be counted
    // apart although they share one log.
    const auto ordersOf = [this](const std::string& menuId) {
        std::vector<base::Value> orders;
        for (const auto& request : gameService_.requests()) {
            if (request.path == "/neworder/index" && base::describeKey(request.params, "menu_id") == menuId) {
                orders.push_back(request.params);
            }
        }
        return orders;
    };
    // Returns false both when the menu is not listed and when the tap finds nothing to hit, so
    // callers can assert on the result.
    const auto tapMenu = [&screen](const std::string& menuId) {
        auto& menu = dynamic_cast<ui::TableViewController&>(screen->menu());
        for (size_t i = 0; i < screen->menus().size(); ++i) {
            if (screen->menus()[i]->menu_id == menuId) {
                return testsupport::tap(menu.tableView()->cellForRowAtIndexPath(
                           ui::IndexPath::forRow(static_cast<long>(i)))) != nullptr;
            }
        }
        return false;
    };

    // The time-limited page (menu 2): the third pack includes every option.
    ASSERT_TRUE(tapMenu("2"));
    std::shared_ptr<VZLimiltTimeGiftCell> timeLimited;
    ASSERT_TRUE(waitFor([&] {
        timeLimited = std::dynamic_pointer_cast<VZLimiltTimeGiftCell>(
            screen->pane().tableView()->cellForRowAtIndexPath({0, 0}));
        return screen->pane().eventID() == "2" && timeLimited && timeLimited->timeLimitModel();
    }));
    auto table = timeLimited->list()->tableView();
    table->layoutIfNeeded();
    // The largest offset is the content height less the visible height: 900 of content in 600 of
    // view gives 300. The second layout then brings the rows at the end into place, before the
    // third one is fetched and tapped.
    table->setContentOffset({0, table->contentSize().height - table->bounds().height()});  // scrolled to the end
    table->layoutIfNeeded();
    auto pack = std::dynamic_pointer_cast<VZTimeLimitChildCell>(table->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(pack);
    ASSERT_TRUE(testsupport::tap(pack->buyBtn()));
    // The result of this tap is not asserted, as the button may no longer accept it; what counts
    // is the single order checked below.
    testsupport::tap(pack->buyBtn());  // a second tap while the order is on its way
    ASSERT_TRUE(waitFor([this] { return channel_->count("loadToPayVCWithroleid") == 1; }));
    ASSERT_EQ(ordersOf("2").size(), 1u);
    EXPECT_EQ(base::describeKey(ordersOf("2")[0], "good_id"), "203");
    EXPECT_EQ(base::describeKey(ordersOf("2")[0], "remarks"), "203");
    // The first payment is finished before the next page is opened, so the second purchase does
    // not meet an order still in progress.
    channel_->paySuccess("支付成功", "54");
    drain();
    advance(2);  // past the core's order guard

    // The limit-buy page (menu 7): its first pack.
    ASSERT_TRUE(tapMenu("7"));
    std::shared_ptr<VZJHLimitBuyCell> limitBuy;
    ASSERT_TRUE(waitFor([&] {
        limitBuy =
            std::dynamic_pointer_cast<VZJHLimitBuyCell>(screen->pane().tableView()->cellForRowAtIndexPath({0, 0}));
        return screen->pane().eventID() == "7" && limitBuy && limitBuy->model();
    }));
    limitBuy->list()->tableView()->layoutIfNeeded();
    auto row =
        std::dynamic_pointer_cast<PropsLimitBuyRow>(limitBuy->list()->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    ASSERT_TRUE(testsupport::tap(row->getBtn()));
    testsupport::tap(row->getBtn());
    // The fake's count runs on through the test, so 2 means one call for each page. A double tap
    // that got through would show as an extra order in the check that follows.
    ASSERT_TRUE(waitFor([this] { return channel_->count("loadToPayVCWithroleid") == 2; }));
    ASSERT_EQ(ordersOf("7").size(), 1u);
    EXPECT_EQ(base::describeKey(ordersOf("7")[0], "good_id"), "701");
    base::Value coreOrder;
    // The log also holds the order of the first page; the last match is the one just made, with
    // good "701" instead of "203".
    for (const auto& request : aggregation_.requests()) {
        if (request.path == "/order/index") coreOrder = request.params;
    }
    EXPECT_EQ(base::describeKey(coreOrder, "good_id"), "701");
    testsupport::tap(screen->closeBtn());
    drain();
}
