// The main road with the real channel SDK: the game page's "login" opens the
// channel login window, a player taps and types the sample account, takes the notice
// and picks a sub-account, and the page receives "loginNotify"; then the role report,
// a payment with platform coins in the channel pay centre ("payNotify" status "1")
// and the logout. The devserver's aggregation and channel servers answer over
// loopback, through the real loader.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ViewController.h"
#include "channel/base/DecodeGzipBase64.h"
#include "channel/login/JVLoginVC.h"
#include "channel/login/JVPwdLoginView.h"
#include "channel/login/JVSubView.h"
#include "channel/pay/JVPayVC.h"
#include "core/JVtaSDKBinding.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "devserver/AggregationServer.h"
#include "devserver/ChannelServer.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/net/CurlLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/app/support/PageCall.h"
#include "tests/core/support/CoreTest.h"
#include "tests/support/UiTest.h"

using base::Value;

// Runs the app's real view controller, channel SDK binding and network loader against two
// devserver servers, driven as a page and a player would drive it. SetUp starts the servers,
// writes settings that point at them, installs the SDK and the loader, and only then builds the
// controller. The tests post page messages through the scripted engine and tap the native views.
// The engine's script list is the shared record: a step's answer is awaited as one more script and
// read by its index, so the steps must keep their order.
class ChannelLoginIntegrationTest : public testsupport::CoreTest {
protected:
    // The same text reaches the app through the channelKeyTable setting and the server through
    // keyTableFromText, so both ends work from one table.
    static constexpr char kKeyTable[] = "O7Xy*-j0Tp+fA(/][,Du\\t3Bi|%2$Ixm6@{HsJ}aQkzKYNw;vWqRd1Er8C^ncU`Z";

    void SetUp() override {
        CoreTest::SetUp();
        // The servers start before the settings are written because their base URLs go into them;
        // the sign key must also be the same on both sides.
        ASSERT_TRUE(aggregation_.start());
        ASSERT_TRUE(channel_server_.start());
        aggregation_.setSignKey(kSignKey);
        writeSettings({{"platformWebURL", kPlatformWebUrl},
                       {"aggregationBaseURL", aggregation_.baseUrl()},
                       {"aggregationSignKey", kSignKey},
                       {"channelBaseURL", channel_server_.baseUrl()},
                       {"channelKeyTable", kKeyTable},
                       {"channelBoxDownloadURL", channel_server_.baseUrl() + "box"},
                       {"channelPayReferer", "127.0.0.1://"},
                       {"channelWebSignKey", "websignkey"}});
        // The test bundle is filled from the built GameHost.app. A file that cannot be read is
        // written empty here, while a missing VEVUZ.bundle throws from directory_iterator.
        const auto app = std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app";
        writeBundleFile("JV.plist", base::Files::readFile(app / "JV.plist").value_or(""));
        for (const auto& image : std::filesystem::directory_iterator(app / "VEVUZ.bundle")) {
            writeBundleFile("VEVUZ.bundle/" + image.path().filename().string(),
                            base::Files::readFile(image.path()).value_or(""));
        }
        libVZJHLightChannel::sharedInstance().setChannelSDK(std::make_shared<JVtaSDKBinding>());
        // setShared hands back the loader it replaces, kept here for TearDown to restore.
        previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
        controller_ = std::make_shared<ViewController>(core().shared_from_this());
        window_->setRootViewController(controller_);
        drain();
        engine().finishLoad();
    }
    void TearDown() override {
        net::UrlLoader::setShared(previous_);
        CoreTest::TearDown();
    }
    // The cast is to a reference, so it throws std::bad_cast if the web view runs on another
    // engine.
    web::ScriptedEngine& engine() { return dynamic_cast<web::ScriptedEngine&>(controller_->wkWebView()->engine()); }
    // Looks only at the first controller of each window's root navigation controller. Null means
    // no login window is open, which the tests also use to check that it closed.
    static std::shared_ptr<JVLoginVC> loginWindow() {
        for (const auto& window : ui::Window::windows()) {
            auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
            if (navigation && !navigation->viewControllers().empty()) {
                if (auto login = std::dynamic_pointer_cast<JVLoginVC>(navigation->viewControllers().front()))
                    return login;
            }
        }
        return nullptr;
    }
    // Runs the main queue until pred holds, letting replies arrive over loopback and
    // the window's short delays and animations pass in virtual time.
    void waitUntil(const std::function<bool()>& pred) {
        for (int i = 0; i < 100 && !pred(); ++i) {
            clock().runUntil(pred, 0.1);
            if (!pred()) advance(0.1);
        }
        ASSERT_TRUE(pred());
    }

    std::vector<Value> pageCalls();
    // The page's "login" through the channel login window, up to "loginNotify".
    void logInThroughTheWindow();
    // Unlike the login window, which is a window's root, the pay centre is presented over the
    // game's controller; null when nothing is presented or something else is.
    std::shared_ptr<JVPayVC> payCentre() const {
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller_->presentedViewController());
        if (!navigation || navigation->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<JVPayVC>(navigation->viewControllers().front());
    }

    AggregationServer aggregation_{kCipherKey, kCipherIV};
    // The key table is dereferenced unchecked, so kKeyTable has to be a text that keyTableFromText
    // accepts.
    ChannelServer channel_server_{*DecodeGzipBase64::keyTableFromText(kKeyTable), "/sdkapicoupon2/"};
    std::shared_ptr<net::UrlLoader> previous_;
    std::shared_ptr<ViewController> controller_;
};

