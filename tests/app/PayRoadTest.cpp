// The role report and an order paid through the web-pay sheet, from the game page
// through the shell and the aggregation core to the devserver's aggregation server
// over loopback with the real loader, and back to the page as "payNotify".
#include <gtest/gtest.h>

#include "app/ViewController.h"
#include "core/VZJHPayView.h"
#include "core/ZOVCoreEntity.h"
#include "devserver/AggregationServer.h"
#include "platform/base/Json.h"
#include "platform/net/CurlLoader.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/web/ScriptedEngine.h"
#include "platform/web/WebView.h"
#include "tests/app/support/PageCall.h"
#include "tests/core/support/CoreTest.h"

using base::Value;

// Joins a scripted game page, the shell, the core and a loopback aggregation server. The test
// speaks as the page through post() and reads the answers as scripts run on the page; requests in
// between are real HTTP, so replies are awaited with runUntil instead of being expected after a
// drain.
class PayRoadIntegrationTest : public testsupport::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ASSERT_TRUE(server_.start());
        // The server is started first because its base URL goes into the settings. Both sides get
        // the same sign key.
        writeSettings({{"platformWebURL", kPlatformWebUrl},
                       {"aggregationBaseURL", server_.baseUrl()},
                       {"aggregationSignKey", kSignKey}});
        server_.setSignKey(kSignKey);
        // setShared returns the loader it replaces; it is kept so that TearDown can put it back
        // for later tests.
        previous_ = net::UrlLoader::setShared(std::make_shared<net::CurlLoader>());
        controller_ = std::make_shared<ViewController>(core().shared_from_this());
        window_->setRootViewController(controller_);
        drain();
        page().finishLoad();
        core().didFinishLaunching(Value::object());
    }
    void TearDown() override {
        net::UrlLoader::setShared(previous_);
        CoreTest::TearDown();
    }
    // The cast to a reference throws std::bad_cast if the engine is not the scripted one, so a
    // wrong engine cannot go unnoticed.
    web::ScriptedEngine& page() { return dynamic_cast<web::ScriptedEngine&>(controller_->wkWebView()->engine()); }
    void post(const std::string& action, const Value& data = Value::object()) {
        ASSERT_TRUE(page().postMessage(ViewController::kMessageName,
                                       base::Json::writeCompact(Value({{"action", action}, {"data", data}})),
                                       {true, kGamePageOrigin}));
    }
    // The page calls so far, as {action, data}.
    std::vector<Value> pageCalls() { return testsupport::pageCallArguments(page().scripts()); }
    // The count is the total since the page was loaded, not the number of new calls, so successive
    // steps wait for 1, 2 and 3.
    bool waitForPageCalls(size_t count) {
        return clock().runUntil([this, count] { return page().scripts().size() >= count; }, 10);
    }
    // Gives the last sheet on the window or null, which lets the same helper serve to wait for the
    // sheet and to check that it has gone.
    std::shared_ptr<VZJHPayView> sheet() const {
        const auto sheets = window_->subviewsOfType<VZJHPayView>();
        return sheets.empty() ? nullptr : sheets.back();
    }

    AggregationServer server_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previous_;
    std::shared_ptr<ViewController> controller_;
};

TEST_F(PayRoadIntegrationTest, RoleThenAnOrderPaidThroughTheWebPaySheet) {
    post("login");
    drain();
    channel_->succeedLogin();
    ASSERT_TRUE(waitForPageCalls(1));
    ASSERT_EQ(pageCalls()[0]["action"], "loginNotify");

    const Value role = {{"role_id", "10001"},   {"role_name", "勇者"}, {"role_level", "12"},
                        {"service_id", "1"},    {"service_name", "一区"}, {"power_value", "8800"}};
    post("uploadGameRoleInfo", role);
    ASSERT_TRUE(waitForPageCalls(2));
    EXPECT_EQ(pageCalls()[1], Value({{"action", "uploadGameRoleInfo"}, {"data", ""}}));
    // The page reported role id "10001", yet the channel receives "5001", so the two ids must not
    // be mixed up.
    EXPECT_EQ(channel_->calls.back().arguments[0], "5001") << "the channel hears the platform's role id";

    // Both answers are set before the order is posted, since the server needs them when the
    // requests arrive.
    server_.setOrderExtendStatus("1");
    server_.setOrdersPaid(true);
    Value order = role;
    // The order carries the role's fields together with the goods. Its "game_order_sn" returns at
    // the end as "cp_order".
    order.update({{"good_id", "gem_60"}, {"good_name", "60钻石"}, {"money", "6"}, {"game_order_sn", "demo1"}});
    post("pay", order);
    ASSERT_TRUE(clock().runUntil([this] { return sheet() != nullptr; }, 10));
    testsupport::screenshot("pay_road_web_pay_sheet");

    // WeChat is installed: the sheet loads the signed pay page, which leads to WeChat.
    ui::Application::shared().registerScheme("weixin");
    auto& sheetPage = static_cast<web::ScriptedEngine&>(sheet()->wkWebView()->engine());
    testsupport::tap(sheet()->leftImage());
    ASSERT_EQ(sheetPage.loads().size(), 1u);
    net::Request payPage = sheetPage.loads()[0].request;
    // The scripted engine has recorded the load, so the test fetches the same request itself to
    // see what the server would serve to the sheet.
    const net::Response served = net::UrlLoader::shared().fetchSync(payPage);
    ASSERT_EQ(served.status, 200) << served.body;
    const size_t start = served.body.find("\"weixin://");
    ASSERT_NE(start, std::string::npos) << served.body;
    net::Request link;
    link.url = served.body.substr(start + 1, served.body.find('"', start + 1) - start - 1);
    EXPECT_EQ(sheetPage.navigate(link), web::NavigationActionPolicy::Allow);
    // Exactly one address has left the application, and it is the link unchanged.
    EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string>{link.url});

    // Back from WeChat: the player says it is paid, and the server confirms.
    ui::Application::shared().enterBackground();
    // The question with the paid button is looked for only after this return to the foreground.
    ui::Application::shared().enterForeground();
    drain();
    ASSERT_TRUE(testsupport::tap(testsupport::findByText(VZJHPayView::kPaidTitle)));
    advance(1);
    ASSERT_TRUE(waitForPageCalls(3));
    // Both order ids are the platform's "70001", while "cp_order" is the game's own number, by
    // which the page can recognise its order.
    EXPECT_EQ(pageCalls()[2], Value({{"action", "payNotify"},
                                     {"data",
                                      {{"status", "1"},
                                       {"order_id", "70001"},
                                       {"channel_order", "70001"},
                                       {"cp_order", "demo1"}}}}));
    EXPECT_FALSE(sheet());
    EXPECT_EQ(props_->lastCall(), "postOrderNotification");
}
