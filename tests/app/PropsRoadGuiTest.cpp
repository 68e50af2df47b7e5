// The props purchase road in the real host: a GTK window with the WebKit engine
// shows the demo page; the page logs in (the channel SDK is a fake that succeeds),
// reports its role and opens the gift-pack screen, where a pack is bought. The
// game-service server creates the order, the aggregation core sends it on its order
// road to the channel's pay centre, the payment succeeds, and the open screen
// reloads. The devserver's servers answer over loopback with the real loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/AppDelegate.h"
#include "app/ViewController.h"
#include "core/VZPropsSDKBinding.h"
#include "core/ZOVCoreEntity.h"
#include "devserver/AggregationServer.h"
#include "devserver/GameServiceServer.h"
#include "devserver/PageServer.h"
#include "platform/base/Json.h"
#include "platform/host/DeviceProfile.h"
#include "platform/net/CurlLoader.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewController.h"
#include "platform/web/WebView.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/core/VZJHProgressView.h"
#include "props/gifts/VZJHLimitBuyPopView.h"
#include "props/privilege/PropsLargeBillList.h"
#include "props/privilege/PropsLargeBillRow.h"
#include "props/privilege/VZJHLargeBillCell.h"
#include "props/screens/PropsMenuScreen.h"
#include "tests/app/support/HostSession.h"
#include "tests/core/support/CoreTest.h"
#include "tests/support/UiTest.h"

using base::Value;

class PropsRoadGuiTest : public testsupport::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        if (!host_.open(host::DeviceProfile::defaultProfile())) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_TRUE(pages_.start());
        ASSERT_TRUE(aggregation_.start());
        ASSERT_TRUE(gameService_.start());
        writeSettings({{"platformWebURL", kPlatformWebUrl},
                       {"aggregationBaseURL", aggregation_.baseUrl()},
                       {"gameServiceBaseURL", gameService_.baseUrl()},
                       {"aggregationSignKey", kSignKey},
                       {"gamePageURL", pages_.baseUrl() + "/index.html"},
                       {"allowedPageOrigins", Value::array({pages_.baseUrl()})}});
        aggregation_.setSignKey(kSignKey);
        std::filesystem::copy(std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app" / "VADUVIVO.bundle",
                              tempDir() / "GameHost.app" / "VADUVIVO.bundle",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        core().setPropsSDK(std::make_shared<VZPropsSDKBinding>());
        previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    }
    void TearDown() override {
        for (const auto& screen : PropsScreenContainer::openContainers()) screen->dissmiss();
        host_.runFor(0.2);
        net::UrlLoader::setShared(previous_);
        host_.close();
        CoreTest::TearDown();
    }

    bool runUntil(const std::function<bool()>& done, double seconds = 10) { return host_.runUntil(done, seconds); }
    std::shared_ptr<ViewController> controller() const {
        auto delegate = ui::Application::shared().delegate();
        auto window = delegate ? delegate->window() : nullptr;
        return window ? std::dynamic_pointer_cast<ViewController>(window->rootViewController()) : nullptr;
    }
    // Clicks the demo page's button of that id.
    void click(const std::string& id) {
        auto done = std::make_shared<bool>(false);
        controller()->wkWebView()->evaluateJavaScript("document.getElementById('" + id + "').click(); true",
                                                      [done](Value, std::optional<web::WebError>) { *done = true; });
        ASSERT_TRUE(runUntil([done] { return *done; })) << id;
    }
    size_t requestsOf(const ApiServer& server, const std::string& path, const std::string& menuId = "") const {
        size_t n = 0;
        for (const auto& request : server.requests()) {
            n += request.path == path && (menuId.empty() || base::describeKey(request.params, "menu_id") == menuId);
        }
        return n;
    }

    testsupport::HostSession host_;
    PageServer pages_;
    AggregationServer aggregation_{kCipherKey, kCipherIV};
    GameServiceServer gameService_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previous_;
};