// The page calls so far, as {action, data}.
std::vector<Value> ChannelLoginIntegrationTest::pageCalls() {
    return testsupport::pageCallArguments(engine().scripts());
}

void ChannelLoginIntegrationTest::logInThroughTheWindow() {
    core().didFinishLaunching(Value::object());
    ASSERT_TRUE(
        engine().postMessage(ViewController::kMessageName, R"({"action":"login","data":{}})", {true, kGamePageOrigin}));
    waitUntil([] { return loginWindow() != nullptr; });
    auto login = loginWindow();
    advance(0.5);

    testsupport::tap(testsupport::findByText("账号登录"));
    auto page = login->pwdView();
    // typeText names no field: the text goes where the tap before it put the focus, so each tap
    // must come before its typing.
    testsupport::tap(page->nameF);
    ASSERT_TRUE(testsupport::typeText("demo01"));
    testsupport::tap(page->pwdF);
    ASSERT_TRUE(testsupport::typeText("pass1234"));
    testsupport::tap(page->protocolBtn);
    ASSERT_TRUE(page->protocolBtn->isSelected());
    // The search is limited to the password page, away from the captions elsewhere in the window.
    ASSERT_TRUE(testsupport::tap(testsupport::findByText("登录", page)));

    waitUntil([] { return testsupport::findByText("我知道了") != nullptr; });
    testsupport::tap(testsupport::findByText("我知道了"));
    auto picker = login->subNameView();
    // The sub-accounts arrive by a reply, so the row can only be chosen once dataSource is filled.
    // Row {0, 0} is the first one, demo01_1 in the sample data.
    waitUntil([&picker] { return !picker->dataSource.empty(); });
    testsupport::selectRow(*picker->tableView, {0, 0});
    // Returns with the login's answer as script 0; later answers are counted from there.
    waitUntil([this] { return !engine().scripts().empty(); });
}

TEST_F(ChannelLoginIntegrationTest, PageLoginThroughTheChannelLoginWindowEndsInLoginNotify) {
    logInThroughTheWindow();

    const std::string script = engine().scripts().at(0);
    const auto call = testsupport::pageCallArgument(script);
    ASSERT_TRUE(call) << script;
    EXPECT_EQ((*call)["action"], "loginNotify");
    EXPECT_EQ((*call)["data"]["super_user_id"], "9001");

    const auto requests = aggregation_.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().path, "/login/index");
    EXPECT_EQ(requests.back().params["uid"], "demo01_1") << "the chosen sub-account";
    advance(1);
    EXPECT_FALSE(loginWindow()) << "the window closes after the login";
}

TEST_F(ChannelLoginIntegrationTest, MainRoadLoginRolePlatformCoinPaymentAndLogout) {
    logInThroughTheWindow();
    // Gives the login window time to close before the game goes on.
    advance(1);
    const Value role = {{"role_id", "10001"}, {"role_name", "勇者"},   {"role_level", "12"},
                        {"service_id", "1"},  {"service_name", "一区"}, {"power_value", "8800"}};
    ASSERT_TRUE(engine().postMessage(ViewController::kMessageName,
                                     base::Json::writeCompact(Value({{"action", "uploadGameRoleInfo"}, {"data", role}})),
                                     {true, kGamePageOrigin}));
    waitUntil([this] { return engine().scripts().size() >= 2; });
    EXPECT_EQ(pageCalls()[1]["action"], "uploadGameRoleInfo");

    // The order carries all the role fields as well as the goods.
    Value order = role;
    order.update({{"good_id", "gem_60"}, {"good_name", "60钻石"}, {"money", "6"}, {"game_order_sn", "demo1"}});
    ASSERT_TRUE(engine().postMessage(ViewController::kMessageName,
                                     base::Json::writeCompact(Value({{"action", "pay"}, {"data", order}})),
                                     {true, kGamePageOrigin}));
    // The centre is checked first because payCentre() is null until it is presented; payStyle 1 is
    // payment with platform coins.
    waitUntil([this] { return payCentre() && payCentre()->payStyle == 1; });
    EXPECT_EQ(aggregation_.requests().back().path, "/order/index");
    auto centre = payCentre();
    // Money 6 in the order shows as 60 coins, ten for one.
    EXPECT_EQ(centre->realMoneyL->text(), "60平台币");
    ASSERT_TRUE(testsupport::tap(centre->payBtn));
    waitUntil([this] { return engine().scripts().size() >= 3; });
    const Value paid = pageCalls()[2];
    EXPECT_EQ(paid["action"], "payNotify");
    EXPECT_EQ(paid["data"]["status"], "1");
    // payNotify arrives before the centre has gone, so the closing gets its own time.
    advance(1);
    EXPECT_FALSE(payCentre()) << "the centre closes after the payment";

    ASSERT_TRUE(engine().postMessage(ViewController::kMessageName, R"({"action":"logout","data":{}})",
                                     {true, kGamePageOrigin}));
    waitUntil([this] { return engine().scripts().size() >= 4; });
    // The answer to "logout" has another action name, and is the fourth script, index 3.
    EXPECT_EQ(pageCalls()[3]["action"], "clientlogout");
}
