#include "tests/app/support/MainRoadTest.h"

#include <filesystem>

#include "app/ViewController.h"
#include "channel/login/JVLoginVC.h"
#include "channel/login/JVPwdLoginView.h"
#include "channel/login/JVSubView.h"
#include "channel/pay/JVPayVC.h"
#include "core/JVtaSDKBinding.h"
#include "core/VZPropsSDKBinding.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/net/CurlLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "props/core/PropsMainWindow.h"
#include "props/core/VZJHLuckyGiftView.h"
#include "props/screens/PropsOfferPopUp.h"
#include "props/screens/PropsPlaceholderContainer.h"
#include "tests/support/UiTest.h"

using base::Value;

namespace testsupport {

void MainRoadTest::SetUp() {
    CoreTest::SetUp();
    ASSERT_TRUE(aggregation_.start());
    ASSERT_TRUE(channelServer_.start());
    ASSERT_TRUE(gameService_.start());
    aggregation_.setSignKey(kSignKey);
    writeSettings({{"platformWebURL", kPlatformWebUrl},
                   {"aggregationBaseURL", aggregation_.baseUrl()},
                   {"gameServiceBaseURL", gameService_.baseUrl()},
                   {"aggregationSignKey", kSignKey},
                   {"channelBaseURL", channelServer_.baseUrl()},
                   {"channelKeyTable", kKeyTable},
                   {"channelBoxDownloadURL", channelServer_.baseUrl() + "box"},
                   {"channelPayReferer", "127.0.0.1://"},
                   {"channelWebSignKey", "websignkey"}});
    const auto app = std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app";
    writeBundleFile("JV.plist", base::Files::readFile(app / "JV.plist").value_or(""));
    for (const char* bundle : {"VEVUZ.bundle", "VADUVIVO.bundle"}) {
        std::filesystem::copy(app / bundle, tempDir() / "GameHost.app" / bundle,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    }
    libVZJHLightChannel::sharedInstance().setChannelSDK(std::make_shared<JVtaSDKBinding>());
    core().setPropsSDK(std::make_shared<VZPropsSDKBinding>());
    previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
    controller_ = std::make_shared<ViewController>(core().shared_from_this());
    window_->setRootViewController(controller_);
    drain();
    engine().finishLoad();
    core().didFinishLaunching(Value::object());
}

void MainRoadTest::TearDown() {
    net::UrlLoader::setShared(previous_);
    CoreTest::TearDown();
}

web::ScriptedEngine& MainRoadTest::engine() {
    return dynamic_cast<web::ScriptedEngine&>(controller_->wkWebView()->engine());
}

void MainRoadTest::post(const std::string& action, const Value& data) {
    ASSERT_TRUE(engine().postMessage(ViewController::kMessageName,
                                     base::Json::writeCompact(Value({{"action", action}, {"data", data}})),
                                     {true, kGamePageOrigin}));
}

std::vector<Value> MainRoadTest::pageCalls() {
    std::vector<Value> calls;
    const std::string prefix = "CallbackFromIOS('";
    for (const std::string& script : engine().scripts()) {
        calls.push_back(
            base::Json::parse(script.substr(prefix.size(), script.size() - prefix.size() - 2)).value_or(Value()));
    }
    return calls;
}

std::vector<std::string> MainRoadTest::pageActions() {
    std::vector<std::string> actions;
    for (const Value& call : pageCalls()) actions.push_back(base::describeKey(call, "action"));
    return actions;
}

bool MainRoadTest::waitUntil(const std::function<bool()>& pred) {
    for (int i = 0; i < 1000; ++i) {
        drain();
        if (pred()) return true;
        // Replies over loopback come in real time; delays and animations pass in
        // virtual time.
        if (clock().runUntil(pred, 0.002)) return true;
        advance(0.01);
    }
    return pred();
}

std::vector<std::shared_ptr<JVLoginVC>> MainRoadTest::loginWindows() {
    std::vector<std::shared_ptr<JVLoginVC>> found;
    for (const auto& window : ui::Window::windows()) {
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
        if (!navigation || navigation->viewControllers().empty()) continue;
        if (auto login = std::dynamic_pointer_cast<JVLoginVC>(navigation->viewControllers().front()))
            found.push_back(login);
    }
    return found;
}

std::shared_ptr<JVPayVC> MainRoadTest::payCentre() const {
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller_->presentedViewController());
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    return std::dynamic_pointer_cast<JVPayVC>(navigation->viewControllers().front());
}

std::vector<std::shared_ptr<PropsScreenContainer>> MainRoadTest::propsScreens() {
    return PropsScreenContainer::openContainers();
}

Value MainRoadTest::sampleRole() {
    return {{"role_id", "10001"},  {"role_name", "勇者"},     {"role_level", "15"},
            {"service_id", "1"},   {"service_name", "一区"}, {"power_value", "8800"}};
}

Value MainRoadTest::sampleOrder() {
    Value order = sampleRole();
    // 1 platform coin: the sample account's balance lasts for a long run of play.
    order.update({{"good_id", "gem_1"}, {"good_name", "1钻石"}, {"money", "0.1"}, {"game_order_sn", "demo1"}});
    return order;
}

void MainRoadTest::openLoginWindow() {
    post("login");
    ASSERT_TRUE(waitUntil([] { return !loginWindows().empty(); }));
    advance(0.5);
}

void MainRoadTest::logInInTheWindow() {
    const size_t before = engine().scripts().size();
    auto login = loginWindows().at(0);
    tap(findByText("账号登录"));
    auto page = login->pwdView();
    page->nameF->setText("demo01");
    page->pwdF->setText("pass1234");
    if (!page->protocolBtn->isSelected()) tap(page->protocolBtn);
    ASSERT_TRUE(tap(findByText("登录", page)));
    ASSERT_TRUE(waitUntil([] { return findByText("我知道了") != nullptr; }));
    tap(findByText("我知道了"));
    auto picker = login->subNameView();
    ASSERT_TRUE(waitUntil([&picker] { return !picker->dataSource.empty(); }));
    selectRow(*picker->tableView, {0, 0});
    ASSERT_TRUE(waitUntil([this, before] { return engine().scripts().size() > before; }));
    ASSERT_EQ(pageActions().back(), "loginNotify");
    ASSERT_TRUE(waitUntil([] { return loginWindows().empty(); }));
}

void MainRoadTest::logIn() {
    openLoginWindow();
    logInInTheWindow();
}

void MainRoadTest::reportRole() {
    const size_t before = engine().scripts().size();
    post("uploadGameRoleInfo", sampleRole());
    ASSERT_TRUE(waitUntil([this, before] { return engine().scripts().size() > before; }));
    ASSERT_EQ(pageActions().back(), "uploadGameRoleInfo");
}

void MainRoadTest::orderToThePayCentre() {
    post("pay", sampleOrder());
    ASSERT_TRUE(waitUntil([this] { return payCentre() && payCentre()->payStyle == 1; }));
}

void MainRoadTest::payWithCoins() {
    const size_t before = engine().scripts().size();
    ASSERT_TRUE(tap(payCentre()->payBtn));
    ASSERT_TRUE(waitUntil([this, before] { return engine().scripts().size() > before; }));
    ASSERT_EQ(pageActions().back(), "payNotify");
    ASSERT_EQ(pageCalls().back()["data"]["status"], "1");
    ASSERT_TRUE(waitUntil([this] { return !payCentre(); }));
}

void MainRoadTest::takePopUps() {
    auto window = PropsMainWindow::window();
    if (!window) return;
    for (const auto& gift : window->subviewsOfType<VZJHLuckyGiftView>()) tap(gift->getBtn());
    for (const auto& offer : window->subviewsOfType<PropsOfferPopUp>()) tap(offer->closeBtn());
    drain();
}

void MainRoadTest::openAndCloseEachPropsScreen() {
    for (const char* action : {"openStore", "openResourseStore", "onOpenSuperDiscount"}) {
        // The openers' re-entry guards last 2 s.
        advance(2);
        post(action);
        ASSERT_TRUE(waitUntil([] { return !propsScreens().empty(); })) << action;
        auto screen = std::dynamic_pointer_cast<PropsPlaceholderContainer>(propsScreens()[0]);
        ASSERT_TRUE(screen);
        // A pop-up that comes due meanwhile shows over the screen: the player takes it
        // first.
        ASSERT_TRUE(waitUntil([this, screen] {
            takePopUps();
            if (!propsScreens().empty()) tap(screen->closeBtn());
            return propsScreens().empty();
        })) << action;
    }
}

void MainRoadTest::logOut() {
    const size_t before = engine().scripts().size();
    post("logout");
    ASSERT_TRUE(waitUntil([this, before] { return engine().scripts().size() > before; }));
    ASSERT_EQ(pageActions().back(), "clientlogout");
    // The login's re-entry guard lasts 3 s.
    advance(3);
}

void MainRoadTest::walkTheRoad() {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(reportRole());
    ASSERT_NO_FATAL_FAILURE(orderToThePayCentre());
    ASSERT_NO_FATAL_FAILURE(payWithCoins());
    ASSERT_NO_FATAL_FAILURE(openAndCloseEachPropsScreen());
    ASSERT_NO_FATAL_FAILURE(logOut());
}

}  // namespace testsupport