TEST_F(PropsRoadGuiTest, APackBoughtOnTheLargeBillPageIsPaidOnTheOrderRoadAndTheScreenReloads) {
    ASSERT_TRUE(ui::Application::shared().run(std::make_shared<AppDelegate>(core().shared_from_this())));
    auto shell = controller();
    ASSERT_TRUE(shell);
    ASSERT_TRUE(runUntil([&] { return !shell->activityIndicator()->isAnimating(); }, 30));

    click("login");
    ASSERT_TRUE(runUntil([this] { return channel_->count("loadLoginViewResultSuccess") == 1; }));
    channel_->succeedLogin();
    // The role report needs the user that the login exchange's reply sets.
    ASSERT_TRUE(runUntil([] { return !core().super_user_id().value_or("").empty(); }));
    click("uploadGameRoleInfo");
    ASSERT_TRUE(runUntil([this] { return requestsOf(gameService_, "/report/boot") >= 1; }));
    // The page's role (level 12) opens the level pack: the player closes its pop-up.
    std::shared_ptr<VZJHLimitBuyPopView> levelPack;
    ASSERT_TRUE(runUntil([&] {
        auto window = PropsMainWindow::window();
        levelPack = window ? testsupport::findView<VZJHLimitBuyPopView>(window) : nullptr;
        return levelPack != nullptr;
    }));
    testsupport::tap(levelPack->closeBtn());
    ASSERT_TRUE(runUntil([&] { return !levelPack->superview(); }));
    // The lucky gift follows 5 s after the report: claimed before the store opens,
    // so that it cannot come up over the menu the test taps.
    std::shared_ptr<VZJHLuckyGiftView> luckyGift;
    ASSERT_TRUE(runUntil([&] {
        auto window = PropsMainWindow::window();
        luckyGift = window ? testsupport::findView<VZJHLuckyGiftView>(window) : nullptr;
        return luckyGift != nullptr;
    }));
    testsupport::tap(luckyGift->getBtn());
    ASSERT_TRUE(runUntil([&] { return !luckyGift->superview(); }));

    click("onOpenSuperDiscount");
    std::shared_ptr<PropsMenuScreen> screen;
    ASSERT_TRUE(runUntil([&] {
        const auto open = PropsScreenContainer::openContainers();
        screen = open.empty() ? nullptr : std::dynamic_pointer_cast<PropsMenuScreen>(open[0]);
        return screen && !screen->pane().eventID().empty() &&
               !VZJHProgressView::sharedView()->coverView()->superview();
    }));

    // The large-bill menu (18), then its first pack's buy button.
    long row = -1;
    for (size_t i = 0; i < screen->menus().size(); ++i) {
        if (screen->menus()[i]->menu_id == "18") row = static_cast<long>(i);
    }
    ASSERT_GE(row, 0);
    auto& menu = dynamic_cast<ui::TableViewController&>(screen->menu());
    ASSERT_TRUE(testsupport::tap(menu.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row))));
    std::shared_ptr<VZJHLargeBillCell> page;
    ASSERT_TRUE(runUntil([&] {
        page = std::dynamic_pointer_cast<VZJHLargeBillCell>(screen->pane().tableView()->cellForRowAtIndexPath({0, 0}));
        return screen->pane().eventID() == "18" && page && page->model();
    }));
    page->list()->tableView()->layoutIfNeeded();
    auto pack =
        std::dynamic_pointer_cast<PropsLargeBillRow>(page->list()->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(pack);
    EXPECT_TRUE(host_.screenshot("props_road_gui_large_bill"));
    const size_t loads = requestsOf(gameService_, "/newmenu/index", "18");
    ASSERT_TRUE(testsupport::tap(pack->getBtn()));

    ASSERT_TRUE(runUntil([this] { return channel_->count("loadToPayVCWithroleid") == 1; }));
    EXPECT_EQ(requestsOf(gameService_, "/neworder/index"), 1u);
    EXPECT_EQ(requestsOf(aggregation_, "/order/index"), 1u);
    channel_->paySuccess("支付成功", "100");
    ASSERT_TRUE(runUntil([&] { return requestsOf(gameService_, "/newmenu/index", "18") > loads; }));
    EXPECT_TRUE(screen->superview()) << "the screen stays open and shows the state after the purchase";
}
