// The login road with the real channel SDK: the game page's "login" opens the
// channel login window, a player taps and types the sample account, takes the notice
// and picks a sub-account, and the page receives "loginNotify". The devserver's
// aggregation and channel servers answer over loopback, through the real loader.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ViewController.h"
#include "channel/base/DecodeGzipBase64.h"
#include "channel/login/JVLoginVC.h"
#include "channel/login/JVPwdLoginView.h"
#include "channel/login/JVSubView.h"
#include "core/JVtaSDKBinding.h"
#include "core/ZOVCoreEntity.h"
#include "core/libVZJHLightChannel.h"
#include "devserver/AggregationServer.h"
#include "devserver/ChannelServer.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/net/CurlLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/core/support/CoreTest.h"
#include "tests/support/UiTest.h"

using base::Value;

class ChannelLoginIntegrationTest : public testsupport::CoreTest {
protected:
    static constexpr char kKeyTable[] = "O7Xy*-j0Tp+fA(/][,Du\\t3Bi|%2$Ixm6@{HsJ}aQkzKYNw;vWqRd1Er8C^ncU`Z";

    void SetUp() override {
        CoreTest::SetUp();
        ASSERT_TRUE(aggregation_.start());
        ASSERT_TRUE(channel_server_.start());
        writeSettings({{"platformWebURL", kPlatformWebUrl},
                       {"aggregationBaseURL", aggregation_.baseUrl()},
                       {"channelBaseURL", channel_server_.baseUrl()},
                       {"channelKeyTable", kKeyTable},
                       {"channelBoxDownloadURL", channel_server_.baseUrl() + "box"},
                       {"channelPayReferer", "127.0.0.1://"},
                       {"channelWebSignKey", "websignkey"}});
        const auto app = std::filesystem::path(GAMEHOST_RESOURCE_DIR) / "GameHost.app";
        writeBundleFile("JV.plist", base::Files::readFile(app / "JV.plist").value_or(""));
        for (const auto& image : std::filesystem::directory_iterator(app / "VEVUZ.bundle")) {
            writeBundleFile("VEVUZ.bundle/" + image.path().filename().string(),
                            base::Files::readFile(image.path()).value_or(""));
        }
        libVZJHLightChannel::sharedInstance().setChannelSDK(std::make_shared<JVtaSDKBinding>());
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
    web::ScriptedEngine& engine() { return dynamic_cast<web::ScriptedEngine&>(controller_->wkWebView()->engine()); }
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

    AggregationServer aggregation_{kCipherKey, kCipherIV};
    ChannelServer channel_server_{*DecodeGzipBase64::keyTableFromText(kKeyTable), "/sdkapicoupon2/"};
    std::shared_ptr<net::UrlLoader> previous_;
    std::shared_ptr<ViewController> controller_;
};

TEST_F(ChannelLoginIntegrationTest, PageLoginThroughTheChannelLoginWindowEndsInLoginNotify) {
    core().didFinishLaunching(Value::object());
    ASSERT_TRUE(
        engine().postMessage(ViewController::kMessageName, R"({"action":"login","data":{}})", {true, kGamePageOrigin}));
    waitUntil([] { return loginWindow() != nullptr; });
    auto login = loginWindow();
    advance(0.5);

    testsupport::tap(testsupport::findByText("账号登录"));
    auto page = login->pwdView();
    testsupport::tap(page->nameF);
    ASSERT_TRUE(testsupport::typeText("demo01"));
    testsupport::tap(page->pwdF);
    ASSERT_TRUE(testsupport::typeText("pass1234"));
    testsupport::tap(page->protocolBtn);
    ASSERT_TRUE(page->protocolBtn->isSelected());
    ASSERT_TRUE(testsupport::tap(testsupport::findByText("登录", page)));

    waitUntil([] { return testsupport::findByText("我知道了") != nullptr; });
    testsupport::tap(testsupport::findByText("我知道了"));
    auto picker = login->subNameView();
    waitUntil([&picker] { return !picker->dataSource.empty(); });
    testsupport::selectRow(*picker->tableView, {0, 0});
    waitUntil([this] { return !engine().scripts().empty(); });

    const std::string script = engine().scripts().at(0);
    const auto call = base::Json::parse(script.substr(17, script.size() - 19));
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
